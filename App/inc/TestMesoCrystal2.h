// The registered test mesocrystal2: the meso-crystal sample with a second lattice length,
// simulated on the detector of the measured meso-crystal map with a set of found parameter values
// and drawn against that map; with the fit of the sample to the map in four staged
// configurations (run_fit, which no test run calls).
#ifndef TESTMESOCRYSTAL2_H
#define TESTMESOCRYSTAL2_H

#include "IFunctionalTest.h"
#include "ISampleBuilder.h"
#include "OutputData.h"
#include "SampleTypes.h"

class FitSuite;
class IFormFactor;
class Lattice;
class MesoCrystal;
class Simulation;

//! Reads the measured map, simulates the sample with preset values on its detector and draws the
//! pair. It owns the real data, the sample builder, the simulation and the fit suite; copies are
//! deleted.
class TestMesoCrystal2 : public IFunctionalTest
{
public:
    //! The meso-crystal sample from eleven registered sizes and spreads (lengths in nm): those of
    //! mesocrystal1's builder and the length that sets the lattice's height constant.
    class SampleBuilder : public ISampleBuilder
    {
    public:
        //! The defaults, then init_parameters().
        SampleBuilder();
        virtual ~SampleBuilder() {}

        //! Clears the pool and registers the eleven members, in their order below.
        virtual void init_parameters();

        //! The trigonal lattice of in-plane constant 2 length_a and height constant
        //! 2.3 * 2 length_c, with the rhombohedral selection rule; new, for the caller.
        Lattice* createLattice(double length_a, double length_c) const;
        //! A meso-crystal on createLattice(length_a, length_c): three spheres per cell with the
        //! index given, cut by a clone of the outer form factor (not taken over); new, for the
        //! caller.
        MesoCrystal* createMesoCrystal(double length_a, double length_c, complex_t particle_index,
                                       const IFormFactor* meso_form_factor) const;
        //! A new MultiLayer, owned by the caller.
        virtual ISample* buildSample() const;

    private:
        double m_meso_radius;
        double m_surface_filling_ratio;
        double m_meso_height;
        double m_sigma_meso_height;
        double m_sigma_meso_radius;
        double m_lattice_length_a;
        double m_lattice_length_c;
        double m_nanoparticle_radius;
        double m_sigma_nanoparticle_radius;
        double m_sigma_lattice_length_a;
        double m_roughness;
    };

    TestMesoCrystal2();
    virtual ~TestMesoCrystal2();

    //! draw_results(), nothing else.
    virtual void execute();

    //! Reads the measured map (replacing one read before). A missing or unreadable file, or a
    //! map that is not over phi_f and alpha_f, throws with the path.
    void initializeRealData();
    //! A new simulation of the builder's samples (replacing one made before): beam, resolution,
    //! and the detector of the map given, or a detector of 200 x 200 cells without one.
    void initializeSimulation(const OutputData<double>* p_real_data = 0);
    //! The measured map, the simulation with the found values, and their drawings.
    void draw_results();

    //! The fit of the sample to the measured map in the configuration of the option
    //! "fitconfig", watched by the print, draw and tree observers.
    void run_fit();
    //! The part of run_fit before the configuration: the measured map read and drawn, the
    //! simulation on its detector, a new fit suite that normalizes its simulations.
    void prepareFit();
    //! Configuration 1 to 4 of the fit suite; any other number throws
    //! Exceptions::LogicErrorException.
    void fitsuite_setup(int config);
    void fitsuite_config1(); //!< seven groups, steps given, no mask
    void fitsuite_config2(); //!< seven groups, relative steps, a mask
    void fitsuite_config3(); //!< four groups, systematic error, a mask
    void fitsuite_config4(); //!< four groups from the found values, a mask

    const OutputData<double>* getRealData() const { return mp_real_data; }
    SampleBuilder* getSampleBuilder() const { return mp_sample_builder; }
    Simulation* getSimulation() const { return mp_simulation; }
    FitSuite* getFitSuite() const { return mp_fit_suite; }

private:
    TestMesoCrystal2(const TestMesoCrystal2&) = delete;
    TestMesoCrystal2& operator=(const TestMesoCrystal2&) = delete;

    //! Steps H.5 to H.7 of every configuration: the preserve flags, the mask, the fit object.
    void finishConfiguration(const double* mask, int squared_function);
    //! The "fitpreserve" or "fitconfig" option as an integer; no options, no such option or a
    //! value that is not an integer throws Exceptions::LogicErrorException naming it.
    int integerOption(const std::string& name) const;

    OutputData<double>* mp_real_data;     //!< owned; null until read
    SampleBuilder* mp_sample_builder;     //!< owned
    Simulation* mp_simulation;            //!< owned; null until made
    FitSuite* mp_fit_suite;               //!< owned; null until run_fit
};

#endif // TESTMESOCRYSTAL2_H
