// The recipe of the IsGISAXS example 2: two populations of cylinders whose radii follow Gaussian
// distributions, in air, without interference.
#ifndef ISGISAXS02_H
#define ISGISAXS02_H

#include "OutputData.h"

#include <string>

namespace FunctionalTests {

//! Example 2: a bimodal mixture of cylinders in air.
//! It owns its result map; copies are deleted.
class IsGISAXS02
{
public:
    IsGISAXS02();
    ~IsGISAXS02();
    IsGISAXS02(const IsGISAXS02&) = delete;
    IsGISAXS02& operator=(const IsGISAXS02&) = delete;

    //! Builds the sample, simulates it and keeps the map as the result.
    void run();

    //! Compares the result with the IsGISAXS reference map of the example (in place: afterwards
    //! the result holds the relative differences) and prints the verdict; true when it passed.
    bool analyseResults();

    std::string m_name;
    std::string m_description;
    OutputData<double>* m_result; //!< the map of the last run, owned; null before the first
};

} // namespace FunctionalTests

#endif // ISGISAXS02_H
