// The registered test isgisaxs02: the IsGISAXS example 2 (a bimodal mixture of cylinders)
// against its reference map.
#ifndef TESTISGISAXS2_H
#define TESTISGISAXS2_H

#include "IFunctionalTest.h"

//! Example 2 against its IsGISAXS reference map.
class TestIsGISAXS2 : public IFunctionalTest
{
public:
    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS2();
    virtual ~TestIsGISAXS2() {}

    //! Simulates the example and writes its map into the data directory.
    virtual void execute();
    //! Reads the reference map and the written map back from the data directory and draws the
    //! pair on a comparison canvas registered for the report.
    virtual void finalise();
};

#endif // TESTISGISAXS2_H
