// The registered test isgisaxs09: the IsGISAXS example 9 (pyramids, plain and turned) against
// their reference maps.
#ifndef TESTISGISAXS9_H
#define TESTISGISAXS9_H

#include "IFunctionalTest.h"

//! Example 9: two maps against their IsGISAXS reference maps.
class TestIsGISAXS9 : public IFunctionalTest
{
public:
    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS9();
    virtual ~TestIsGISAXS9() {}

    //! Runs every variant of the example and writes the map of each into the data directory.
    virtual void execute();
    //! For each variant, reads the reference map and the written map back from the data
    //! directory and draws the pair on a comparison canvas of its own, registered for the report.
    //! A variant that cannot be read or drawn does not stop the others; the failures are thrown
    //! together after the last one.
    virtual void finalise();
};

#endif // TESTISGISAXS9_H
