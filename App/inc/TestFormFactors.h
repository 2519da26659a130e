// The registered test FormFactors: the ten single-form-factor samples of the standard catalogue
// simulated on one detector, each map written below the home path, two of them drawn for the
// report.
#ifndef TESTFORMFACTORS_H
#define TESTFORMFACTORS_H

#include "IFunctionalTest.h"

//! Simulates the catalogue's form-factor samples one after the other on one simulation and writes
//! their maps into Examples/FormFactors; finalise() reads the truncated and the full sphere back
//! and draws them on the canvas "Form Factors", registered for the report. The test keeps no
//! state between the two phases but the files.
class TestFormFactors : public IFunctionalTest
{
public:
    TestFormFactors() {}
    virtual ~TestFormFactors() {}

    //! The ten simulations; each map is written right after its run.
    virtual void execute();
    //! Reads this_Sphere.ima and this_FullSphere.ima and draws them in pads 1 and 2.
    virtual void finalise();
};

#endif // TESTFORMFACTORS_H
