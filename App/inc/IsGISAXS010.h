// The recipe of the IsGISAXS example 10: cylinders ordered by a 1D paracrystal on a substrate.
#ifndef ISGISAXS010_H
#define ISGISAXS010_H

#include "OutputData.h"

#include <string>

namespace FunctionalTests {

//! Example 10: cylinders with a 1D paracrystal on a substrate.
//! It owns its result map; copies are deleted.
class IsGISAXS010
{
public:
    IsGISAXS010();
    ~IsGISAXS010();
    IsGISAXS010(const IsGISAXS010&) = delete;
    IsGISAXS010& operator=(const IsGISAXS010&) = delete;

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

#endif // ISGISAXS010_H
