// The recipe of the IsGISAXS example 7: ten boxes of five sizes, each with its own position and
// its own turn about the vertical axis, in air, as one cluster (morphology mode).
#ifndef ISGISAXS07_H
#define ISGISAXS07_H

#include "OutputData.h"

#include <string>

namespace FunctionalTests {

//! Example 7: the morphology list of positioned and turned boxes.
//! It owns its result map; copies are deleted.
class IsGISAXS07
{
public:
    IsGISAXS07();
    ~IsGISAXS07();
    IsGISAXS07(const IsGISAXS07&) = delete;
    IsGISAXS07& operator=(const IsGISAXS07&) = delete;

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

#endif // ISGISAXS07_H
