// The registered test isgisaxs08: the IsGISAXS example 8 (square 2D paracrystals) against its
// reference maps.
#ifndef TESTISGISAXS8_H
#define TESTISGISAXS8_H

#include "IFunctionalTest.h"

//! Example 8: two maps against their IsGISAXS reference maps.
class TestIsGISAXS8 : public IFunctionalTest
{
public:
    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS8();
    virtual ~TestIsGISAXS8() {}

    //! Runs every variant of the example and writes the map of each into the data directory.
    virtual void execute();
    //! For each variant, reads the reference map and the written map back from the data
    //! directory and draws the pair on a comparison canvas of its own, registered for the report.
    virtual void finalise();
};

#endif // TESTISGISAXS8_H
