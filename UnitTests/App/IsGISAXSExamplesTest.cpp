// The IsGISAXS example tests run end to end on a temporary home: every registered example test
// writes its maps (and the recipes their own copies), each map is physically sound and equal to
// the map of its twin in the standard sample catalogue simulated with the same set-up.
#include "ExampleHome.h"

#include "FunctionalTestFactory.h"
#include "IsGISAXS06.h"
#include "MultiLayer.h"
#include "OutputDataIOFactory.h"
#include "SampleFactory.h"
#include "Simulation.h"

#include <gsl/gsl_errno.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each row of a table names a registered example, which the parameterised test creates by key,
// runs once under a home shared by the whole suite, and then judges by the files found on disk.
// The row's set-up serves twice: its bin count and lower edge are checked against the axes read
// back, and simulateTwin feeds it to a fresh simulation for the cell-by-cell comparison. Rows
// without a twin get the soundness checks alone. Two further tests with homes of their own examine
// the symmetry of example 1 and the averaging over orientations in example 6.
const double degree = M_PI / 180.0;

//! The detector, beam and approximations of a recipe run.
struct SetUp {
    // Bins on each of the two axes, so a map holds n * n cells: 100 gives 10000.
    size_t n;
    // With phi_symmetric, simulateTwin takes only max from here, for phi_f, and fixes alpha_f at 0
    // to 2 degrees; min is still compared with the lower edge of the written alpha_f axis.
    double min, max; //!< the same window on both detector axes, unless phi_symmetric
    double alpha_i;
    SimulationParameters params;
    bool phi_symmetric; //!< phi_f from -max to max instead of min to max
};

const SetUp standard = {100, 0.0, 2.0 * degree, -0.2 * degree, SimulationParameters(), false};
const SetUp lattice = {100, 0.0, 2.0 * degree, -0.2 * degree, SimulationParameters(0, 1, 1), false};

//! A map the test wrote, the directory of the recipe's own copy (empty: none), and its twin in
//! the catalogue (empty: none).
struct WrittenMap {
    // A bare file name, appended both to the case's data_dir and to recipe_dir, so the two copies
    // must share it.
    std::string file;
    std::string recipe_dir;
    std::string twin;
    // Has to match what the recipe itself uses, since the twin is simulated from it; without a
    // twin only n and min are read.
    SetUp setup;
};

struct ExampleCase {
    std::string key;
    std::string test_name;
    std::string data_dir;
    std::vector<WrittenMap> maps;
    std::string printed; //!< a text the run prints, if any
};

// Lets GoogleTest print the key of a case instead of the raw bytes of the struct; it must stay in
// the namespace of ExampleCase to be found.
std::ostream& operator<<(std::ostream& os, const ExampleCase& c)
{
    return os << c.key;
}

std::unique_ptr<OutputData<double>> simulateTwin(const std::string& name, const SetUp& s)
{
    // The cast gives null when the item is not a MultiLayer, and the exception then fails the test
    // with the name of the sample rather than at a null dereference below.
    MultiLayer* p_sample = dynamic_cast<MultiLayer*>(SampleFactory::instance().createItem(name));
    if (!p_sample)
        throw std::runtime_error(name + " is not a multilayer");
    Simulation simulation;
    if (s.phi_symmetric)
        simulation.setDetectorParameters(s.n, -s.max, s.max, s.n, 0.0, 2.0 * degree, true);
    else
        simulation.setDetectorParameters(s.n, s.min, s.max, s.n, s.min, s.max, true);
    // Only the incidence angle varies between set-ups; the other two beam values are common to all
    // twins.
    simulation.setBeamParameters(0.1, s.alpha_i, 0.0);
    simulation.m_sim_params = s.params;
    simulation.setSample(*p_sample);
    simulation.runSimulation();
    // The simulation ends with this function, so the caller is handed a clone that it owns.
    return std::unique_ptr<OutputData<double>>(simulation.getOutputDataClone());
}

class IsGISAXSExampleRunTest : public ::testing::TestWithParam<ExampleCase>
{
protected:
    // One home serves all the cases, which works because each row of the table has its own
    // data_dir and no two rows share a recipe directory.
    static void SetUpTestSuite() { s_home.reset(new ExampleHome()); }
    // Destroys the home once the last case has run instead of leaving it to the destruction of
    // statics at exit.
    static void TearDownTestSuite() { s_home.reset(); }
    static std::unique_ptr<ExampleHome> s_home;
};

std::unique_ptr<ExampleHome> IsGISAXSExampleRunTest::s_home;

TEST_P(IsGISAXSExampleRunTest, WritesSoundMapsEqualToTheirCatalogueTwins)
{
    const ExampleCase& c = GetParam();
    IFunctionalTest* p_test = FunctionalTestFactory::instance().createItem(c.key);
    ASSERT_TRUE(p_test);
    EXPECT_EQ(p_test->getName(), c.test_name);

    // GSL's error handler is the process's: no example may switch it for the later ones.
    gsl_error_handler_t* handler = gsl_set_error_handler(nullptr);
    gsl_set_error_handler(handler);
    testing::internal::CaptureStdout();
    p_test->initialise(nullptr);
    p_test->execute();
    const std::string printed = testing::internal::GetCapturedStdout();
    // Reads the handler the example left behind and in the same call restores the earlier one, so
    // a failure here does not carry over to the cases that follow.
    gsl_error_handler_t* handler_after = gsl_set_error_handler(handler);
    EXPECT_EQ(handler_after, handler) << "the example switched GSL's error handler";
    if (!c.printed.empty()) {
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    }

    for (const WrittenMap& m : c.maps) {
        SCOPED_TRACE(m.file);
        // The parts are simply joined, so the home's path has to end in a separator.
        const std::string path = s_home->path() + c.data_dir + m.file;
        std::unique_ptr<OutputData<double>> p_map(OutputDataIOFactory::getOutputData(path));
        // These three are fatal because the axes are dereferenced next; a failure also skips the
        // remaining maps of this case.
        ASSERT_EQ(p_map->getRank(), 2u);
        ASSERT_TRUE(p_map->getAxis("phi_f"));
        ASSERT_TRUE(p_map->getAxis("alpha_f"));
        EXPECT_EQ(p_map->getAxis("phi_f")->getSize(), m.setup.n);
        EXPECT_EQ(p_map->getAxis("alpha_f")->getSize(), m.setup.n);
        EXPECT_NEAR(p_map->getAxis("alpha_f")->getMin(), m.setup.min, 1e-15);

        // Physically sound: finite, never negative, something scattered.
        double maximum = 0.0;
        // Bad cells are counted, not asserted one by one, so a broken map gives a single message
        // with their number. The isfinite test is needed besides the sign test, as NaN < 0 is
        // false.
        size_t bad = 0;
        for (size_t i = 0; i < p_map->getAllocatedSize(); ++i) {
            const double v = (*p_map)[i];
            if (!std::isfinite(v) || v < 0.0)
                ++bad;
            else
                maximum = std::max(maximum, v);
        }
        EXPECT_EQ(bad, 0u) << "cells that are not finite or negative";
        // The maximum starts at 0, so a map of nothing but zeros fails here.
        EXPECT_GT(maximum, 0.0);

        if (!m.recipe_dir.empty()) {
            std::unique_ptr<OutputData<double>> p_copy(
                OutputDataIOFactory::getOutputData(s_home->path() + m.recipe_dir + m.file));
            // Both files are read back and formatted by the same routine, so the texts can be
            // compared exactly, without a tolerance.
            EXPECT_EQ(OutputDataIOFactory::formatOutputData(*p_copy),
                      OutputDataIOFactory::formatOutputData(*p_map))
                << "the recipe's own copy differs";
        }
        if (!m.twin.empty()) {
            // Building a sample may print, as that of example 15 does; the text is caught and
            // dropped to keep it out of the test log.
            testing::internal::CaptureStdout();
            std::unique_ptr<OutputData<double>> p_twin = simulateTwin(m.twin, m.setup);
            testing::internal::GetCapturedStdout();
            // Must hold before the loop, which uses one index for both maps.
            ASSERT_EQ(p_twin->getAllocatedSize(), p_map->getAllocatedSize());
            // The limit is relative to the twin: a cell of 5.0 may be off by 5e-12. The floor of
            // 1e-300 keeps two zero cells from giving 0/0; they yield 0, while a nonzero value
            // against a zero twin gives a huge ratio and fails.
            double worst = 0.0;
            for (size_t i = 0; i < p_map->getAllocatedSize(); ++i)
                worst = std::max(worst, std::fabs((*p_map)[i] - (*p_twin)[i])
                                            / std::max(1e-300, std::fabs((*p_twin)[i])));
            EXPECT_LE(worst, 1e-12) << "largest relative difference from " << m.twin;
        }
    }
}

const std::string TC = "Tests/FunctionalTests/TestCore/";

// A new example needs a row with a data_dir of its own and the set-up of its recipe. The rows
// differ where the recipes do: example 7 has a window of 1 degree and incidence angle 0, example
// 15 has 150 bins starting at 0.05 degrees.
INSTANTIATE_TEST_SUITE_P(
    Examples, IsGISAXSExampleRunTest,
    ::testing::Values(
        ExampleCase{"isgisaxs01",
                    "TestIsGISAXS1",
                    "./Examples/IsGISAXS_examples/ex-1/",
                    {{"this_2-types-of-islands-ewald.ima",
                      "",
                      "",
                      {100, 0.0, 2.0 * degree, -0.2 * degree, SimulationParameters(), true}}},
                    ""},
        ExampleCase{"isgisaxs02",
                    "TestIsGISAXS2",
                    "./Examples/IsGISAXS_examples/ex-2/",
                    {{"this_bimodal.ima", "", "IsGISAXS2_CylindersMixture", standard}},
                    ""},
        ExampleCase{
            "isgisaxs03",
            "TestIsGISAXS3",
            "./Examples/IsGISAXS_examples/ex-3/",
            {{"this_cylinder_DWBA.ima", TC + "IsGISAXS03/", "IsGISAXS3_CylinderDWBA", standard},
             {"this_cylinder_BA.ima", TC + "IsGISAXS03/", "IsGISAXS3_CylinderBA", standard},
             {"this_cylinder_BA_size.ima", TC + "IsGISAXS03/", "IsGISAXS3_CylinderBASize",
              standard}},
            ""},
        ExampleCase{"isgisaxs04",
                    "TestIsGISAXS4",
                    "./Examples/IsGISAXS_examples/ex-4/",
                    {{"this_1DDL.ima", TC + "IsGISAXS04/", "IsGISAXS4_1DDL", standard},
                     {"this_2DDLh.ima", TC + "IsGISAXS04/", "IsGISAXS4_2DDL", standard}},
                    ""},
        ExampleCase{"isgisaxs06",
                    "TestIsGISAXS6",
                    "./Examples/IsGISAXS_examples/ex-6/",
                    {{"this_lattice.ima", TC + "IsGISAXS06/", "IsGISAXS6_lattice", lattice},
                     {"this_centered.ima", TC + "IsGISAXS06/", "IsGISAXS6_centered", lattice},
                     {"this_rotated.ima", TC + "IsGISAXS06/", "IsGISAXS6_rotated", lattice},
                     {"this_variants.ima", TC + "IsGISAXS06/", "", lattice}},
                    ""},
        ExampleCase{"isgisaxs07",
                    "TestIsGISAXS7",
                    "./Examples/IsGISAXS_examples/ex-7/",
                    {{"this_morphology.ima",
                      "",
                      "IsGISAXS7_mor",
                      {100, 0.0, 1.0 * degree, 0.0, SimulationParameters(0, 3, 0), false}}},
                    ""},
        ExampleCase{
            "isgisaxs08",
            "TestIsGISAXS8",
            "./Examples/IsGISAXS_examples/ex-8/",
            {{"this_2DDL_lattice.ima", TC + "IsGISAXS08/", "IsGISAXS8_2DDL_lattice", standard},
             {"this_2DDL_lattice2.ima", TC + "IsGISAXS08/", "IsGISAXS8_2DDL_lattice2", standard}},
            ""},
        ExampleCase{
            "isgisaxs09",
            "TestIsGISAXS9",
            "./Examples/IsGISAXS_examples/ex-9/",
            {{"this_pyramid_Z0.ima", TC + "IsGISAXS09/", "IsGISAXS9_Pyramid", standard},
             {"this_pyramid_Z45.ima", TC + "IsGISAXS09/", "IsGISAXS9_RotatedPyramid", standard}},
            ""},
        ExampleCase{"isgisaxs10",
                    "TestIsGISAXS10",
                    "./Examples/IsGISAXS_examples/ex-10/",
                    {{"this_para1dcyl.ima", "", "IsGISAXS10_CylindersParacrystal1D", standard}},
                    ""},
        ExampleCase{"isgisaxs11",
                    "TestIsGISAXS11",
                    "./Examples/IsGISAXS_examples/ex-11/",
                    {{"this_core_shell_qxqy.ima", "", "IsGISAXS11_CoreShellParticle", standard}},
                    ""},
        ExampleCase{"isgisaxs14",
                    "TestIsGISAXS14",
                    "./Examples/IsGISAXS_examples/ex-14/",
                    {{"this_multilayer_sphere.ima", "", "", standard}},
                    ""},
        ExampleCase{"isgisaxs15",
                    "TestIsGISAXS15",
                    "./Examples/IsGISAXS_examples/ex-15/",
                    {{"this_SSCA.ima",
                      "",
                      "IsGISAXS15_SSCA",
                      {150, 0.05 * degree, 1.5 * degree, -0.2 * degree,
                       SimulationParameters(0, 2, 0), false}}},
                    "Number of replacements: 30"}));

// The map of example 1 spans phi_f from -1 to +1 degree: cylinders and prisms without
// interference scatter the same to both sides. The prism's amplitude is mirrored into its complex
// conjugate, so the two sides agree to rounding; at alpha_f = 0 the exit wave and its reflection
// cancel and the map holds rounding noise, measured against the map's peak.
TEST(IsGISAXSExampleMapTest, ExampleOneIsSymmetricInPhi)
{
    // Has to exist before the example runs, because the map is read back from under its path.
    ExampleHome home;
    FunctionalTestFactory::instance().createItem("isgisaxs01")->execute();
    std::unique_ptr<OutputData<double>> p_map(OutputDataIOFactory::getOutputData(
        home.path() + "./Examples/IsGISAXS_examples/ex-1/this_2-types-of-islands-ewald.ima"));
    const IAxis* p_phi = p_map->getAxis("phi_f");
    // Pinning both ends justifies the index mirror below: bin 0 is at -1 degree and bin 99 at +1,
    // so the partner of iphi is 99 - iphi. With an even number of bins none lies at 0, and 50
    // pairs cover the map.
    ASSERT_NEAR((*p_phi)[0], -1.0 * degree, 1e-15);
    ASSERT_NEAR((*p_phi)[99], 1.0 * degree, 1e-15);
    // The peak is needed first, as it sets the floor of the divisor in the next loop.
    double peak = 0.0;
    for (size_t i = 0; i < p_map->getAllocatedSize(); ++i)
        peak = std::max(peak, (*p_map)[i]);
    double worst = 0.0;
    for (size_t iphi = 0; iphi < 50; ++iphi)
        for (size_t ialpha = 0; ialpha < 100; ++ialpha) {
            // phi_f is the slow index: cell = iphi * 100 + ialpha.
            const double left = (*p_map)[iphi * 100 + ialpha];
            const double right = (*p_map)[(99 - iphi) * 100 + ialpha];
            // With a peak of 1e10 the floor is 1e-10, so noise of 1e-20 against 3e-20 counts as
            // 2e-10 and passes, although the two differ threefold.
            worst = std::max(worst, std::fabs(left - right) / std::max(1e-20 * peak, right));
        }
    EXPECT_LE(worst, 1e-9);
}

// The variants of example 6: the written (and kept) map is the weighted sum of the lattice at 0,
// 120 and 240 degrees, with the equal weights of the uniform distribution.
TEST(IsGISAXSExampleMapTest, LatticeVariantsAreTheWeightedSumOfThreeOrientations)
{
    ExampleHome home;
    FunctionalTests::IsGISAXS06 recipe;
    recipe.runvariants();
    ASSERT_TRUE(recipe.m_result);
    // The builder keeps the rotation of the last variant, which shows that the run got as far as
    // 240 degrees.
    EXPECT_DOUBLE_EQ(recipe.m_builder.m_lattice_rotation, 240.0 * degree);

    std::unique_ptr<OutputData<double>> p_sum;
    for (double angle : {0.0, 120.0 * degree, 240.0 * degree}) {
        // Set before buildSample, so that the sample is built with this orientation.
        recipe.m_builder.m_lattice_rotation = angle;
        std::unique_ptr<ISample> p_sample(recipe.m_builder.buildSample());
        Simulation simulation;
        simulation.setDetectorParameters(100, 0.0, 2.0 * degree, 100, 0.0, 2.0 * degree, true);
        simulation.setBeamParameters(0.1, -0.2 * degree, 0.0);
        simulation.m_sim_params = SimulationParameters(0, 1, 1);
        simulation.setSample(*p_sample);
        simulation.runSimulation();
        // The first clone only lends its shape and is zeroed, so all three maps are added alike.
        if (!p_sum) {
            p_sum.reset(simulation.getOutputDataClone());
            p_sum->setAll(0.0);
        }
        std::unique_ptr<OutputData<double>> p_map(simulation.getOutputDataClone());
        // Equal weights: cells of 3, 6 and 9 add up as 1 + 2 + 3 = 6.
        p_map->scaleAll(1.0 / 3.0);
        *p_sum += *p_map;
    }
    const OutputData<double>& sum = *p_sum;
    ASSERT_EQ(sum.getAllocatedSize(), recipe.m_result->getAllocatedSize());
    // This comparison must come before runlattice below, which replaces m_result. The tolerance
    // scales with the cell, so where the sum is 0 the written map must be exactly 0.
    for (size_t i = 0; i < sum.getAllocatedSize(); ++i)
        ASSERT_NEAR((*recipe.m_result)[i], sum[i], 1e-12 * sum[i]) << "cell " << i;

    // The orientations differ: the average is not the plain lattice.
    recipe.runlattice();
    // One cell that deviates by more than a tenth is enough: 3 against an average of 6 gives 0.5.
    // Without this, the sum above would also match if the rotation had no effect.
    double largest = 0.0;
    for (size_t i = 0; i < sum.getAllocatedSize(); ++i)
        largest = std::max(largest, std::fabs((*recipe.m_result)[i] - sum[i]) / sum[i]);
    EXPECT_GT(largest, 0.1);
}

} // namespace
