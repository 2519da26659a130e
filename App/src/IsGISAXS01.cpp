/*
 * Simulates a half-and-half mixture of cylinders and prisms on a substrate and compares the map
 * with a stored reference. run() builds the sample, simulates it and keeps a clone of the output
 * in m_result; analyseResults() hands that to the shared recipe code. run() has to come first,
 * since m_result is null until then.
 */
#include "IsGISAXS01.h"

#include "FormFactorCylinder.h"
#include "FormFactorPrism3.h"
#include "InterferenceFunctionNone.h"
#include "IsGISAXSRecipe.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "Utils.h"

using namespace FunctionalTests::Recipe;

FunctionalTests::IsGISAXS01::IsGISAXS01()
    : m_name("IsGISAXS01"), m_description("Mixture of cylinders and prisms without interference"),
      m_result(0)
{
}

// Deleting a null pointer does nothing, so an object that never ran is destroyed correctly.
FunctionalTests::IsGISAXS01::~IsGISAXS01()
{
    delete m_result;
}

void FunctionalTests::IsGISAXS01::run()
{
    MultiLayer multi_layer;
    Layer air_layer;
    air_layer.setMaterial(airMaterial());
    Layer substrate_layer;
    substrate_layer.setMaterial(substrateMaterial());

    ParticleDecoration particle_decoration;
    // The shares of 0.5 for each shape add up to 1.
    particle_decoration.addParticle(new Particle(n_particle, new FormFactorCylinder(5.0, 5.0)), 0.0,
                                    0.5);
    particle_decoration.addParticle(new Particle(n_particle, new FormFactorPrism3(5.0, 5.0)), 0.0,
                                    0.5);
    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());

    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));
    multi_layer.addLayer(substrate_layer);

    Simulation simulation;
    // phi_f from -1 to +1 degree, unlike the other examples.
    simulation.setDetectorParameters(100, -1.0 * degree, 1.0 * degree, 100, 0.0, 2.0 * degree,
                                     true);
    // Only the beam is standard here, because the detector has its own range.
    setStandardBeam(simulation);
    simulation.setSample(multi_layer);
    simulation.runSimulation();
    // The simulation ends with this method, so the output is cloned to outlive it.
    replaceResult(m_result, simulation.getOutputDataClone());
}

bool FunctionalTests::IsGISAXS01::analyseResults()
{
    return analyseSingleResult(m_result,
                               Utils::FileSystem::GetHomePath()
                                   + "Tests/FunctionalTests/TestCore/IsGISAXS01/"
                                     "isgisaxs01_reference.ima.gz",
                               m_name, m_description);
}
