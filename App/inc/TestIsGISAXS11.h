// The registered test isgisaxs11: the IsGISAXS example 11 (core-shell parallelepipeds) against
// its reference map.
#ifndef TESTISGISAXS11_H
#define TESTISGISAXS11_H

#include "IFunctionalTest.h"

//! Example 11 against its IsGISAXS reference map.
class TestIsGISAXS11 : public IFunctionalTest
{
public:
    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS11();
    virtual ~TestIsGISAXS11() {}

    //! Simulates the example and writes its map into the data directory.
    virtual void execute();
    //! Reads the reference map and the written map back from the data directory and draws the
    //! pair on a comparison canvas registered for the report.
    virtual void finalise();
};

#endif // TESTISGISAXS11_H
