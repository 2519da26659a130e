/*
 * Simulates cylinders on a substrate, ordered by a square two-dimensional paracrystal, for two
 * shapes of disorder, and compares the maps with reference files. The runs share one helper and
 * differ in a single width of the Cauchy distributions and in the output name. The helper stores
 * its map in the object, replacing that of the previous run, and also writes it to a file. The
 * comparison is given the file names, so both runs have to precede it.
 */
#include "IsGISAXS08.h"

#include "FTDistributions.h"
#include "FormFactorCylinder.h"
#include "InterferenceFunction2DParaCrystal.h"
#include "IsGISAXSRecipe.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "Utils.h"

#include <memory>
#include <vector>

using namespace FunctionalTests::Recipe;

namespace {

//! Cylinders on the substrate ordered by the square 2D paracrystal whose two Cauchy
//! distributions have the widths (0.5, second_width); simulated with the standard set-up, kept
//! as the result and written as the file.
void simulateSquareParaCrystal(double second_width, OutputData<double>*& kept_result,
                               const std::string& result_path)
{
    MultiLayer multi_layer;
    Layer air_layer;
    air_layer.setMaterial(airMaterial());
    Layer substrate_layer;
    substrate_layer.setMaterial(substrateMaterial());

    std::unique_ptr<InterferenceFunction2DParaCrystal> p_interference_function(
        new InterferenceFunction2DParaCrystal(10.0, 10.0, 90.0 * degree, 0.0, 0.0));
    // The domain sizes are set as fields, and this has to happen before the function is released
    // to the decoration, when the pointer here becomes null.
    p_interference_function->m_domain_size_1 = 20000.0;
    p_interference_function->m_domain_size_2 = 20000.0;
    // The two lattice directions get equal distributions. A second width of 2.0 makes them four
    // times wider one way than the other, and 0.5 makes them isotropic.
    const FTDistribution2DCauchy pdf1(0.5, second_width);
    const FTDistribution2DCauchy pdf2(0.5, second_width);
    p_interference_function->setProbabilityDistributions(pdf1, pdf2);

    ParticleDecoration particle_decoration(
        new Particle(n_particle, new FormFactorCylinder(5.0, 5.0)), 0.0, 1.0);
    particle_decoration.addInterferenceFunction(p_interference_function.release());

    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));
    multi_layer.addLayer(substrate_layer);

    Simulation simulation;
    setStandardDetectorAndBeam(simulation);
    simulation.setSample(multi_layer);
    simulation.runSimulation();
    // Stores a clone in the caller's member, since the simulation ends with this function.
    replaceResult(kept_result, simulation.getOutputDataClone());
    writeResult(simulation, result_path);
}

} // namespace

FunctionalTests::IsGISAXS08::IsGISAXS08()
    : m_name("IsGISAXS08"), m_description("2DDL paracrystal"), m_result(0),
      m_recipe_dir(Utils::FileSystem::GetHomePath() + "Tests/FunctionalTests/TestCore/IsGISAXS08/")
{
}

FunctionalTests::IsGISAXS08::~IsGISAXS08()
{
    delete m_result;
}

void FunctionalTests::IsGISAXS08::run2DDL()
{
    simulateSquareParaCrystal(2.0, m_result, m_recipe_dir + "this_2DDL_lattice.ima");
}

void FunctionalTests::IsGISAXS08::run2DDL2()
{
    simulateSquareParaCrystal(0.5, m_result, m_recipe_dir + "this_2DDL_lattice2.ima");
}

bool FunctionalTests::IsGISAXS08::analyseResults()
{
    // The names in the second column must stay equal to those the two runs write.
    std::vector<CompareStruct> rows;
    rows.push_back(CompareStruct("isgisaxs08_reference_2DDL_lattice.ima.gz",
                                 "this_2DDL_lattice.ima", "Cylinder 2DDL lattice"));
    rows.push_back(CompareStruct("isgisaxs08_reference_2DDL_lattice2.ima.gz",
                                 "this_2DDL_lattice2.ima",
                                 "Cylinder 2DDL lattice with isotropic pdfs"));
    return analyseRows(rows, m_recipe_dir, m_name, m_description, false);
}
