// The meso-crystal tests mesocrystal1 and mesocrystal2: the sample their builders make, the runs
// on a temporary home (cheap ones: mesocrystal1 without meso-crystals, mesocrystal2 on a small
// measured map), the failures on a missing or malformed measured map, and the four fit
// configurations of mesocrystal2, set up but not run.
#include "ExampleHome.h"

#include "AppOptionsDescription.h"
#include "Crystal.h"
#include "DrawHelper.h"
#include "Exceptions.h"
#include "FitSuite.h"
#include "FormFactorCylinder.h"
#include "FormFactorDecoratorDebyeWaller.h"
#include "FormFactorSphereGaussianRadius.h"
#include "ISquaredFunction.h"
#include "Layer.h"
#include "LayerInterface.h"
#include "LayerRoughness.h"
#include "LatticeBasis.h"
#include "MesoCrystal.h"
#include "MultiLayer.h"
#include "OutputDataIOFactory.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "ParticleInfo.h"
#include "ProgramOptions.h"
#include "Simulation.h"
#include "TCanvas.h"
#include "TROOT.h"
#include "TSeqCollection.h"
#include "TestMesoCrystal1.h"
#include "TestMesoCrystal2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Joined to home.path() without a separator of its own. The same joined string is searched for in
// the error messages, so a failure has to report this exact path.
const char* const measured = "Examples/MesoCrystals/ex02_fitspheres/004_230_P144_im_full_phitheta.txt.gz";
// Index of the sphere material against vacuum. Both the averaged layer index and the adjusted
// index of the spheres are computed from it in the sample test.
const complex_t n_particle(0.9999716, 4.7e-7);

//! The expected sample of a builder: its sizes (lattice_length_c = a for mesocrystal1).
struct SampleCase {
    // Also becomes the suffix of the generated test name, so it must be unique and made of
    // letters, digits and underscores only, as googletest requires.
    std::string name;
    // Copies of a case share one builder, so a parameter set through one copy is seen through the
    // others.
    std::shared_ptr<ISampleBuilder> builder;
    std::vector<std::string> parameter_names;
    // Filled by position in sampleCases(), so the order here and there must stay the same; since
    // all are doubles, the compiler would not notice a swap.
    double meso_radius, f, meso_height, sigma_h, sigma_r, length_a, length_c, radius, sigma_radius,
        sigma_a, roughness;
};

// Lets googletest print a case by its name; without it a failure would show the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const SampleCase& c)
{
    return os << c.name;
}

// Restates the builders' default values as literals instead of reading them from the builders, so
// a changed default fails the test. mesocrystal1 registers 10 parameters and mesocrystal2
// registers 11, the extra one being lattice_length_c.
std::vector<SampleCase> sampleCases()
{
    return {
        {"mesocrystal1", std::make_shared<TestMesoCrystal1::SampleBuilder>(),
         {"meso_radius", "surface_filling_ratio", "meso_height", "sigma_meso_height",
          "sigma_meso_radius", "lattice_length_a", "nanoparticle_radius",
          "sigma_nanoparticle_radius", "sigma_lattice_length_a", "roughness"},
         946.39, 0.159, 124.7, 10.0, 10.0, 6.212, 6.212, 5.947, 0.068688, 2.3596, 0.6517},
        {"mesocrystal2", std::make_shared<TestMesoCrystal2::SampleBuilder>(),
         {"meso_radius", "surface_filling_ratio", "meso_height", "sigma_meso_height",
          "sigma_meso_radius", "lattice_length_a", "lattice_length_c", "nanoparticle_radius",
          "sigma_nanoparticle_radius", "sigma_lattice_length_a", "roughness"},
         1000.0, 0.25, 500.0, 5.0, 50.0, 6.2, 6.2, 5.7, 0.1, 1.5, 1.0},
    };
}

class MesoCrystalSampleTest : public ::testing::TestWithParam<SampleCase> {};

} // namespace

// Walks the sample from the outside in: layers, decoration, one meso-crystal, its outer shape, its
// crystal, then the sphere inside. Each cast is asserted before its result is used on this way,
// since a wrong type gives null. The sample is then built again with an empty surface.
TEST_P(MesoCrystalSampleTest, BuilderMakesTheMesoCrystalLayer)
{
    const SampleCase& c = GetParam();
    // the registered parameters
    const ParameterPool* pool = c.builder->getParameterPool();
    // Equal sizes, together with exactly one match for each name below, mean the pool holds these
    // parameters and no others.
    ASSERT_EQ(pool->size(), c.parameter_names.size());
    for (const std::string& name : c.parameter_names)
        EXPECT_EQ(pool->getMatchedParameters(name).size(), 1u) << name;

    // The test owns the sample that buildSample() returns; the layer, decoration and particle
    // pointers taken below point into it and are valid only while it lives.
    const std::unique_ptr<ISample> p_sample(c.builder->buildSample());
    const MultiLayer* ml = dynamic_cast<const MultiLayer*>(p_sample.get());
    ASSERT_TRUE(ml);
    ASSERT_EQ(ml->getNumberOfLayers(), 3u);
    // indices: the layer mixes the meso-crystals' mean squared index with vacuum by f; the
    // spheres get the index whose contrast against the layer is theirs against vacuum
    const complex_t n_avg = std::sqrt(c.f * (0.7886 * n_particle * n_particle + 0.2114) + 1.0 - c.f);
    EXPECT_EQ(ml->getLayer(0)->getRefractiveIndex(), complex_t(1.0, 0.0));
    // Compared with a tolerance because the index comes out of a square root, unlike the constants
    // of the outer layers. For f = 0.159 the weight of the particle material is 0.159 * 0.7886 =
    // 0.1254, so the real part is about 1 - 0.1254 * 2.84e-5 = 0.99999644.
    EXPECT_LT(std::abs(ml->getLayer(1)->getRefractiveIndex() - n_avg), 1e-15);
    EXPECT_EQ(ml->getLayer(2)->getRefractiveIndex(), complex_t(0.99999243, 1.73e-7));
    EXPECT_DOUBLE_EQ(ml->getLayer(1)->getThickness(), c.meso_height);
    EXPECT_DOUBLE_EQ(ml->getLayerBottomInterface(1)->getRoughness()->getSigma(), c.roughness);

    const ParticleDecoration* decoration = ml->getLayer(1)->getDecoration();
    ASSERT_TRUE(decoration);
    // The filling ratio is the covered share of the surface, so dividing it by the area of one
    // cylinder gives the number per area: 0.159 / (pi * 946.39^2) is about 5.65e-8. The absolute
    // tolerance 1e-22 is therefore close to rounding level.
    EXPECT_NEAR(decoration->getTotalParticleSurfaceDensity(), c.f / M_PI / c.meso_radius / c.meso_radius, 1e-22);
    ASSERT_EQ(decoration->getNumberOfParticles(), 180u);
    // The 180 orientations cover 120 degrees in equal steps. The last one, j = 179, stands at
    // 119.33 degrees; 120 itself is left out because it would repeat j = 0 for a lattice with a
    // three-fold axis.
    for (size_t j = 0; j < 180; ++j) {
        const ParticleInfo* info = decoration->getParticleInfo(j);
        EXPECT_DOUBLE_EQ(info->getDepth(), c.meso_height);
        // Equal abundances give every orientation the same weight.
        EXPECT_DOUBLE_EQ(info->getAbundance(), 1.0);
        // turned by j 2/3 degree about z
        const double angle = j * (2.0 * M_PI / 3.0) / 180.0;
        ASSERT_TRUE(info->getTransform3D());
        EXPECT_NEAR(info->getTransform3D()->xx(), std::cos(angle), 1e-15) << j;
        // The opposite signs of yx and xy fix the sense of the turn; the cosine alone would also
        // accept a rotation the other way round.
        EXPECT_NEAR(info->getTransform3D()->yx(), std::sin(angle), 1e-15) << j;
        EXPECT_NEAR(info->getTransform3D()->xy(), -std::sin(angle), 1e-15) << j;
        EXPECT_EQ(info->getTransform3D()->zz(), 1.0);
    }
    // every meso-crystal: the damped cylinder around a crystal of three spheres per cell
    const MesoCrystal* meso = dynamic_cast<const MesoCrystal*>(decoration->getParticle(179));
    // Taken from the last index, 179, so the end of the builder's loop is covered too.
    ASSERT_TRUE(meso);
    const FormFactorDecoratorDebyeWaller* outer =
        dynamic_cast<const FormFactorDecoratorDebyeWaller*>(meso->getSimpleFormFactor());
    ASSERT_TRUE(outer);
    // Half the squared spread in each direction: mesocrystal1 gives 10^2 / 2 = 50 for both
    // factors, mesocrystal2 gives 12.5 for the height and 1250 for the radius.
    EXPECT_DOUBLE_EQ(outer->getHeightFactor(), c.sigma_h * c.sigma_h / 2);
    EXPECT_DOUBLE_EQ(outer->getRadialFactor(), c.sigma_r * c.sigma_r / 2);
    const FormFactorCylinder* cylinder = dynamic_cast<const FormFactorCylinder*>(outer->getDecoratedFormFactor());
    ASSERT_TRUE(cylinder);
    EXPECT_DOUBLE_EQ(cylinder->getHeight(), c.meso_height);
    EXPECT_DOUBLE_EQ(cylinder->getRadius(), c.meso_radius);
    // The first and the last meso-crystal must hold separate form factor objects, not one shared
    // between them.
    EXPECT_NE(outer, dynamic_cast<const MesoCrystal*>(decoration->getParticle(0))->getSimpleFormFactor());

    const Crystal* crystal = dynamic_cast<const Crystal*>(meso->getClusteredParticles());
    ASSERT_TRUE(crystal);
    // The lattice spread enters squared and divided by 6, not by 2 as for the outer shape: 1.5^2 /
    // 6 = 0.375 for mesocrystal2.
    EXPECT_DOUBLE_EQ(crystal->getDWFactor(), c.sigma_a * c.sigma_a / 6);
    const Lattice& lattice = crystal->getLatticeRef();
    // The length parameter is half the lattice constant: 6.212 gives a = 12.424, and the c axis is
    // 2.3 times the doubled length, 28.5752.
    EXPECT_DOUBLE_EQ(lattice.getBasisVectorA().x, 2 * c.length_a);
    EXPECT_DOUBLE_EQ(lattice.getBasisVectorC().z, 2.3 * 2 * c.length_c);
    ASSERT_TRUE(lattice.getSelectionRule());
    // The two points tell the rule apart from none at all: it keeps h, k, l when -h + k + l is a
    // multiple of 3, which is 0 for (1, 0, 1) and -1 for (1, 0, 0).
    EXPECT_TRUE(lattice.getSelectionRule()->coordinateSelected(Coordinate3D<int>(1, 0, 1)));
    EXPECT_FALSE(lattice.getSelectionRule()->coordinateSelected(Coordinate3D<int>(1, 0, 0)));
    const LatticeBasis* basis = crystal->getLatticeBasis();
    ASSERT_EQ(basis->getNbrParticles(), 1u);
    // One kind of particle at three positions, not three particles, so the sphere is described
    // once per cell.
    ASSERT_EQ(basis->getParticlePositions(0).size(), 3u);
    const kvector_t a1 = lattice.getBasisVectorA(), a2 = lattice.getBasisVectorB(), a3 = lattice.getBasisVectorC();
    const kvector_t expected = (a1 + 2.0 * a2 + 2.0 * a3) * (1.0 / 3.0);
    // The third sphere sits at (1/3, 2/3, 2/3) of the cell. For a point the selection rule keeps,
    // h + 2k + 2l is a multiple of 3, as 3 for (1, 0, 1), so it scatters in phase with a sphere at
    // the cell's origin.
    EXPECT_LT((basis->getParticlePositions(0)[2] - expected).mag(), 1e-12);
    const Particle* sphere = basis->getParticle(0);
    // The squared index of the sphere minus that of the layer has to equal n_particle^2 - 1. For
    // mesocrystal1 this puts the real part near 0.999968, below that of n_particle, because the
    // layer itself is already below 1.
    EXPECT_LT(std::abs(sphere->getRefractiveIndex() - std::sqrt(n_avg * n_avg + n_particle * n_particle - 1.0)), 1e-15);
    const FormFactorSphereGaussianRadius* shape =
        dynamic_cast<const FormFactorSphereGaussianRadius*>(sphere->getSimpleFormFactor());
    ASSERT_TRUE(shape);
    EXPECT_DOUBLE_EQ(shape->getMeanRadius(), c.radius);
    EXPECT_DOUBLE_EQ(shape->getSigma(), c.sigma_radius);

    // without meso-crystals on the surface the layer is vacuum and the spheres keep their index
    c.builder->getParameterPool()->setMatchedParametersValue("surface_filling_ratio", 0.0);
    // The builder reads its parameters at each build, so the value just set in the pool takes
    // effect here.
    const std::unique_ptr<ISample> p_empty(c.builder->buildSample());
    const MultiLayer* empty = dynamic_cast<const MultiLayer*>(p_empty.get());
    // Exact equality holds because f = 0 leaves the square root of exactly 1.
    EXPECT_EQ(empty->getLayer(1)->getRefractiveIndex(), complex_t(1.0, 0.0));
    const MesoCrystal* meso0 = dynamic_cast<const MesoCrystal*>(empty->getLayer(1)->getDecoration()->getParticle(0));
    const Crystal* crystal0 = dynamic_cast<const Crystal*>(meso0->getClusteredParticles());
    // Here the index still passes through squaring, adding and a square root, so it may differ
    // from n_particle in the last digits.
    EXPECT_LT(std::abs(crystal0->getLatticeBasis()->getParticle(0)->getRefractiveIndex() - n_particle), 1e-15);
    // the first sample is not touched by the second build
    EXPECT_LT(std::abs(ml->getLayer(1)->getRefractiveIndex() - n_avg), 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Builders, MesoCrystalSampleTest, ::testing::ValuesIn(sampleCases()),
                         [](const ::testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

namespace {

//! A canvas of that name exists and is in the report's registry.
bool canvasRegistered(const std::string& name)
{
    // The lookup in ROOT's global list goes by name, but the comparison with the registry goes by
    // address, so another canvas of the same name would not count.
    TObject* canvas = gROOT->GetListOfCanvases()->FindObject(name.c_str());
    if (!canvas)
        return false;
    for (TCanvas* registered : DrawHelper::instance().getRegisteredCanvases())
        if (static_cast<TObject*>(registered) == canvas)
            return true;
    return false;
}

//! A measured map over the test's detector window, of nphi x nalpha cells.
void writeMeasuredMap(const std::string& path, size_t nphi, size_t nalpha)
{
    OutputData<double> map;
    // phi_f must come before alpha_f: the mesocrystal2 test expects the axes printed in this
    // order.
    map.addAxis("phi_f", nphi, 0.0201647, 0.0599528);
    map.addAxis("alpha_f", nalpha, 0.00010879, 0.0399347);
    // Values rise from 1000 in steps of 10, so each cell is positive and differs from the others;
    // a 7 x 5 map ends at 1340.
    for (size_t i = 0; i < map.getAllocatedSize(); ++i)
        map[i] = 1e3 + 10.0 * double(i);
    OutputDataIOFactory::writeOutputData(map, path);
}

// Runs the call and returns the text of the expected exception. Only Exception and types derived
// from it are caught; another type passes through and fails the test by itself.
template <class Exception>
std::string messageOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const Exception& ex) {
        return ex.what();
    }
    // Contains none of the texts the tests look for, so a call that wrongly succeeds fails the
    // following expectation and shows this as the reason.
    return "(no exception)";
}

//! A test object with options parsed from the words given (after the program name).
struct Options {
    explicit Options(std::vector<const char*> words)
    {
        // The options have to be described before parseCommandLine() runs, or the parser would not
        // know the words.
        AddApplicationOptions(&options);
        AddCoreOptions(&options);
        // The program name takes the place of argv[0], which a command line parser does not treat
        // as an option.
        words.insert(words.begin(), "App");
        options.parseCommandLine(int(words.size()), const_cast<char**>(words.data()));
    }
    ProgramOptions options;
};

} // namespace

TEST(TestMesoCrystal1Run, WritesAndDrawsItsMapThenReadsTheMeasuredOne)
{
    ExampleHome home;
    const std::string written = home.path() + "./Examples/MesoCrystals/ex01_spheres/mesocrystal.ima";
    const std::string measured_path = home.path() + measured;
    TestMesoCrystal1 test;
    // no meso-crystals on the surface: only the rough substrate scatters, a quick run
    test.getSampleBuilder()->getParameterPool()->setMatchedParametersValue("surface_filling_ratio", 0.0);
    Options o({"batch"});
    test.initialise(&o.options);

    // missing measured map: the simulated map is written and drawn first
    std::remove(written.c_str());
    // Declared outside the captured section because the same variable serves the three failing
    // runs.
    std::string message;
    testing::internal::CaptureStdout();
    message = messageOf<Exceptions::FileNotIsOpenException>([&] { test.execute(); });
    testing::internal::GetCapturedStdout();
    EXPECT_NE(message.find(measured_path), std::string::npos) << message;
    // The result must survive the exception, since the simulation is finished before the measured
    // map is opened.
    ASSERT_TRUE(test.getResult());
    // Any earlier file was removed before the run, so what is read back was written by this run,
    // even though execute() ended in an exception.
    const std::unique_ptr<OutputData<double>> p_written(OutputDataIOFactory::getOutputData(written));
    EXPECT_EQ(p_written->getAllocatedSize(), 218u * 218u);
    double max_value = 0.0;
    for (size_t i = 0; i < p_written->getAllocatedSize(); ++i)
        max_value = std::max(max_value, (*p_written)[i]);
    // normalized to counts per cell: the rough substrate alone gives tens of counts, below the
    // top of the drawn colour range (1e5)
    EXPECT_GT(max_value, 1.0);
    EXPECT_LT(max_value, 1e5);
    // The tolerance scales with the largest cell to allow for digits lost in the file. ASSERT
    // stops at the first bad cell rather than reporting up to 47524 of them.
    for (size_t i = 0; i < p_written->getAllocatedSize(); ++i)
        ASSERT_NEAR((*p_written)[i], (*test.getResult())[i], 1e-9 * max_value) << "cell " << i;
    EXPECT_TRUE(canvasRegistered("sim_meso_crystal"));

    // measured maps that are not over the two detector angles
    {
        // A single axis with a valid name, so the refusal has to come from the number of axes.
        OutputData<double> line;
        line.addAxis("phi_f", 5, 0.0, 0.05);
        OutputDataIOFactory::writeOutputData(line, measured_path);
        testing::internal::CaptureStdout();
        message = messageOf<Exceptions::FormatErrorException>([&] { test.execute(); });
        testing::internal::GetCapturedStdout();
        EXPECT_NE(message.find(measured_path), std::string::npos) << message;
        EXPECT_NE(message.find("1 axis"), std::string::npos) << message;
        // Two axes pass the check on their number, so here the names decide; the message has to
        // give the first wrong axis with its size.
        OutputData<double> other;
        other.addAxis("x", 4, 0.0, 1.0);
        other.addAxis("y", 3, 0.0, 1.0);
        OutputDataIOFactory::writeOutputData(other, measured_path);
        testing::internal::CaptureStdout();
        message = messageOf<Exceptions::FormatErrorException>([&] { test.execute(); });
        testing::internal::GetCapturedStdout();
        EXPECT_NE(message.find("'x' of 4 values"), std::string::npos) << message;
    }
    // a measured map of any size over the two angles is drawn
    writeMeasuredMap(measured_path, 30, 20);
    // The 30 x 20 map differs from the simulated 218 x 218 cells, which shows that the two need
    // not agree in size.
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(test.execute());
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(canvasRegistered("exp_meso_crystal"));
}

TEST(TestMesoCrystal2Run, SimulatesTheFoundValuesOnTheMeasuredMapsDetector)
{
    ExampleHome home;
    const std::string measured_path = home.path() + measured;
    Options o({"batch"});
    {
        TestMesoCrystal2 test;
        test.initialise(&o.options);
        std::string message = messageOf<Exceptions::FileNotIsOpenException>([&] { test.execute(); });
        EXPECT_NE(message.find(measured_path), std::string::npos) << message;
        // The order matters: the measured map is read first because the detector is taken from it.
        EXPECT_FALSE(test.getSimulation()); // nothing simulated without the measured map
    }
    // Only 35 cells, and the simulation takes over this grid, which keeps the full sample
    // affordable.
    writeMeasuredMap(measured_path, 7, 5);
    TestMesoCrystal2 test;
    test.initialise(&o.options);
    testing::internal::CaptureStdout();
    test.execute();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Axis!!! 7 0.0201647 0.0599528 5 0.00010879 0.0399347\n"), std::string::npos) << printed;

    // the detector is the measured map's, the builder holds the found values, the beam 5.009e12
    const OutputData<double>* sim = test.getSimulation()->getOutputData();
    const OutputData<double>* real = test.getRealData();
    ASSERT_EQ(sim->getRank(), 2u);
    // Names, sizes and each axis value are compared without tolerance, so the detector has to
    // reproduce the map's axes bit for bit.
    for (size_t a = 0; a < 2; ++a) {
        EXPECT_EQ(sim->getAxes()[a]->getName(), real->getAxes()[a]->getName());
        ASSERT_EQ(sim->getAxes()[a]->getSize(), real->getAxes()[a]->getSize());
        for (size_t j = 0; j < sim->getAxes()[a]->getSize(); ++j)
            EXPECT_EQ((*sim->getAxes()[a])[j], (*real->getAxes()[a])[j]);
    }
    EXPECT_EQ(test.getSimulation()->getInstrument().getBeam().getIntensity(), 5.009e12);
    double max_value = 0.0;
    for (size_t i = 0; i < sim->getAllocatedSize(); ++i)
        max_value = std::max(max_value, (*sim)[i]);
    // the map is the run's, normalized once to counts per cell
    EXPECT_GT(max_value, 0.0);
    // Once normalized, the simulation must no longer offer itself for normalization, or the counts
    // could be scaled twice.
    EXPECT_FALSE(test.getSimulation()->isNormalizable());
    {
        // An independent run of a clone, normalized exactly once, serves as the reference: a map
        // normalized twice or not at all would differ from it.
        const std::unique_ptr<Simulation> again(test.getSimulation()->clone());
        again->runSimulation();
        again->normalize();
        for (size_t i = 0; i < sim->getAllocatedSize(); ++i)
            EXPECT_NEAR((*again->getOutputData())[i], (*sim)[i], 1e-12 * max_value) << "cell " << i;
    }
    const std::unique_ptr<ParameterPool> pool(test.getSampleBuilder()->createParameterTree());
    const std::vector<std::pair<const char*, double>> found = {
        {"meso_radius", 945.67}, {"surface_filling_ratio", 0.17286}, {"meso_height", 112.21},
        {"sigma_meso_height", 1.331}, {"sigma_meso_radius", 1.3863}, {"lattice_length_a", 6.2091},
        {"lattice_length_c", 6.5677}, {"nanoparticle_radius", 4.6976},
        {"sigma_nanoparticle_radius", 0.3672}, {"sigma_lattice_length_a", 1.1601}, {"roughness", 28.746}};
    for (const auto& f : found) {
        const auto matches = pool->getMatchedParameters(std::string("*/") + f.first);
        ASSERT_EQ(matches.size(), 1u) << f.first;
        EXPECT_EQ(matches[0].getValue(), f.second) << f.first;
    }
    EXPECT_TRUE(canvasRegistered("found"));

    // a measured map of three axes is refused with its path
    OutputData<double> cube;
    // The first two axes are the expected ones, so only the third can cause the refusal.
    cube.addAxis("phi_f", 2, 0.0, 1.0);
    cube.addAxis("alpha_f", 2, 0.0, 1.0);
    cube.addAxis("t", 2, 0.0, 1.0);
    OutputDataIOFactory::writeOutputData(cube, measured_path);
    const std::string message = messageOf<Exceptions::FormatErrorException>([&] { test.initializeRealData(); });
    EXPECT_NE(message.find(measured_path), std::string::npos) << message;
    EXPECT_NE(message.find("3 axes"), std::string::npos) << message;
}

namespace {

//! What a fit configuration sets up, as the table of the configurations gives it.
struct FitConfigCase {
    int config;
    size_t n_parameters;
    size_t n_strategies; //!< the groups, then "strategy_all"
    bool masked;
    // Read only if masked is true; the zeros of configuration 1 are placeholders, not an empty
    // window.
    double mask[4];      //!< phi_f from [0] to [2], alpha_f from [1] to [3]
    // The test expects SquaredFunctionWhichOnlyWorks for 0 as well as 2; the values differ in
    // whether the configuration chooses it or keeps the default.
    int squared;         //!< 0 the module's default, 1 systematic error, 2 which-only-works
    double start_meso_radius;
};

std::ostream& operator<<(std::ostream& os, const FitConfigCase& c)
{
    return os << "configuration " << c.config;
}

class MesoCrystalFitConfigTest : public ::testing::TestWithParam<FitConfigCase> {};

} // namespace

// Sets up each configuration twice, with the preserve option on and off, then checks parameters,
// strategies, mask and squared function. performFit() is not called, so the map may be larger than
// in the run test.
TEST_P(MesoCrystalFitConfigTest, StagesTheFitGroupByGroup)
{
    const FitConfigCase& c = GetParam();
    ExampleHome home;
    writeMeasuredMap(home.path() + measured, 40, 30);
    for (int preserve : {1, 0}) {
        const std::string p = std::to_string(preserve);
        // Options takes raw pointers, so the number is kept in the named string p, which outlives
        // the parsing.
        Options o({"batch", "fitpreserve", p.c_str()});
        TestMesoCrystal2 test;
        test.initialise(&o.options);
        testing::internal::CaptureStdout();
        // Must come before fitsuite_setup(), which fills the suite that is checked below.
        test.prepareFit();
        test.fitsuite_setup(c.config);
        testing::internal::GetCapturedStdout();
        FitSuite* suite = test.getFitSuite();
        ASSERT_TRUE(suite);
        EXPECT_TRUE(suite->m_is_simulation_normalized);
        EXPECT_TRUE(suite->getFitMinimizer());
        EXPECT_EQ(suite->m_default_relative_step, 0.01);
        ASSERT_EQ(suite->getFitSuiteParameters()->size(), c.n_parameters);
        const FitParameter* radius = 0;
        const FitParameter* sigma_height = 0;
        for (const FitParameter* par : *suite->getFitSuiteParameters()) {
            // Each parameter needs both limits, not just the two looked up by name here.
            EXPECT_TRUE(par->hasLowerAndUpperLimits()) << par->getName();
            if (par->getName() == "*/meso_radius")
                radius = par;
            if (par->getName() == "*/sigma_meso_height")
                sigma_height = par;
        }
        ASSERT_TRUE(radius && sigma_height);
        EXPECT_EQ(radius->getValue(), c.start_meso_radius);
        // every start lies within its limits (sigma_meso_height's lower limit is 1)
        EXPECT_EQ(sigma_height->getLowerLimit(), 1.0);
        EXPECT_EQ(sigma_height->getUpperLimit(), 200.0);

        // strategies: strategy0 ... then strategy_all, each with the preserve flag of the option
        const FitSuite::strategies_t& strategies = suite->getFitStrategies();
        // The count includes the closing stage: 8 means strategy0 to strategy6 and strategy_all, 5
        // means strategy0 to strategy3 and strategy_all.
        ASSERT_EQ(strategies.size(), c.n_strategies);
        for (size_t s = 0; s < strategies.size(); ++s) {
            const auto* adjust = dynamic_cast<const FitSuiteStrategyAdjustParameters*>(strategies[s]);
            ASSERT_TRUE(adjust);
            const bool last = s + 1 == strategies.size();
            EXPECT_EQ(adjust->getName(), last ? std::string("strategy_all") : "strategy" + std::to_string(s));
            // A group stage first fixes everything and then releases its own list; the last stage
            // does the reverse and frees all parameters together.
            EXPECT_EQ(adjust->getFixAll(), !last);
            EXPECT_EQ(adjust->getReleaseAll(), last);
            EXPECT_EQ(adjust->getPreserveOriginalValues(), preserve != 0);
            // in configurations 3 and 4 the beam intensity is free in every stage
            if (!last && c.config >= 3) {
                // Checks only the head of the list, so the intensity has to be put in before the
                // group's own parameters.
                EXPECT_EQ(adjust->getParametersToRelease().front(), "*Beam/intensity");
            }
        }

        // one fit object; its real data carry the configuration's mask
        ASSERT_EQ(suite->getFitSuiteKit()->size(), 1u);
        const FitSuiteObject* object = suite->getFitSuiteKit()->getFitSuiteObject(0);
        const OutputData<double>* data = object->getRealData();
        EXPECT_EQ(data->getMask() != 0, c.masked);
        if (c.masked) {
            size_t n_in = 0, n_expected = 0;
            // The iterator passes over masked cells, so its steps count the cells that enter the
            // fit.
            for (OutputData<double>::const_iterator it = data->begin(); it != data->end(); ++it)
                ++n_in;
            // The index runs over all 1200 cells regardless of the mask, giving an independent
            // count. Both limits are inclusive: configuration 2 keeps phi_f from 0.041 to 0.051
            // and alpha_f from 0.003 to 0.03.
            for (size_t i = 0; i < data->getAllocatedSize(); ++i) {
                const double phi = data->getValueOfAxis("phi_f", i), alpha = data->getValueOfAxis("alpha_f", i);
                if (phi >= c.mask[0] && phi <= c.mask[2] && alpha >= c.mask[1] && alpha <= c.mask[3])
                    ++n_expected;
            }
            EXPECT_EQ(n_in, n_expected);
            // Guards the comparison above against passing with a mask that hides everything; the
            // next line excludes one that hides nothing.
            EXPECT_GT(n_in, 0u);
            EXPECT_LT(n_in, data->getAllocatedSize());
        }
        const ISquaredFunction* squared = object->getChiSquaredModule()->getSquaredFunction();
        if (c.squared == 1)
            EXPECT_TRUE(dynamic_cast<const SquaredFunctionWithSystematicError*>(squared));
        else
            EXPECT_TRUE(dynamic_cast<const SquaredFunctionWhichOnlyWorks*>(squared));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, MesoCrystalFitConfigTest,
    ::testing::Values(FitConfigCase{1, 11, 8, false, {0, 0, 0, 0}, 0, 1000.0},
                      FitConfigCase{2, 11, 8, true, {0.041, 0.003, 0.051, 0.03}, 0, 1000.0},
                      FitConfigCase{3, 12, 5, true, {0.025, 0.003, 0.051, 0.0375}, 1, 1000.0},
                      FitConfigCase{4, 12, 5, true, {0.025, 0.003, 0.051, 0.0375}, 2, 945.67}),
    [](const ::testing::TestParamInfo<FitConfigCase>& info) { return "config" + std::to_string(info.param.config); });

// Uses the numbers just outside the valid range 1 to 4. Here the configuration arrives through the
// fitconfig option and run_fit(), not as a direct argument to fitsuite_setup().
TEST(MesoCrystalFitConfig, OtherNumbersRefuseTheSetUpAfterTheSuiteExists)
{
    ExampleHome home;
    writeMeasuredMap(home.path() + measured, 10, 8);
    for (const char* config : {"0", "5"}) {
        Options o({"batch", "fitconfig", config});
        TestMesoCrystal2 test;
        test.initialise(&o.options);
        testing::internal::CaptureStdout();
        const std::string message = messageOf<Exceptions::LogicErrorException>([&] { test.run_fit(); });
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(message, "TestMesoCrystal2::fitsuite_setup() -> Error! Can't setup FitSuite");
        // The refusal comes late: suite, simulation, real data and canvas are already in place
        // when the exception leaves run_fit().
        EXPECT_TRUE(test.getFitSuite());
        EXPECT_TRUE(test.getSimulation());
        EXPECT_TRUE(test.getRealData());
        EXPECT_TRUE(canvasRegistered("c1_test_meso_crystal"));
    }
}
