// The registered test fitting2: cylinders and triangular prisms on a substrate, made by a sample
// builder from five registered parameters. Noisy synthetic data come from the builder's defaults;
// the four sizes are fitted back from (12, 2, 12, 2) nm with Minuit2's Migrad through four fit
// strategies (the data thinned 8-fold, 4-fold and 2-fold, then the full data), the mixing ratio
// kept fixed, watched by the print, draw and tree observers. Three further fit recipes (a masked
// fit, a fit with its own chi-squared settings, a plain fit) are members that execute() leaves
// alone.
#ifndef TESTFITTINGMODULE2_H
#define TESTFITTINGMODULE2_H

#include "IFunctionalTest.h"
#include "ISampleBuilder.h"
#include "MultiLayer.h"
#include "OutputData.h"

class FitSuite;
class Simulation;

class TestFittingModule2 : public IFunctionalTest
{
public:
    //! Cylinders (height, radius) of abundance m_cylinder_ratio and prisms (height, half side) of
    //! abundance 1 - m_cylinder_ratio on a substrate. Lengths in nm.
    class SampleBuilder : public ISampleBuilder
    {
    public:
        //! All four sizes 5, ratio 0.2; registers them.
        SampleBuilder();
        virtual ~SampleBuilder() {}

        //! Registers m_cylinder_height, m_cylinder_radius, m_prism3_half_side, m_prism3_height
        //! and m_cylinder_ratio (in this order) under their own names, after clearing the pool.
        virtual void init_parameters();

        //! A new multilayer (caller owns it) from the members' current values.
        virtual MultiLayer* buildSample() const;

    private:
        double m_cylinder_height;
        double m_cylinder_radius;
        double m_prism3_half_side;
        double m_prism3_height;
        double m_cylinder_ratio;
    };

    //! A new builder and fit suite with Minuit2's Migrad installed and the print (every 20th
    //! call), draw (every 20th call) and tree observers attached.
    TestFittingModule2();
    //! Deletes the fit suite, the real data, the simulation and the builder.
    virtual ~TestFittingModule2();

    //! fit_example_strategies().
    virtual void execute();

    //! Replaces the simulation: the builder, a 100 x 100 detector over 0 to 2 degrees, a 0.1 nm
    //! beam at alpha_i -0.2 degrees and an intensity of 1e10. Without a builder it throws
    //! Exceptions::NullPointerException.
    void initializeSimulation();
    //! Runs and normalizes the simulation, sets the suite to normalize its simulations, replaces
    //! the real data by the map with counting noise (factor 0.1) and shows them on a new canvas
    //! "c1" (not a page of the report). Without a simulation it throws
    //! Exceptions::NullPointerException.
    void initializeRealData();

    //! The fit that execute() runs: starts (12, 2, 12, 2), ratio fixed at 0.2, four strategies,
    //! a fresh Migrad.
    void fit_example_strategies();
    //! A fit of the data within phi_f and alpha_f from 0.003 to 0.03 rad, with a detector
    //! resolution and a normalizer; draws the data before and after masking on the report canvas
    //! "c1_test_meso_crystal" and sets the drawing tool's histogram range to 1 .. 1e10 for every
    //! later drawing.
    void fit_example_mask();
    //! A fit with a systematic-error chi-squared function and the normalizer's scale as a fifth
    //! parameter (0.9 .. 1.1); prints one line per fit parameter before the fit.
    void fit_example_chimodule();
    //! The plain fit from (5, 6, 5, 6).
    void fit_example_basics();

    const OutputData<double>* getRealData() const { return mp_real_data; }
    const Simulation* getSimulation() const { return mp_simulation; }
    SampleBuilder* getSampleBuilder() { return mp_sample_builder; }
    FitSuite* getFitSuite() { return mp_fitSuite; }

private:
    TestFittingModule2(const TestFittingModule2&) = delete;
    TestFittingModule2& operator=(const TestFittingModule2&) = delete;

    OutputData<double>* mp_real_data;
    Simulation* mp_simulation;
    SampleBuilder* mp_sample_builder;
    FitSuite* mp_fitSuite;
};

#endif // TESTFITTINGMODULE2_H
