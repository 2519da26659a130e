/*
 * Simulates core-shell particles in air, without interference between them, and compares the map
 * with a stored reference. The particle is assembled from a shell and a core before it goes into
 * the decoration. run() has to come before analyseResults(), which reads the clone of the output
 * kept in m_result.
 */
#include "IsGISAXS011.h"

#include "FormFactorParallelepiped.h"
#include "InterferenceFunctionNone.h"
#include "IsGISAXSRecipe.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleCoreShell.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "Utils.h"

using namespace FunctionalTests::Recipe;

FunctionalTests::IsGISAXS011::IsGISAXS011()
    : m_name("IsGISAXS011"), m_description("Core shell nanoparticles"), m_result(0)
{
}

FunctionalTests::IsGISAXS011::~IsGISAXS011()
{
    delete m_result;
}

void FunctionalTests::IsGISAXS011::run()
{
    MultiLayer multi_layer;
    Layer air_layer;
    air_layer.setMaterial(airMaterial());

    // The core stays below the shell in both dimensions, 7.0 against 8.0 and 6.0 against 8.0; new
    // sizes should keep to that.
    const Particle shell_particle(complex_t(0.9999, 2e-8), new FormFactorParallelepiped(8.0, 8.0));
    const Particle core_particle(complex_t(0.99994, 2e-8), new FormFactorParallelepiped(7.0, 6.0));
    const ParticleCoreShell core_shell_particle(shell_particle, core_particle,
                                                kvector_t(0.0, 0.0, 0.0));

    // core_shell_particle is a const local that ends with run(), so the decoration is given a heap
    // clone in its place, just as other samples hand over a new Particle.
    ParticleDecoration particle_decoration(core_shell_particle.clone(), 0.0, 1.0);
    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());

    // No substrate: the decorated air layer alone.
    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));

    Simulation simulation;
    setStandardDetectorAndBeam(simulation);
    simulation.setSample(multi_layer);
    simulation.runSimulation();
    // Puts the new map into m_result, which the destructor deletes.
    replaceResult(m_result, simulation.getOutputDataClone());
}

int FunctionalTests::IsGISAXS011::analyseResults()
{
    // The home path ends in a separator; the doubled one reads as one.
    return analyseSingleResult(m_result,
                               Utils::FileSystem::GetHomePath()
                                   + "/Tests/FunctionalTests/TestCore/IsGISAXS011/"
                                     "isgisaxs011_reference.ima.gz",
                               m_name, m_description)
               ? 1
               : 0;
}
