// The registered test isgisaxs15: the IsGISAXS example 15 (size-spacing correlation) against its
// reference map.
#ifndef TESTISGISAXS15_H
#define TESTISGISAXS15_H

#include "IFunctionalTest.h"

//! Example 15 against its IsGISAXS reference map.
class TestIsGISAXS15 : public IFunctionalTest
{
public:
    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS15();
    virtual ~TestIsGISAXS15() {}

    //! Simulates the example and writes its map into the data directory.
    virtual void execute();
    //! Reads the reference map and the written map back from the data directory and draws the
    //! pair on a comparison canvas registered for the report.
    virtual void finalise();
};

#endif // TESTISGISAXS15_H
