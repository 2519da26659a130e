// The registered test isgisaxs08: the IsGISAXS example 8 (square 2D paracrystals) against its
// reference maps.
#ifndef TESTISGISAXS8_H
#define TESTISGISAXS8_H

#include "IFunctionalTest.h"

#include <string>

//! Example 8: two maps against their IsGISAXS reference maps.
class TestIsGISAXS8 : public IFunctionalTest
{
public:
    //! One comparison: the paths of the reference and of the result map, and the text that
    //! names and titles its canvas.
    struct CompareStruct {
        CompareStruct(const std::string& reference, const std::string& result,
                      const std::string& title)
            : reference_file_path(reference), result_file_path(result), description(title)
        {
        }
        std::string reference_file_path;
        std::string result_file_path;
        std::string description;
    };

    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS8();
    virtual ~TestIsGISAXS8() {}

    //! Runs every variant of the example and writes the map of each into the data directory.
    virtual void execute();
    //! For each variant, reads the reference map and the written map back from the data
    //! directory and draws the pair on a comparison canvas of its own, registered for the report.
    //! A variant that cannot be read or drawn does not stop the others; the failures are thrown
    //! together after the last one.
    virtual void finalise();
};

#endif // TESTISGISAXS8_H
