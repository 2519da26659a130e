/*
 * Simulates cylinders of varying size whose spacing follows a one-dimensional paracrystal with a
 * coupling set through m_kappa. run() plants the cylinders with sampled radii, ties each height to
 * its radius, then adds the interference function and simulates. analyseResults() compares the
 * kept map with a stored reference, so it needs run() first.
 */
#include "IsGISAXS015.h"

#include "FormFactorCylinder.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "IsGISAXSRecipe.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MultiLayer.h"
#include "ParameterPool.h"
#include "Particle.h"
#include "ParticleBuilder.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "StochasticGaussian.h"
#include "StochasticSampledParameter.h"
#include "Utils.h"

#include <iostream>
#include <memory>

using namespace FunctionalTests::Recipe;

FunctionalTests::IsGISAXS015::IsGISAXS015()
    : m_name("IsGISAXS015"), m_description("Size spacing correlation approximation"), m_result(0)
{
}

FunctionalTests::IsGISAXS015::~IsGISAXS015()
{
    delete m_result;
}

void FunctionalTests::IsGISAXS015::run()
{
    MultiLayer multi_layer;
    Layer air_layer;
    air_layer.setMaterial(airMaterial());

    // Held by a unique_ptr while the particles are prepared, so an exception in between does not
    // leak it. The type is the concrete class because m_kappa is set on it below.
    std::unique_ptr<InterferenceFunction1DParaCrystal> p_interference_function(
        new InterferenceFunction1DParaCrystal(15.0, 5.0, 1000.0));
    p_interference_function->m_kappa = 4.02698;

    ParticleDecoration particle_decoration;
    const Particle prototype(n_particle, new FormFactorCylinder(5.0, 5.0));
    const StochasticDoubleGaussian radius_distribution(5.0, 1.25);
    const StochasticSampledParameter sampled_radius(radius_distribution, 30, 2);
    ParticleBuilder particle_builder;
    // The path selects the parameter to vary. It is plain text, so a misspelt or renamed parameter
    // is not noticed by the compiler.
    particle_builder.setPrototype(prototype, "/Particle/FormFactorCylinder/radius", sampled_radius,
                                  1.0);
    particle_builder.plantParticles(particle_decoration);

    // Every planted cylinder as high as its radius.
    const std::unique_ptr<ParameterPool> p_pool(particle_decoration.createParameterTree());
    // Has to follow plantParticles(), as it works on the parameters of particles already in the
    // decoration. A cylinder planted with radius 6.0 gets height 6.0 instead of the prototype's
    // 5.0.
    const int number_of_replacements = p_pool->fixRatioBetweenParameters("height", "radius", 1.0);
    std::cout << "Number of replacements: " << number_of_replacements << std::endl;

    // release() gives the pointer away and leaves p_interference_function null, so it must not be
    // used after this line.
    particle_decoration.addInterferenceFunction(p_interference_function.release());

    // No substrate: the decorated air layer alone.
    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));

    Simulation simulation;
    simulation.setDetectorParameters(150, 0.05 * degree, 1.5 * degree, 150, 0.05 * degree,
                                     1.5 * degree, true);
    setStandardBeam(simulation);
    // Replaces the simulation's own parameters, and so has to be set before runSimulation().
    simulation.m_sim_params = SimulationParameters(0, 2, 0);
    simulation.setSample(multi_layer);
    simulation.runSimulation();
    replaceResult(m_result, simulation.getOutputDataClone());
}

int FunctionalTests::IsGISAXS015::analyseResults()
{
    // The home path ends in a separator; the doubled one reads as one.
    return analyseSingleResult(m_result,
                               Utils::FileSystem::GetHomePath()
                                   + "/Tests/FunctionalTests/TestCore/IsGISAXS015/"
                                     "isgisaxs015_reference.ima.gz",
                               m_name, m_description)
               ? 1
               : 0;
}
