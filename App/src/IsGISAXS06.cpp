/*
 * Simulates cylinders on a square two-dimensional lattice in four ways: one cylinder per cell, two
 * per cell, lattice and peak shape turned together, and a weighted sum over several lattice
 * angles. One function builds the sample for all of them. The first three runs pass it to a common
 * helper that simulates, keeps and writes the map, while the fourth drives its own loop through
 * the sample builder. The final comparison works on the written files, so the runs have to come
 * first.
 */
#include "IsGISAXS06.h"

#include "FTDistributions.h"
#include "FormFactorCylinder.h"
#include "InterferenceFunction2DLattice.h"
#include "IsGISAXSRecipe.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MultiLayer.h"
#include "OutputDataIOFactory.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "PositionParticleInfo.h"
#include "Simulation.h"
#include "StochasticDoubleGate.h"
#include "StochasticSampledParameter.h"
#include "Utils.h"

#include <memory>
#include <vector>

using namespace FunctionalTests::Recipe;

namespace {

//! The cylinders of example 6 on the square lattice turned by xi, one entry per position, on the
//! substrate; the Cauchy peak shape is turned by pdf_angle.
MultiLayer* createLatticeSample(double xi, double pdf_angle,
                                const std::vector<kvector_t>& positions)
{
    // Held by a smart pointer while it is being built, so an exception on the way frees it. The
    // release at the end makes the caller the owner.
    std::unique_ptr<MultiLayer> p_multi_layer(new MultiLayer());
    Layer air_layer;
    air_layer.setMaterial(airMaterial());
    Layer substrate_layer;
    substrate_layer.setMaterial(substrateMaterial());

    Lattice2DIFParameters lattice_params;
    lattice_params.m_length_1 = 10.0;
    lattice_params.m_length_2 = 10.0;
    lattice_params.m_angle = 90.0 * degree;
    lattice_params.m_xi = xi;
    lattice_params.m_domain_size_1 = 20000.0;
    lattice_params.m_domain_size_2 = 20000.0;
    // The correlation lengths are about 47.7 and 15.9, the same two values that the Cauchy
    // distribution gets below. Change them together.
    lattice_params.m_corr_length_1 = 300.0 / (2.0 * M_PI);
    lattice_params.m_corr_length_2 = 100.0 / (2.0 * M_PI);
    std::unique_ptr<InterferenceFunction2DLattice> p_interference_function(
        new InterferenceFunction2DLattice(lattice_params));
    FTDistribution2DCauchy pdf(300.0 / (2.0 * M_PI), 100.0 / (2.0 * M_PI));
    // Separate from the lattice angle: runrotated passes 30 degrees for both, whereas
    // LatticeVariantBuilder leaves this one at 0.
    pdf.m_gamma = pdf_angle;
    p_interference_function->setProbabilityDistribution(pdf);

    ParticleDecoration particle_decoration;
    const FormFactorCylinder cylinder(5.0, 5.0);
    Geometry::Transform3D* const no_transform = 0;
    // The list of positions must not be empty, because front() needs a first element.
    PositionParticleInfo particle_info(new Particle(n_particle, cylinder.clone()), no_transform,
                                       positions.front(), 1.0);
    particle_decoration.addParticleInfo(particle_info);
    // Starts at 1 since the first position is already in. The entries differ in position alone;
    // with the two positions of runcentered the body runs once and adds (5, 5, 0).
    for (size_t i = 1; i < positions.size(); ++i) {
        particle_info.setPosition(positions[i]);
        particle_decoration.addParticleInfo(particle_info);
    }
    // The decoration takes ownership here. The smart pointer is null afterwards, so the function
    // has to be fully configured before this line.
    particle_decoration.addInterferenceFunction(p_interference_function.release());

    p_multi_layer->addLayer(LayerDecorator(air_layer, particle_decoration));
    p_multi_layer->addLayer(substrate_layer);
    return p_multi_layer.release();
}

//! The standard detector and beam with the record (0, 1, 1): the positioned entries form the
//! basis of the lattice cell.
void setUpLatticeSimulation(Simulation& simulation)
{
    setStandardDetectorAndBeam(simulation);
    // Assigned after the standard set-up, so this record stands whatever the set-up left there.
    simulation.m_sim_params = SimulationParameters(0, 1, 1);
}

//! Simulates the sample (taken over), keeps the map as the result and writes it as the file.
void simulate(MultiLayer* p_sample, OutputData<double>*& kept_result,
              const std::string& result_path)
{
    // Takes ownership before anything can throw. Being declared ahead of the simulation, the
    // sample is also destroyed after it.
    const std::unique_ptr<MultiLayer> p_multi_layer(p_sample);
    Simulation simulation;
    setUpLatticeSimulation(simulation);
    simulation.setSample(*p_multi_layer);
    simulation.runSimulation();
    replaceResult(kept_result, simulation.getOutputDataClone());
    writeResult(simulation, result_path);
}

} // namespace

FunctionalTests::IsGISAXS06::LatticeVariantBuilder::LatticeVariantBuilder()
    : m_lattice_rotation(0.0)
{
}

ISample* FunctionalTests::IsGISAXS06::LatticeVariantBuilder::buildSample() const
{
    // The peak shape keeps its orientation; only the lattice turns.
    return createLatticeSample(m_lattice_rotation, 0.0, {kvector_t(0.0, 0.0, 0.0)});
}

FunctionalTests::IsGISAXS06::IsGISAXS06()
    : m_name("IsGISAXS06"), m_description("2D lattice with different disorder"), m_result(0),
      m_recipe_dir(Utils::FileSystem::GetHomePath() + "Tests/FunctionalTests/TestCore/IsGISAXS06/")
{
}

FunctionalTests::IsGISAXS06::~IsGISAXS06()
{
    delete m_result;
}

void FunctionalTests::IsGISAXS06::runlattice()
{
    simulate(createLatticeSample(0.0, 0.0, {kvector_t(0.0, 0.0, 0.0)}), m_result,
             m_recipe_dir + "this_lattice.ima");
}

void FunctionalTests::IsGISAXS06::runcentered()
{
    // The cell measures 10 by 10, so the second cylinder at (5, 5) sits in its centre.
    simulate(createLatticeSample(0.0, 0.0, {kvector_t(0.0, 0.0, 0.0), kvector_t(5.0, 5.0, 0.0)}),
             m_result, m_recipe_dir + "this_centered.ima");
}

void FunctionalTests::IsGISAXS06::runrotated()
{
    const double xi = 30.0 * degree;
    simulate(createLatticeSample(xi, xi, {kvector_t(0.0, 0.0, 0.0)}), m_result,
             m_recipe_dir + "this_rotated.ima");
}

void FunctionalTests::IsGISAXS06::runvariants()
{
    Simulation simulation;
    setUpLatticeSimulation(simulation);

    // Cloned after the detector is set up, to give the sum the same axes as the maps added to it.
    // The values are then cleared, as the loop only accumulates.
    std::unique_ptr<OutputData<double>> p_sum(simulation.getOutputDataClone());
    p_sum->setAll(0.0);

    const double angle_min = 0.0;
    const double angle_max = 240.0 * degree;
    const StochasticDoubleGate angle_distribution(angle_min, angle_max);
    const StochasticSampledParameter sampled_angle(angle_distribution, 3, angle_min, angle_max);
    const size_t n_samples = sampled_angle.getNbins();
    for (size_t j = 0; j < n_samples; ++j) {
        // Spreads the angles evenly with both ends included: three samples give 0, 120 and 240
        // degrees. At least two samples are needed, or the divisor is zero.
        const double angle =
            angle_min + (angle_max - angle_min) * double(j) / double(n_samples - 1);
        // Weight and angle are paired through the index j alone, so the spacing above has to agree
        // with the sampling of the distribution.
        const double weight = sampled_angle.getNormalizedProbability(j);
        // The builder reads this field in buildSample, so it has to be set first.
        m_builder.m_lattice_rotation = angle;
        const std::unique_ptr<ISample> p_sample(m_builder.buildSample());
        simulation.setSample(*p_sample);
        simulation.runSimulation();
        std::unique_ptr<OutputData<double>> p_map(simulation.getOutputDataClone());
        p_map->scaleAll(weight);
        *p_sum += *p_map;
    }

    const std::string result_path = m_recipe_dir + "this_variants.ima";
    OutputDataIOFactory::writeOutputData(*p_sum, result_path);
    // The kept map is read back from the file just written, so it holds the values as stored on
    // disk. The write must therefore come first.
    replaceResult(m_result, OutputDataIOFactory::getOutputData(result_path));
}

bool FunctionalTests::IsGISAXS06::analyseResults()
{
    std::vector<CompareStruct> rows;
    rows.push_back(CompareStruct("isgisaxs06_reference_lattice.ima.gz", "this_lattice.ima",
                                 "Cylinder 2D lattice"));
    rows.push_back(CompareStruct("isgisaxs06_reference_centered.ima.gz", "this_centered.ima",
                                 "Cylinder 2D lattice centered"));
    rows.push_back(CompareStruct("isgisaxs06_reference_rotated.ima.gz", "this_rotated.ima",
                                 "Cylinder 2D lattice rotated"));
    rows.push_back(CompareStruct("isgisaxs06_reference_variants.ima.gz", "this_variants.ima",
                                 "Cylinder 2D lattice variants"));
    return analyseRows(rows, m_recipe_dir, m_name, m_description, true);
}
