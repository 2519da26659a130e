// The recipe of the IsGISAXS example 1: cylinders and triangular prisms on a substrate, without
// interference between them.
#ifndef ISGISAXS01_H
#define ISGISAXS01_H

#include "OutputData.h"

#include <string>

namespace FunctionalTests {

//! Example 1: a mixture of cylinders and prisms on a substrate, simulated over phi_f from -1 to 1
//! degree. It owns its result map; copies are deleted.
class IsGISAXS01
{
public:
    IsGISAXS01();
    ~IsGISAXS01();
    IsGISAXS01(const IsGISAXS01&) = delete;
    IsGISAXS01& operator=(const IsGISAXS01&) = delete;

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

#endif // ISGISAXS01_H
