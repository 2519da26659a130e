/*
 * Simulates cylinders with a one-dimensional paracrystal interference function on a substrate, for
 * comparison with a stored reference. run() leaves a clone of the simulated map in m_result, and
 * analyseResults() passes it to the shared recipe code, so run() has to come first.
 */
#include "IsGISAXS010.h"

#include "FormFactorCylinder.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "IsGISAXSRecipe.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "Utils.h"

using namespace FunctionalTests::Recipe;

FunctionalTests::IsGISAXS010::IsGISAXS010()
    : m_name("IsGISAXS010"), m_description("Cylinders with interference on top of substrate"),
      m_result(0)
{
}

FunctionalTests::IsGISAXS010::~IsGISAXS010()
{
    delete m_result;
}

void FunctionalTests::IsGISAXS010::run()
{
    MultiLayer multi_layer;
    // The materials go into a manager shared by the program. Their own names keep them apart from
    // the "Air" and "Substrate" of other samples: the substrate here has 0.999995, against
    // 0.999994 in FittingSamples.
    const IMaterial* p_air_material =
        MaterialManager::instance().addHomogeneousMaterial("Air10", 1.0, 0.0);
    const IMaterial* p_substrate_material =
        MaterialManager::instance().addHomogeneousMaterial("Substrate10", 0.999995, 2e-8);
    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);

    IInterferenceFunction* p_interference_function =
        new InterferenceFunction1DParaCrystal(20.0, 7.0, 1e7);
    // The index is given here, not taken from the recipe's n_particle, so a change to that
    // constant leaves this sample as it is.
    Particle* p_particle = new Particle(complex_t(0.99995, 2e-8), new FormFactorCylinder(5.0, 5.0));
    ParticleDecoration particle_decoration(p_particle, 0.0, 1.0);
    particle_decoration.addInterferenceFunction(p_interference_function);

    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));
    multi_layer.addLayer(substrate_layer);

    // Declared after multi_layer and so destroyed before it: the sample outlives the simulation
    // that uses it.
    Simulation simulation;
    setStandardDetectorAndBeam(simulation);
    simulation.setSample(multi_layer);
    simulation.runSimulation();
    replaceResult(m_result, simulation.getOutputDataClone());
}

// The comparison's truth value becomes 1 or 0, so 0 is the false outcome here, not the success of
// a process exit status.
int FunctionalTests::IsGISAXS010::analyseResults()
{
    // The home path ends in a separator; the doubled one reads as one.
    return analyseSingleResult(m_result,
                               Utils::FileSystem::GetHomePath()
                                   + "/Tests/FunctionalTests/TestCore/IsGISAXS010/"
                                     "isgisaxs010_reference.ima.gz",
                               m_name, m_description)
               ? 1
               : 0;
}
