/*
 * Simulates a mixture of ten boxes that differ in length, rotation and position, and compares the
 * map with a single reference file. Nothing is written to disk: run keeps the map in the object
 * and analyseResults hands that same map to the comparison, so run has to be called first.
 */
#include "IsGISAXS07.h"

#include "FormFactorBox.h"
#include "IsGISAXSRecipe.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "PositionParticleInfo.h"
#include "Simulation.h"
#include "Transform3D.h"
#include "Utils.h"

using namespace FunctionalTests::Recipe;

FunctionalTests::IsGISAXS07::IsGISAXS07()
    : m_name("IsGISAXS07"),
      m_description("Mixture of different particles defined in morphology file"), m_result(0)
{
}

FunctionalTests::IsGISAXS07::~IsGISAXS07()
{
    delete m_result;
}

void FunctionalTests::IsGISAXS07::run()
{
    // The stack is a single air layer holding the boxes, with no substrate beneath.
    MultiLayer multi_layer;
    Layer air_layer;
    air_layer.setMaterial(airMaterial());

    // The morphology list: entry k (0 to 9) is a box (1, m, 1) with m = k mod 5 + 1, turned about
    // z by k times 10 degrees (the first not at all), at the m-th position of the cycle.
    const kvector_t positions[5] = {kvector_t(0.0, 0.0, 0.0), kvector_t(5.0, 5.0, 0.0),
                                    kvector_t(-5.0, -5.0, 0.0), kvector_t(5.0, -5.0, 0.0),
                                    kvector_t(-5.0, 5.0, 0.0)};
    ParticleDecoration particle_decoration;
    for (int k = 0; k < 10; ++k) {
        // For example, k = 7 gives the box (1, 3, 1), turned by 70 degrees and placed at (-5, -5,
        // 0).
        const FormFactorBox box(1.0, double(k % 5 + 1), 1.0);
        Particle* p_particle = new Particle(n_particle, box);
        Geometry::Transform3D* p_transform =
            k == 0 ? 0 : new Geometry::RotateZ3D(k * 10.0 * degree);
        // Entries k and k + 5 share size and position and differ in rotation. Their values of 0.5
        // add up to 1 for the pair.
        const PositionParticleInfo particle_info(p_particle, p_transform, positions[k % 5], 0.5);
        particle_decoration.addParticleInfo(particle_info);
    }
    // No interference function: the entries form one cluster (morphology mode below).

    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));

    Simulation simulation;
    // This example sets its own detector, 100 bins from 0 to 1 degree along both axes, instead of
    // calling setStandardDetectorAndBeam.
    simulation.setDetectorParameters(100, 0.0, 1.0 * degree, 100, 0.0, 1.0 * degree, true);
    simulation.setBeamParameters(0.1, 0.0, 0.0);
    simulation.m_sim_params = SimulationParameters(0, 3, 0);
    simulation.setSample(multi_layer);
    simulation.runSimulation();
    replaceResult(m_result, simulation.getOutputDataClone());
}

bool FunctionalTests::IsGISAXS07::analyseResults()
{
    return analyseSingleResult(m_result,
                               Utils::FileSystem::GetHomePath()
                                   + "Tests/FunctionalTests/TestCore/IsGISAXS07/"
                                     "isgisaxs07_reference.ima.gz",
                               m_name, m_description);
}
