// The registered test fitting3: cylinders and triangular prisms on a substrate, simulated and
// turned into noisy synthetic data (not normalized); two one-dimensional scans are cut out of the
// map (along phi_f at alpha_f near 0.012 rad, along alpha_f at phi_f near 0.011 rad) and the four
// form-factor sizes are fitted back from 4 nm to both scans at once, one fit object per scan,
// with Minuit2's Migrad, watched by the print and draw observers.
#ifndef TESTFITTINGMODULE3_H
#define TESTFITTINGMODULE3_H

#include "IFunctionalTest.h"
#include "OutputData.h"
#include "SafePointerVector.h"

class FitSuite;
class ISample;
class Simulation;

class TestFittingModule3 : public IFunctionalTest
{
public:
    typedef SafePointerVector<OutputData<double>> DataScan_t;

    //! An empty name, no simulation, sample or data, no scans; a new fit suite.
    TestFittingModule3();
    //! Deletes the fit suite, the simulation, the sample and the real data; the list deletes
    //! the scans.
    virtual ~TestFittingModule3();

    //! initializeSample(), initializeSimulation(), initializeRealData(), the four fit
    //! parameters, one fit object per scan (the alpha_f slice first), the minimizer, the print
    //! and draw observers, and the fit.
    virtual void execute();

    //! Replaces the sample by cylinders (5, 5) at 0.2 and prisms (5, 5) at 0.8 on a substrate.
    void initializeSample();
    //! Replaces the simulation: the sample, a 100 x 100 detector over 0 to 2 degrees, a 0.1 nm
    //! beam at alpha_i -0.2 degrees and an intensity of 1e10. Without a sample it throws
    //! Exceptions::NullPointerException.
    void initializeSimulation();
    //! Runs the simulation, replaces the real data by the map with counting noise (factor 0.1),
    //! rebuilds the two scans and draws the map with the scan lines and the two scans on a new
    //! canvas "c1" (not a page of the report). Without simulation or sample it throws
    //! Exceptions::NullPointerException.
    void initializeRealData();

    const OutputData<double>* getRealData() const { return mp_real_data; }
    const DataScan_t& getDataScans() const { return m_data_scans; }
    FitSuite* getFitSuite() { return mp_fitSuite; }

private:
    TestFittingModule3(const TestFittingModule3&) = delete;
    TestFittingModule3& operator=(const TestFittingModule3&) = delete;

    Simulation* mp_simulation;
    ISample* mp_sample;
    FitSuite* mp_fitSuite;
    OutputData<double>* mp_real_data;
    DataScan_t m_data_scans;
};

#endif // TESTFITTINGMODULE3_H
