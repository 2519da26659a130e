/*
 * Simulates two populations of cylinders in air, each with its own spread of radii, and compares
 * the map with a stored reference. One ParticleBuilder plants both populations into the same
 * decoration, which then gets its interference function and goes into the sample. run() keeps a
 * clone of the output in m_result for analyseResults(), so it has to be called first.
 */
#include "IsGISAXS02.h"

#include "FormFactorCylinder.h"
#include "InterferenceFunctionNone.h"
#include "IsGISAXSRecipe.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleBuilder.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "StochasticGaussian.h"
#include "StochasticSampledParameter.h"
#include "Utils.h"

using namespace FunctionalTests::Recipe;

FunctionalTests::IsGISAXS02::IsGISAXS02()
    : m_name("IsGISAXS02"),
      m_description("Mixture cylinder particles with different size distribution"), m_result(0)
{
}

FunctionalTests::IsGISAXS02::~IsGISAXS02()
{
    delete m_result;
}

void FunctionalTests::IsGISAXS02::run()
{
    MultiLayer multi_layer;
    Layer air_layer;
    air_layer.setMaterial(airMaterial());

    ParticleDecoration particle_decoration;
    const Particle cylinder1(n_particle, new FormFactorCylinder(5.0, 5.0));
    const Particle cylinder2(n_particle, new FormFactorCylinder(10.0, 10.0));

    // The spreads differ in relative terms too: 1.0 on 5.0 is 20 percent, 0.2 on 10.0 only 2
    // percent.
    const StochasticDoubleGaussian radius_distribution1(5.0, 1.0);
    const StochasticSampledParameter sampled_radius1(radius_distribution1, 150, 3);
    const StochasticDoubleGaussian radius_distribution2(10.0, 0.2);
    const StochasticSampledParameter sampled_radius2(radius_distribution2, 150, 3);

    ParticleBuilder particle_builder;
    // The builder is used twice, so the order matters: the first prototype is planted before the
    // second is set. The shares 0.95 and 0.05 add up to 1.
    particle_builder.setPrototype(cylinder1, "/Particle/FormFactorCylinder/radius", sampled_radius1,
                                  0.95);
    particle_builder.plantParticles(particle_decoration);
    particle_builder.setPrototype(cylinder2, "/Particle/FormFactorCylinder/radius", sampled_radius2,
                                  0.05);
    particle_builder.plantParticles(particle_decoration);

    // Added once, after both populations, since it belongs to the decoration as a whole.
    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());

    // No substrate: the decorated air layer alone.
    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));

    Simulation simulation;
    setStandardDetectorAndBeam(simulation);
    simulation.setSample(multi_layer);
    simulation.runSimulation();
    replaceResult(m_result, simulation.getOutputDataClone());
}

// Passes the truth value on as it is; before run() the result pointer would still be null.
bool FunctionalTests::IsGISAXS02::analyseResults()
{
    return analyseSingleResult(m_result,
                               Utils::FileSystem::GetHomePath()
                                   + "Tests/FunctionalTests/TestCore/IsGISAXS02/"
                                     "isgisaxs02_reference.ima.gz",
                               m_name, m_description);
}
