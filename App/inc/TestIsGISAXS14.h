// The registered test isgisaxs14: the standard sample of the IsGISAXS example 14 (spheres on a
// substrate) against its reference map.
#ifndef TESTISGISAXS14_H
#define TESTISGISAXS14_H

#include "IFunctionalTest.h"

//! Example 14, simulated from the standard sample catalogue, against its reference map.
class TestIsGISAXS14 : public IFunctionalTest
{
public:
    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS14();
    virtual ~TestIsGISAXS14() {}

    //! Simulates the catalogue sample and writes its map into the data directory.
    virtual void execute();
    //! Reads the reference map and the written map back from the data directory and draws the
    //! pair on a comparison canvas registered for the report.
    virtual void finalise();
};

#endif // TESTISGISAXS14_H
