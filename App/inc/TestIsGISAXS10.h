// The registered test isgisaxs10: the IsGISAXS example 10 (cylinders with a 1D paracrystal on a
// substrate) against its reference map.
#ifndef TESTISGISAXS10_H
#define TESTISGISAXS10_H

#include "IFunctionalTest.h"

//! Example 10 against its IsGISAXS reference map.
class TestIsGISAXS10 : public IFunctionalTest
{
public:
    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS10();
    virtual ~TestIsGISAXS10() {}

    //! Simulates the example and writes its map into the data directory.
    virtual void execute();
    //! Reads the reference map and the written map back from the data directory and draws the
    //! pair on a comparison canvas registered for the report.
    virtual void finalise();
};

#endif // TESTISGISAXS10_H
