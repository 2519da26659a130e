// The registered test isgisaxs01: the IsGISAXS example 1 (cylinders and prisms on a substrate)
// against its reference map.
#ifndef TESTISGISAXS1_H
#define TESTISGISAXS1_H

#include "IFunctionalTest.h"

//! Example 1 against its IsGISAXS reference map.
class TestIsGISAXS1 : public IFunctionalTest
{
public:
    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS1();
    virtual ~TestIsGISAXS1() {}

    //! Simulates the example and writes its map into the data directory.
    virtual void execute();
    //! Reads the reference map and the written map back from the data directory and draws the
    //! pair on a comparison canvas registered for the report.
    virtual void finalise();
};

#endif // TESTISGISAXS1_H
