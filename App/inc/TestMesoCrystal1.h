// The registered test mesocrystal1: the map of 180 turned cylindrical meso-crystals of spherical
// nanoparticles in a layer on a rough substrate, drawn beside the measured meso-crystal map.
#ifndef TESTMESOCRYSTAL1_H
#define TESTMESOCRYSTAL1_H

#include "IFunctionalTest.h"
#include "ISampleBuilder.h"
#include "OutputData.h"
#include "SampleTypes.h"

class IFormFactor;
class Lattice;
class MesoCrystal;

//! Simulates the meso-crystal sample on a 218 x 218 detector, writes the normalized map and draws
//! it, then reads and draws the measured map. It owns its result map and its sample builder;
//! copies are deleted.
class TestMesoCrystal1 : public IFunctionalTest
{
public:
    //! The meso-crystal sample from ten registered sizes and spreads (lengths in nm).
    class SampleBuilder : public ISampleBuilder
    {
    public:
        //! The defaults, then init_parameters().
        SampleBuilder();
        virtual ~SampleBuilder() {}

        //! Clears the pool and registers the ten members, in their order below.
        virtual void init_parameters();

        //! The trigonal lattice of in-plane constant 2 length and height constant 2.3 * 2 length,
        //! with the rhombohedral selection rule; new, for the caller.
        Lattice* createLattice(double length) const;
        //! A meso-crystal on createLattice(length): three spheres per cell with the index given,
        //! cut by a clone of the outer form factor (not taken over); new, for the caller.
        MesoCrystal* createMesoCrystal(double length, complex_t particle_index,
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
        double m_nanoparticle_radius;
        double m_sigma_nanoparticle_radius;
        double m_sigma_lattice_length_a;
        double m_roughness;
    };

    TestMesoCrystal1();
    virtual ~TestMesoCrystal1();

    //! Runs the simulation, draws and writes its map, then reads and draws the measured map. A
    //! missing or unreadable measured map throws, with its path, after the simulated map is
    //! written and drawn.
    virtual void execute();

    //! The normalized map of the last run, or null.
    const OutputData<double>* getResult() const { return mp_intensity_output; }
    SampleBuilder* getSampleBuilder() const { return mp_sample_builder; }

private:
    TestMesoCrystal1(const TestMesoCrystal1&) = delete;
    TestMesoCrystal1& operator=(const TestMesoCrystal1&) = delete;

    OutputData<double>* mp_intensity_output; //!< owned; null before the first run
    SampleBuilder* mp_sample_builder;        //!< owned
};

#endif // TESTMESOCRYSTAL1_H
