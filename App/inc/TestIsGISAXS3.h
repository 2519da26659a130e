// The registered test isgisaxs03: the three variants of the IsGISAXS example 3 (cylinders in the
// Born and distorted-wave approximations) against their reference maps.
#ifndef TESTISGISAXS3_H
#define TESTISGISAXS3_H

#include "IFunctionalTest.h"

//! Example 3: three maps against their IsGISAXS reference maps.
class TestIsGISAXS3 : public IFunctionalTest
{
public:
    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS3();
    virtual ~TestIsGISAXS3() {}

    //! Runs every variant of the example and writes the map of each into the data directory.
    virtual void execute();
    //! For each variant, reads the reference map and the written map back from the data
    //! directory and draws the pair on a comparison canvas of its own, registered for the report.
    virtual void finalise();
};

#endif // TESTISGISAXS3_H
