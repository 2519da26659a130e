/*
 * Simulates cylinders on a substrate with two kinds of paracrystal order, one-dimensional and
 * hexagonal two-dimensional, and compares the maps with reference files. A run creates its
 * interference function and hands it to one helper, which builds the sample, simulates, keeps a
 * clone of the map and writes it to disk. The comparison is given file names, not the kept map, so
 * the runs have to come before it.
 */
#include "IsGISAXS04.h"

#include "FTDistributions.h"
#include "FormFactorCylinder.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "InterferenceFunction2DParaCrystal.h"
#include "IsGISAXSRecipe.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "Utils.h"


#include <vector>

using namespace FunctionalTests::Recipe;

namespace {

//! Cylinders on the substrate with the interference function (taken over); simulated with the
//! standard set-up, kept as the result and written as the file.
void simulateCylinders(IInterferenceFunction* p_interference_function,
                       OutputData<double>*& kept_result, const std::string& result_path)
{
    MultiLayer multi_layer;
    Layer air_layer;
    air_layer.setMaterial(airMaterial());
    Layer substrate_layer;
    substrate_layer.setMaterial(substrateMaterial());

    ParticleDecoration particle_decoration(
        new Particle(n_particle, new FormFactorCylinder(5.0, 5.0)), 0.0, 1.0);
    particle_decoration.addInterferenceFunction(p_interference_function);

    multi_layer.addLayer(LayerDecorator(air_layer, particle_decoration));
    multi_layer.addLayer(substrate_layer);

    Simulation simulation;
    setStandardDetectorAndBeam(simulation);
    simulation.setSample(multi_layer);
    simulation.runSimulation();
    // The simulation dies with this function, so a clone is kept. The pointer comes in by
    // reference, which lets the helper change the caller's member.
    replaceResult(kept_result, simulation.getOutputDataClone());
    writeResult(simulation, result_path);
}

} // namespace

FunctionalTests::IsGISAXS04::IsGISAXS04()
    : m_name("IsGISAXS04"), m_description("1D and 2D paracrystal"), m_result(0),
      m_recipe_dir(Utils::FileSystem::GetHomePath() + "Tests/FunctionalTests/TestCore/IsGISAXS04/")
{
}

FunctionalTests::IsGISAXS04::~IsGISAXS04()
{
    // Null until a run has stored its map, and deleting null does nothing.
    delete m_result;
}

void FunctionalTests::IsGISAXS04::run1DDL()
{
    simulateCylinders(new InterferenceFunction1DParaCrystal(20.0, 7.0, 1000.0), m_result,
                      m_recipe_dir + "this_1DDL.ima");
}

void FunctionalTests::IsGISAXS04::run2DDL()
{
    InterferenceFunction2DParaCrystal* p_interference_function =
        InterferenceFunction2DParaCrystal::createHexagonal(20.0, 0.0, 20000.0, 20000.0);
    const FTDistribution2DCauchy pdf(1.0, 1.0);
    // The same distribution serves both lattice directions, so the two are disordered alike.
    p_interference_function->setProbabilityDistributions(pdf, pdf);
    simulateCylinders(p_interference_function, m_result, m_recipe_dir + "this_2DDLh.ima");
}

bool FunctionalTests::IsGISAXS04::analyseResults()
{
    std::vector<CompareStruct> rows;
    // The second name has to match the one run1DDL writes.
    rows.push_back(
        CompareStruct("isgisaxs04_reference_1DDL.ima.gz", "this_1DDL.ima", "Cylinder 1DDL"));
    rows.push_back(
        CompareStruct("isgisaxs04_reference_2DDLh.ima.gz", "this_2DDLh.ima", "Cylinder 2DDL"));
    return analyseRows(rows, m_recipe_dir, m_name, m_description, false);
}
