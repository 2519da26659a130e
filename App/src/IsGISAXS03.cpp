/*
 * Simulates one cylinder shape in three set-ups and compares the maps with stored references. Each
 * run builds its sample and hands it to simulate(), which keeps the map in m_result and writes it
 * to a file in m_recipe_dir. analyseResults() works from those files and not from m_result, which
 * holds just the latest map. The three runs may come in any order, but their files have to exist
 * before the analysis.
 */
#include "IsGISAXS03.h"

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

#include <vector>

using namespace FunctionalTests::Recipe;

namespace {

//! The standard simulation of the sample; the map is kept as the result and written as the file.
void simulate(const MultiLayer& multi_layer, OutputData<double>*& kept_result,
              const std::string& result_path)
{
    // kept_result is a reference to the caller's pointer, so replacing it here changes m_result
    // itself.
    Simulation simulation;
    setStandardDetectorAndBeam(simulation);
    simulation.setSample(multi_layer);
    simulation.runSimulation();
    replaceResult(kept_result, simulation.getOutputDataClone());
    writeResult(simulation, result_path);
}

} // namespace

// m_recipe_dir ends in a slash because file names are appended to it directly. It holds the
// references and receives the simulated maps, so it has to be writable.
FunctionalTests::IsGISAXS03::IsGISAXS03()
    : m_name("IsGISAXS03"), m_description("Cylinder formfactor in BA and DWBA"), m_result(0),
      m_recipe_dir(Utils::FileSystem::GetHomePath() + "Tests/FunctionalTests/TestCore/IsGISAXS03/")
{
}

FunctionalTests::IsGISAXS03::~IsGISAXS03()
{
    delete m_result;
}

// The only run that adds the substrate to the sample; apart from that it has the same cylinders as
// runBA().
void FunctionalTests::IsGISAXS03::runDWBA()
{
    MultiLayer multi_layer;
    Layer air_layer;
    air_layer.setMaterial(airMaterial());
    Layer substrate_layer;
    substrate_layer.setMaterial(substrateMaterial());

    ParticleDecoration particle_decoration(
        new Particle(n_particle, new FormFactorCylinder(5.0, 5.0)), 0.0, 1.0);
    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());

    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));
    multi_layer.addLayer(substrate_layer);
    simulate(multi_layer, m_result, m_recipe_dir + "this_cylinder_DWBA.ima");
}

void FunctionalTests::IsGISAXS03::runBA()
{
    MultiLayer multi_layer;
    Layer air_layer;
    air_layer.setMaterial(airMaterial());
    Layer substrate_layer; // made as in the other runs, not part of the sample
    substrate_layer.setMaterial(substrateMaterial());

    ParticleDecoration particle_decoration(
        new Particle(n_particle, new FormFactorCylinder(5.0, 5.0)), 0.0, 1.0);
    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());

    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));
    // The file name has to match the one in analyseResults(), or the comparison reads another file
    // than the one written here.
    simulate(multi_layer, m_result, m_recipe_dir + "this_cylinder_BA.ima");
}

// Differs from runBA() in the radius, which is spread around 5.0 by a distribution of width 1.0.
// The height is not sampled and keeps the prototype's 5.0.
void FunctionalTests::IsGISAXS03::runBA_Size()
{
    MultiLayer multi_layer;
    Layer air_layer;
    air_layer.setMaterial(airMaterial());
    Layer substrate_layer; // made as in the other runs, not part of the sample
    substrate_layer.setMaterial(substrateMaterial());

    ParticleDecoration particle_decoration;
    const Particle prototype(n_particle, new FormFactorCylinder(5.0, 5.0));
    const StochasticDoubleGaussian radius_distribution(5.0, 1.0);
    const StochasticSampledParameter sampled_radius(radius_distribution, 100, 2);
    ParticleBuilder particle_builder;
    particle_builder.setPrototype(prototype, "/Particle/FormFactorCylinder/radius", sampled_radius,
                                  1.0);
    particle_builder.plantParticles(particle_decoration);
    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());

    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));
    simulate(multi_layer, m_result, m_recipe_dir + "this_cylinder_BA_size.ima");
}

bool FunctionalTests::IsGISAXS03::analyseResults()
{
    // Each row pairs a reference file with a simulated one and adds a title. A new run needs a row
    // of its own here to be compared.
    std::vector<CompareStruct> rows;
    rows.push_back(CompareStruct("isgisaxs03_reference_BA.ima.gz", "this_cylinder_BA.ima",
                                 "Cylinder BA Formfactor"));
    rows.push_back(CompareStruct("isgisaxs03_reference_BA_size.ima.gz", "this_cylinder_BA_size.ima",
                                 "Cylinder BA Formfactor with size distribution"));
    rows.push_back(CompareStruct("isgisaxs03_reference_DWBA.ima.gz", "this_cylinder_DWBA.ima",
                                 "Cylinder DWBA Formfactor"));
    return analyseRows(rows, m_recipe_dir, m_name, m_description, false);
}
