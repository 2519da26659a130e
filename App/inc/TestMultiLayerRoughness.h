// The registered test roughdwba: the intensity that the rough multilayer
// "MultilayerOffspecTestcase1a" scatters into the plane of incidence, as a map of the incidence
// angle against the exit angle (the specular ridge, the Bragg sheets and the Yoneda wings).
#ifndef TESTMULTILAYERROUGHNESS_H
#define TESTMULTILAYERROUGHNESS_H

#include "IFunctionalTest.h"

//! Runs one simulation per incidence angle (100 angles from 0 to 2 degrees) on a detector of two
//! phi_f columns and 100 exit angles, keeps the column phi_f = 0 and draws the 100 x 100 map
//! "h2" on the canvas "c1" (not registered for the report).
class TestMultiLayerRoughness : public IFunctionalTest
{
public:
    TestMultiLayerRoughness() {}
    virtual ~TestMultiLayerRoughness() {}

    virtual void execute();
};

#endif // TESTMULTILAYERROUGHNESS_H
