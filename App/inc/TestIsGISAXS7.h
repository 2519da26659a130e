// The registered test isgisaxs07: the IsGISAXS example 7 (positioned and turned boxes) against
// its reference map.
#ifndef TESTISGISAXS7_H
#define TESTISGISAXS7_H

#include "IFunctionalTest.h"

//! Example 7 against its IsGISAXS reference map.
class TestIsGISAXS7 : public IFunctionalTest
{
public:
    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS7();
    virtual ~TestIsGISAXS7() {}

    //! Simulates the example and writes its map into the data directory.
    virtual void execute();
    //! Reads the reference map and the written map back from the data directory and draws the
    //! pair on a comparison canvas registered for the report.
    virtual void finalise();
};

#endif // TESTISGISAXS7_H
