// The recipe of the IsGISAXS example 15: cylinders with a size distribution, their heights tied to
// their radii, in the size-spacing correlation approximation.
#ifndef ISGISAXS015_H
#define ISGISAXS015_H

#include "OutputData.h"

#include <string>

namespace FunctionalTests {

//! Example 15: cylinders with a size distribution in the size-spacing correlation approximation.
//! It owns its result map; copies are deleted.
class IsGISAXS015
{
public:
    IsGISAXS015();
    ~IsGISAXS015();
    IsGISAXS015(const IsGISAXS015&) = delete;
    IsGISAXS015& operator=(const IsGISAXS015&) = delete;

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

#endif // ISGISAXS015_H
