/*
 * Simulates pyramids on a substrate, once unrotated and once turned by 45 degrees about z, and
 * compares the maps with reference files. A run prepares the particle decoration, and the shared
 * helper completes it, builds the layers, simulates, keeps the map and writes it out. The
 * comparison is given the written files by name, so both runs have to come before it.
 */
#include "IsGISAXS09.h"

#include "FormFactorPyramid.h"
#include "InterferenceFunctionNone.h"
#include "IsGISAXSRecipe.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "Transform3D.h"
#include "Utils.h"

#include <vector>

using namespace FunctionalTests::Recipe;

namespace {

//! Pyramids on the substrate in the decoration; simulated with the standard set-up, kept as the
//! result and written as the file.
void simulatePyramids(ParticleDecoration& particle_decoration, OutputData<double>*& kept_result,
                      const std::string& result_path)
{
    MultiLayer multi_layer;
    Layer air_layer;
    air_layer.setMaterial(airMaterial());
    Layer substrate_layer;
    substrate_layer.setMaterial(substrateMaterial());

    // This changes the caller's decoration, which is why it is taken by non-const reference and
    // why the runs build a fresh one. It has to happen before the decoration is handed to the
    // layer.
    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());
    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));
    multi_layer.addLayer(substrate_layer);

    Simulation simulation;
    setStandardDetectorAndBeam(simulation);
    simulation.setSample(multi_layer);
    simulation.runSimulation();
    replaceResult(kept_result, simulation.getOutputDataClone());
    writeResult(simulation, result_path);
}

} // namespace

FunctionalTests::IsGISAXS09::IsGISAXS09()
    : m_name("IsGISAXS09"),
      m_description("Pyramids on top of substrate - Rotated pyramids on top of substrate"),
      m_result(0),
      m_recipe_dir(Utils::FileSystem::GetHomePath() + "Tests/FunctionalTests/TestCore/IsGISAXS09/")
{
}

FunctionalTests::IsGISAXS09::~IsGISAXS09()
{
    delete m_result;
}

void FunctionalTests::IsGISAXS09::runpyramidZ0()
{
    ParticleDecoration particle_decoration(
        new Particle(n_particle, new FormFactorPyramid(5.0, 5.0, 54.73 * degree)), 0.0, 1.0);
    simulatePyramids(particle_decoration, m_result, m_recipe_dir + "this_pyramid_Z0.ima");
}

void FunctionalTests::IsGISAXS09::runpyramidZ45()
{
    // Same dimensions and angle as in runpyramidZ0, so the two maps differ through the rotation
    // alone. Change them in both places.
    Particle* p_pyramid = new Particle(n_particle, new FormFactorPyramid(5.0, 5.0, 54.73 * degree));
    Geometry::Transform3D* p_rotation = new Geometry::RotateZ3D(45.0 * degree);
    ParticleDecoration particle_decoration;
    // The rotation goes in with the particle through addParticle, whereas the unrotated run passes
    // its particle straight to the constructor.
    particle_decoration.addParticle(p_pyramid, p_rotation, 0.0, 1.0);
    simulatePyramids(particle_decoration, m_result, m_recipe_dir + "this_pyramid_Z45.ima");
}

bool FunctionalTests::IsGISAXS09::analyseResults()
{
    std::vector<CompareStruct> rows;
    // Rows pair a reference with the file of one run, so a renamed output has to be renamed here
    // too.
    rows.push_back(CompareStruct("isgisaxs09_reference_pyramid_Z0.ima.gz", "this_pyramid_Z0.ima",
                                 "Pyramid DWBA formfactor"));
    rows.push_back(CompareStruct("isgisaxs09_reference_pyramid_Z45.ima.gz", "this_pyramid_Z45.ima",
                                 "Pyramid DWBA formfactor rotated"));
    return analyseRows(rows, m_recipe_dir, m_name, m_description, false);
}
