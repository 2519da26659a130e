// The registered test isgisaxs13: the IsGISAXS simulated-annealing fit example 13. The sample of
// example 5 (TestIsGISAXS5::SampleBuilder), its five parameters and the normalizer's scale and
// shift fitted by simulated annealing ("GSLSimAn") to the scans of "isgi_simulated_annealing.dat"
// with a chi-squared of 8 % systematic error, drawn on the fit-results canvas of example 5.
#ifndef TESTISGISAXS13_H
#define TESTISGISAXS13_H

#include "IFunctionalTest.h"
#include "TestIsGISAXS5.h"

class FitSuite;
class Simulation;

class TestIsGISAXS13 : public IFunctionalTest
{
public:
    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS13();
    //! Deletes the fit suite, the simulation and the builder.
    virtual ~TestIsGISAXS13();

    //! initializeSimulation(), then run_isgisaxs_fit().
    virtual void execute();

    //! Replaces the builder and the simulation by new ones, as example 5 makes them.
    void initializeSimulation();
    //! The annealing fit of the scans of "isgi_simulated_annealing.dat", then the fit-results
    //! canvas.
    void run_isgisaxs_fit();

private:
    Simulation* mp_simulation;
    TestIsGISAXS5::SampleBuilder* mp_sample_builder;
    FitSuite* mp_fitSuite;
};

#endif // TESTISGISAXS13_H
