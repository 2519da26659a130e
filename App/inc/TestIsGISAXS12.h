// The registered test isgisaxs12: the IsGISAXS constrained-fit example 12. Two populations of
// cylinders, each with its probability, mean radius, radius dispersion and aspect ratio, ordered by
// one 1D paracrystal on a substrate; the builder's ten parameters and the normalizer's scale and
// shift, each held within its limits, are fitted with Minuit2's Migrad to the data column of the
// output file "isgi_fitconstraints.out", and drawn on the fit-results canvas of example 5. Five
// further tools look at IsGISAXS's own files and fit result.
#ifndef TESTISGISAXS12_H
#define TESTISGISAXS12_H

#include "IFunctionalTest.h"
#include "ISampleBuilder.h"
#include "OutputData.h"
#include "SafePointerVector.h"

class FitSuite;
class Simulation;

class TestIsGISAXS12 : public IFunctionalTest
{
public:
    //! The two-population sample, built from ten registered parameters (lengths in nm).
    class TestSampleBuilder : public ISampleBuilder
    {
    public:
        //! The defaults: IsGISAXS's optimum of the example.
        TestSampleBuilder();
        virtual ~TestSampleBuilder() {}

        //! A new multilayer (caller owns it): air with the particles of population 1, then those
        //! of population 2, each weighted by its sample weight times its probability, on the
        //! substrate. A missing substrate material throws Exceptions::NullPointerException.
        virtual ISample* buildSample() const;

        //! Registers the ten members in their order, after clearing the pool.
        virtual void init_parameters();

    private:
        double m_particle_probability1;
        double m_particle_radius1;
        double m_dispersion_radius1;   //!< standard deviation over mean radius
        double m_height_aspect_ratio1; //!< height over mean radius
        double m_particle_probability2;
        double m_particle_radius2;
        double m_dispersion_radius2;
        double m_height_aspect_ratio2;
        double m_interf_distance;
        double m_interf_width;
    };

    //! Names the test, prints its information line and sets its data directory.
    TestIsGISAXS12();
    //! Deletes the fit suite, the simulation and the builder.
    virtual ~TestIsGISAXS12();

    //! initializeSimulation(), then run_isgisaxs_fit().
    virtual void execute();

    //! Replaces the builder and the simulation (100 x 100 detector over 0 to 2 degrees, 0.1 nm
    //! beam at alpha_i -0.2 degrees) by new ones.
    void initializeSimulation();
    //! The fit of the data column of "isgi_fitconstraints.out", then the fit-results canvas.
    void run_isgisaxs_fit();
    //! Prints the chi-squared of IsGISAXS's fit result against its data, scan by scan.
    void run_test_chimodule();
    //! A run of the fit suite with the core's test minimizer from the builder's defaults, drawn
    //! against IsGISAXS's fit result.
    void run_test_minimizer();
    //! IsGISAXS's fine data, data and fit result of the example's files on a canvas of the report.
    void plot_isgisaxs_fit_results();
    //! Prints the axes of each map: "scan #i  ( name, size, min, max )   ..." per line.
    void print_axes(SafePointerVector<OutputData<double> >& output);
    //! Simulates the full map at the builder's current values, writes it as
    //! "this_fitconstraints.ima" and draws it against "isgi_fitconstraints_optimal.ima.gz".
    //! Without a simulation it throws Exceptions::NullPointerException.
    void run_isgisaxs_comparison();

private:
    Simulation* mp_simulation;
    TestSampleBuilder* mp_sample_builder;
    FitSuite* mp_fitSuite;
};

#endif // TESTISGISAXS12_H
