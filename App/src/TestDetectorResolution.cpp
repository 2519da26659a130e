/*
 * Simulates scattering from cylinders in air on a substrate, with a resolution function on the
 * detector, and draws the resulting map on a log scale. Each execute() rebuilds m_sample, hands it
 * to a local simulation and keeps a clone of the output in m_data for drawing. The object owns
 * both pointers and frees the old target before refilling them, so execute() can be repeated.
 */
#include "TestDetectorResolution.h"

#include "FormFactorCylinder.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "IsGISAXSTools.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "ResolutionFunction2DSimple.h"
#include "Simulation.h"

#include <cmath>
#include <complex>
#include <memory>

namespace
{
const double degree = M_PI / 180.0;
}

TestDetectorResolution::~TestDetectorResolution()
{
    delete m_data;
    delete m_sample;
}

void TestDetectorResolution::initializeSample()
{
    delete m_sample;
    // Zeroed so that a throw further down leaves no dangling pointer for the destructor to delete
    // again. Until release(), the unique_ptr frees a half-built multilayer in the same case.
    m_sample = 0;
    std::unique_ptr<MultiLayer> multi_layer(new MultiLayer());
    const IMaterial* p_air_material =
        MaterialManager::instance().addHomogeneousMaterial("Air", std::complex<double>(1.0, 0.0));
    const IMaterial* p_substrate_material = MaterialManager::instance().addHomogeneousMaterial(
        "Substrate", std::complex<double>(0.999995, 2e-8));
    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);

    IInterferenceFunction* p_interference_function =
        new InterferenceFunction1DParaCrystal(20.0, 7.0, 1e7);
    FormFactorCylinder* p_form_factor = new FormFactorCylinder(5.0, 5.0);
    Particle* p_particle = new Particle(std::complex<double>(0.99995, 2e-8), p_form_factor);
    ParticleDecoration particle_decoration(p_particle, 0.0, 1.0);
    particle_decoration.addInterferenceFunction(p_interference_function);

    // The layers and the decoration are locals, so m_sample, which outlives them, depends on
    // addLayer keeping no reference to them. Air goes in first and carries the particles.
    multi_layer->addLayer(LayerDecorator(air_layer, particle_decoration));
    multi_layer->addLayer(substrate_layer);
    m_sample = multi_layer.release();
}

void TestDetectorResolution::execute()
{
    delete m_data;
    m_data = 0;
    initializeSample();

    Simulation simulation(m_program_options);
    simulation.setSample(*m_sample);
    simulation.setDetectorParameters(100, 0.0, 2.0 * degree, 100, 0.0, 2.0 * degree, false);
    simulation.setDetectorResolutionFunction(new ResolutionFunction2DSimple(0.001, 0.001));
    simulation.setBeamParameters(0.1, -0.2 * degree, 0.0);
    simulation.runSimulation();
    // A clone is needed because the simulation is a local and its own output ends with it.
    m_data = simulation.getOutputDataClone();

    IsGISAXSTools::drawLogOutputData(*m_data, "c1_test_detector_resolution", "Detector resolution",
                                     "CONT4 Z", "Detector resolution");
}
