// The registered test isgisaxs05: the IsGISAXS fit example 5. Cylinders with a Gaussian
// distribution of radii, ordered by a 1D paracrystal, on a substrate; the five parameters of the
// sample builder and the normalizer's scale and shift are fitted with Minuit2's Migrad to the two
// scans of the fit-data file "isgi_fitexample.dat", and the fitted scans are drawn against the
// data with their ratio below (the fit-results canvas, shared with examples 12 and 13).
#ifndef TESTISGISAXS5_H
#define TESTISGISAXS5_H

#include "IFunctionalTest.h"
#include "ISampleBuilder.h"
#include "StochasticSampledParameter.h"

class FitSuite;
class Simulation;

class TestIsGISAXS5 : public IFunctionalTest
{
public:
    //! The sample of the example, built from five registered parameters (lengths in nm).
    class SampleBuilder : public ISampleBuilder
    {
    public:
        //! The defaults: radius 4, dispersion 0.2 (of the radius), height 0.8 radius, paracrystal
        //! distance 12 and width 6.
        SampleBuilder();
        virtual ~SampleBuilder() {}

        //! A new multilayer (caller owns it): air with the decorated cylinders on the substrate,
        //! from the members' current values. A substrate material that the material manager does
        //! not give throws Exceptions::NullPointerException "The material doesn't exist".
        virtual ISample* buildSample() const;

        //! The radius distribution: a Gaussian of the mean and dispersion x mean sampled at 20
        //! radii over the mean +- 2 standard deviations, cut at radius 0 (dispersions above 0.5
        //! would otherwise plant cylinders of negative radius).
        static StochasticSampledParameter sampledRadius(double mean, double dispersion);

        //! Registers particle_radius, dispersion_radius, height_aspect_ratio, interf_distance and
        //! interf_width, after clearing the pool.
        virtual void init_parameters();

    private:
        double m_particle_radius;
        double m_dispersion_radius;   //!< standard deviation of the radius over the mean radius
        double m_height_aspect_ratio; //!< height over mean radius
        double m_interf_distance;
        double m_interf_width;
    };

    //! Names the test and sets its data directory below the home path.
    TestIsGISAXS5();
    //! Deletes the simulation, the builder and the fit suite.
    virtual ~TestIsGISAXS5();

    //! initializeSimulation(), then run_isgisaxs_fit().
    virtual void execute();

    //! Replaces the builder and the simulation (100 x 100 detector over 0 to 2 degrees, 0.1 nm
    //! beam at alpha_i -0.2 degrees) by new ones.
    void initializeSimulation();
    //! The fit of the scans of "isgi_fitexample.dat", then the fit-results canvas.
    void run_isgisaxs_fit();
    //! Draws IsGISAXS's own data and fit result of "isgi_fitexample.out" and their ratio on a
    //! canvas of the report.
    void plot_isgisaxs_fit_results();
    //! Simulates the full map at the builder's current values, writes it as "this_fitexample.ima"
    //! and draws it against IsGISAXS's optimum map "isgi_fitexample.ima.gz". Without a simulation
    //! (initializeSimulation not yet run) it throws Exceptions::NullPointerException.
    void run_isgisaxs_comparison();

    //! The fit-results canvas of a fit suite: per fit object i (two fit, in pads i+1 and i+3) the
    //! real and simulated scans, and the ratio simulated/real below them. A registered canvas
    //! "c2", a page of the report; the histograms stay alive with the legends that refer to them.
    static void drawFitResults(FitSuite* fit_suite);

private:
    Simulation* mp_simulation;
    SampleBuilder* mp_sample_builder;
    FitSuite* mp_fitSuite;
};

#endif // TESTISGISAXS5_H
