// The recipe of the IsGISAXS example 11: core-shell parallelepiped islands in air.
#ifndef ISGISAXS011_H
#define ISGISAXS011_H

#include "OutputData.h"

#include <string>

namespace FunctionalTests {

//! Example 11: core-shell parallelepipeds in air, without interference.
//! It owns its result map; copies are deleted.
class IsGISAXS011
{
public:
    IsGISAXS011();
    ~IsGISAXS011();
    IsGISAXS011(const IsGISAXS011&) = delete;
    IsGISAXS011& operator=(const IsGISAXS011&) = delete;

    //! Builds the sample, simulates it and keeps the map as the result.
    void run();

    //! Compares the result with the IsGISAXS reference map of the example (in place: afterwards
    //! the result holds the relative differences) and prints the verdict; 1 when it passed, 0 when
    //! not.
    int analyseResults();

    std::string m_name;
    std::string m_description;
    OutputData<double>* m_result; //!< the map of the last run, owned; null before the first
};

} // namespace FunctionalTests

#endif // ISGISAXS011_H
