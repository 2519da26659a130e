// The registered test fitting1: cylinders of height and radius 5 nm in air, simulated on a
// 100 x 100 detector up to 2 degrees and turned into noisy synthetic data; the height and the
// radius are fitted back from 4 and 6 nm with Minuit2's Migrad, watched by the print, draw and
// tree observers (the tree observer writes one record per call into "fitsuite.root").
#ifndef TESTFITTINGMODULE1_H
#define TESTFITTINGMODULE1_H

#include "IFunctionalTest.h"
#include "OutputData.h"

class FitSuite;
class ISample;
class Simulation;

class TestFittingModule1 : public IFunctionalTest
{
public:
    //! An empty name, no data, no simulation, no sample; a new fit suite.
    TestFittingModule1();
    //! Deletes the real data, the simulation, the sample and the fit suite.
    virtual ~TestFittingModule1();

    //! initializeSample1(), initializeSimulation(), initializeRealData(), then one fit object,
    //! Minuit2's Migrad, the observers and the fit.
    virtual void execute();

    //! Replaces the sample by the decorated air layer of cylinders (5, 5) and adds the fit
    //! parameters "*height" (start 4) and "*radius" (start 6), both above 0.01. Without a fit
    //! suite it throws Exceptions::NullPointerException.
    void initializeSample1();
    //! Replaces the sample by cylinders (5, 5) at 0.2 and prisms (5, 5) at 0.8 on a substrate
    //! and adds the four form-factor sizes as fit parameters (starts 12, 2, 12, 2).
    void initializeSample2();
    //! Replaces the simulation: the sample, a 100 x 100 detector over 0 to 2 degrees, a 0.1 nm
    //! beam at alpha_i -0.2 degrees and an intensity of 1e10. Without a sample it throws
    //! Exceptions::NullPointerException.
    void initializeSimulation();
    //! Runs and normalizes the simulation, sets the suite to normalize its simulations too, and
    //! replaces the real data by the map with counting noise (factor 0.1, never negative).
    //! Without a simulation it throws Exceptions::NullPointerException.
    void initializeRealData();

    const OutputData<double>* getRealData() const { return mp_real_data; }
    const Simulation* getSimulation() const { return mp_simulation; }
    const ISample* getSample() const { return mp_sample; }
    FitSuite* getFitSuite() { return mp_fitSuite; }

private:
    TestFittingModule1(const TestFittingModule1&) = delete;
    TestFittingModule1& operator=(const TestFittingModule1&) = delete;

    OutputData<double>* mp_real_data;
    Simulation* mp_simulation;
    ISample* mp_sample;
    FitSuite* mp_fitSuite;
};

#endif // TESTFITTINGMODULE1_H
