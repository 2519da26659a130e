// The comparison path of the IsGISAXS example tests and recipes, on small maps the tests write
// themselves into a temporary home: which files finalise() reads in which order, the canvases it
// registers, a missing reference, maps of different shapes, and the pass/fail comparison of the
// recipes' analyseResults().
#include "ExampleHome.h"

#include "DrawHelper.h"
#include "Exceptions.h"
#include "FunctionalTestFactory.h"
#include "IsGISAXS011.h"
#include "IsGISAXS03.h"
#include "IsGISAXS06.h"
#include "IsGISAXSRecipe.h"
#include "Mask.h"
#include "Numeric.h"
#include "OutputDataIOFactory.h"

#include "TCanvas.h"
#include "TH2D.h"
#include "TList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using FunctionalTests::Recipe::compareInPlace;
using FunctionalTests::Recipe::relativeDifference;

//! One comparison canvas of a test's finalise(): the files and the canvas.
struct Comparison {
    // File names are relative to the example's directory. The reference is written with the plain
    // base value and must turn up in the right-hand role, on pad 2 under the title "isgi".
    std::string reference_file;
    std::string result_file;
    // The canvas name is what finalise() may print; the title is a separate text that equals the
    // name in some examples and differs in others, so both are checked.
    std::string canvas_name;
    std::string canvas_title;
};

// One row of the finalise() table. The order of its comparisons is part of the expectation,
// because entry i is matched with the i-th canvas registered by the call.
struct FinaliseCase {
    std::string key;
    // Number handed to exampleDir() to find the directory that the test fills.
    int example;
    std::vector<Comparison> comparisons;
    // True if finalise() must print each canvas name on a line of its own; false means that it
    // must print nothing at all.
    bool prints_canvas_names;
};

// Found by gtest when it prints a parameter, so that a failing case shows its key instead of a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& os, const FinaliseCase& c)
{
    return os << c.key;
}

// Walks the pad's list in drawing order and returns the first object that is a T or derives from
// it, or null if there is none. The pad itself must not be null. The object stays in the pad's
// list, so the caller must not delete it.
template <class T> T* findPrimitive(TVirtualPad* pad)
{
    TList* primitives = pad->GetListOfPrimitives();
    for (Int_t i = 0; i < primitives->GetSize(); ++i)
        if (T* found = dynamic_cast<T*>(primitives->At(i)))
            return found;
    return nullptr;
}

// The DrawHelper instance outlives a single test, so canvases of earlier tests in the same process
// are still counted. Tests therefore take this number before finalise() and look only at what was
// added after it.
size_t registeredCanvases()
{
    return DrawHelper::instance().getRegisteredCanvases().size();
}

// Holds no state of its own: the home, the files and the expected values are local to the test
// body, which lets the table rows run in any order.
class IsGISAXSFinaliseTest : public ::testing::TestWithParam<FinaliseCase>
{
};

// finalise() draws the files the data directory holds (result against reference) on one
// registered canvas per comparison, in the order of the test's table.
TEST_P(IsGISAXSFinaliseTest, DrawsEachResultFileAgainstItsReference)
{
    const FinaliseCase& c = GetParam();
    ExampleHome home;
    const std::string dir = home.exampleDir(c.example);
    // writeSmallMap() takes paths relative to the home, while exampleDir() gives a full path, so
    // the leading home path is cut off. This relies on the directory starting with exactly that
    // text.
    const std::string rel = dir.substr(home.path().size());
    // Gives every file its own level: the references get 10, 110, 210 and so on, their results
    // 1010, 1110, 1210. With at most four comparisons in a case no two files share a value, so a
    // swapped pair or a wrong order shows in the bin contents.
    double base = 10.0;
    for (const Comparison& comparison : c.comparisons) {
        home.writeSmallMap(rel + comparison.reference_file, 3, 2, base);
        home.writeSmallMap(rel + comparison.result_file, 3, 2, base + 1000.0);
        base += 100.0;
    }

    IFunctionalTest* p_test = FunctionalTestFactory::instance().createItem(c.key);
    // Must be read before finalise(), because it is the index of the first canvas that the call
    // adds.
    const size_t before = registeredCanvases();
    testing::internal::CaptureStdout();
    p_test->finalise();
    // The capture ends before the first assertion. A fatal assertion returns from the test at once
    // and would otherwise leave stdout redirected for the tests that follow.
    const std::string printed = testing::internal::GetCapturedStdout();

    const std::vector<TCanvas*>& canvases = DrawHelper::instance().getRegisteredCanvases();
    // Fatal, because the loop below indexes the list up to before + i and would run past its end
    // if a canvas were missing.
    ASSERT_EQ(canvases.size(), before + c.comparisons.size());
    std::string expected_print;
    // Restarted so that the checks run through the same sequence of values as the loop that wrote
    // the files.
    base = 10.0;
    for (size_t i = 0; i < c.comparisons.size(); ++i) {
        const Comparison& comparison = c.comparisons[i];
        TCanvas* canvas = canvases[before + i];
        EXPECT_EQ(std::string(canvas->GetName()), comparison.canvas_name);
        EXPECT_EQ(std::string(canvas->GetTitle()), comparison.canvas_title);
        // Pad 1 shows the program's result and pad 2 the reference. In the table and in the struct
        // the order is the other way round, with the reference first.
        TH2D* p_this = findPrimitive<TH2D>(canvas->GetPad(1));
        TH2D* p_isgi = findPrimitive<TH2D>(canvas->GetPad(2));
        // Fatal, since both histograms are dereferenced next; the canvas name tells which
        // comparison lacks one.
        ASSERT_TRUE(p_this && p_isgi) << comparison.canvas_name;
        EXPECT_STREQ(p_this->GetTitle(), "this");
        EXPECT_STREQ(p_isgi->GetTitle(), "isgi");
        // Cell 0 lies in bin (1, 1): the result was written with base + 1000.
        EXPECT_DOUBLE_EQ(p_this->GetBinContent(1, 1), base + 1000.0);
        // For the second comparison of a case this is 110 against a result of 1110.
        EXPECT_DOUBLE_EQ(p_isgi->GetBinContent(1, 1), base);
        base += 100.0;
        expected_print += comparison.canvas_name + "\n";
    }
    // A case that prints no names is compared with an empty string, so any stray output of
    // finalise() fails it too.
    EXPECT_EQ(printed, c.prints_canvas_names ? expected_print : std::string());
}

// Within each inner brace the order is reference, result, canvas name, canvas title. The
// references of examples 14 and 15 are plain ".ima" files, those of the other examples are
// gzipped. Only isgisaxs09 prints its canvas names.
INSTANTIATE_TEST_SUITE_P(
    Tests, IsGISAXSFinaliseTest,
    ::testing::Values(
        FinaliseCase{"isgisaxs01",
                     1,
                     {{"isgi_2-types-of-islands-ewald.ima.gz", "this_2-types-of-islands-ewald.ima",
                       "TestIsGISAXS1_c1", "Two particles mean DWBA Formfactor"}},
                     false},
        FinaliseCase{"isgisaxs02",
                     2,
                     {{"isgi_bimodal.ima.gz", "this_bimodal.ima", "TestIsGISAXS2_c1",
                       "Mixture of cylindrical particles with different size distribution"}},
                     false},
        FinaliseCase{"isgisaxs03",
                     3,
                     {{"isgi_cylinder_BA.ima.gz", "this_cylinder_BA.ima", "Cylinder BA Formfactor",
                       "Cylinder BA Formfactor"},
                      {"isgi_cylinder_BA_size.ima.gz", "this_cylinder_BA_size.ima",
                       "Cylinder BA Formfactor with size distribution",
                       "Cylinder BA Formfactor with size distribution"},
                      {"isgi_cylinder_DWBA.ima.gz", "this_cylinder_DWBA.ima",
                       "Cylinder DWBA Formfactor", "Cylinder DWBA Formfactor"}},
                     false},
        FinaliseCase{"isgisaxs04",
                     4,
                     {{"isgi_1DDL.ima.gz", "this_1DDL.ima", "Cylinder 1DDL", "Cylinder 1DDL"},
                      {"isgi_2DDLh.ima.gz", "this_2DDLh.ima", "Cylinder 2DDL", "Cylinder 2DDL"}},
                     false},
        FinaliseCase{"isgisaxs06",
                     6,
                     {{"isgi_lattice.ima.gz", "this_lattice.ima", "Cylinder 2D lattice",
                       "Cylinder 2D lattice"},
                      {"isgi_centered.ima.gz", "this_centered.ima", "Cylinder 2D lattice centered",
                       "Cylinder 2D lattice centered"},
                      {"isgi_rotated.ima.gz", "this_rotated.ima", "Cylinder 2D lattice rotated",
                       "Cylinder 2D lattice rotated"},
                      {"isgi_variants.ima.gz", "this_variants.ima", "Cylinder 2D lattice variants",
                       "Cylinder 2D lattice variants"}},
                     false},
        FinaliseCase{
            "isgisaxs07",
            7,
            {{"isgi_morphology.ima.gz", "this_morphology.ima", "TestIsGISAXS7_c1", "Morphology"}},
            false},
        FinaliseCase{"isgisaxs08",
                     8,
                     {{"isgi_2DDL_lattice.ima.gz", "this_2DDL_lattice.ima", "Cylinder 2DDL lattice",
                       "Cylinder 2DDL lattice"},
                      {"isgi_2DDL_lattice2.ima.gz", "this_2DDL_lattice2.ima",
                       "Cylinder 2DDL lattice with isotropic pdfs",
                       "Cylinder 2DDL lattice with isotropic pdfs"}},
                     false},
        FinaliseCase{"isgisaxs09",
                     9,
                     {{"isgi_pyramid_Z0.ima.gz", "this_pyramid_Z0.ima", "TestIsGISAXS9_c1",
                       "Pyramid DWBA formfactor"},
                      {"isgi_pyramid_Z45.ima.gz", "this_pyramid_Z45.ima", "TestIsGISAXS9_c2",
                       "Rotated pyramid DWBA formfactor"}},
                     true},
        FinaliseCase{"isgisaxs10",
                     10,
                     {{"isgi_para1dcyl.ima.gz", "this_para1dcyl.ima", "TestIsGISAXS10_c1",
                       "1D paracrystal cylinder islands"}},
                     false},
        FinaliseCase{"isgisaxs11",
                     11,
                     {{"isgi_core_shell_qxqy.ima.gz", "this_core_shell_qxqy.ima",
                       "TestIsGISAXS11_c1", "Core shell parallelepiped islands"}},
                     false},
        FinaliseCase{"isgisaxs14",
                     14,
                     {{"test_this_fullsphere.ima", "this_multilayer_sphere.ima",
                       "TestIsGISAXS14_c1", "Multilayered sphere on graded interface"}},
                     false},
        FinaliseCase{"isgisaxs15",
                     15,
                     {{"isgi_SSCA.ima", "this_SSCA.ima", "TestIsGISAXS15_c1", "SSCA Cylinders"}},
                     false}));

// How one comparison of isgisaxs03 is damaged: the files of the other two are good.
enum class Damage { MissingReference, GarbledReference, MissingResult, OtherGrid };

// One run of isgisaxs03 with some of its three comparisons damaged. A comparison that the list
// does not mention gets two good, equal maps.
struct DamageCase {
    const char* what;
    std::vector<std::pair<size_t, Damage>> damaged; //!< comparison index and its damage
    std::string reason;                               //!< a text the message gives for each
};

// Lets gtest name the case by its label in a failure report.
std::ostream& operator<<(std::ostream& os, const DamageCase& c)
{
    return os << c.what;
}

class IsGISAXSDamagedComparisonTest : public ::testing::TestWithParam<DamageCase>
{
};

// A damaged or missing file stops only its own comparison: the others are drawn, and finalise()
// then fails with a message that names each failed comparison with both of its full paths.
TEST_P(IsGISAXSDamagedComparisonTest, OtherComparisonsAreDrawnAndEachFailureNamesBothFiles)
{
    const DamageCase& c = GetParam();
    ExampleHome home;
    // The leading "./" matters: the expected message is built from home.path() + rel, so the path
    // must be spelled the way finalise() puts it together.
    const std::string rel = "./Examples/IsGISAXS_examples/ex-3/";
    // Stems and canvas names are parallel lists in the order in which finalise() draws. The index
    // in DamageCase::damaged refers to both.
    const std::vector<std::string> stems = {"cylinder_BA", "cylinder_BA_size", "cylinder_DWBA"};
    const std::vector<std::string> canvases = {"Cylinder BA Formfactor",
                                               "Cylinder BA Formfactor with size distribution",
                                               "Cylinder DWBA Formfactor"};
    std::vector<bool> failed(stems.size(), false);
    for (size_t i = 0; i < stems.size(); ++i) {
        const std::string reference = rel + "isgi_" + stems[i] + ".ima.gz";
        const std::string result = rel + "this_" + stems[i] + ".ima";
        // The starting value has no meaning by itself. Every use below looks at damaged first, so
        // an untouched comparison is not taken for one with another grid.
        Damage damage = Damage::OtherGrid;
        bool damaged = false;
        for (const auto& d : c.damaged)
            if (d.first == i) {
                damaged = true;
                damage = d.second;
            }
        failed[i] = damaged;
        // A garbled reference is also written here as a good map and overwritten further down, so
        // that the file exists under the right name and only its content is bad.
        if (!damaged || damage != Damage::MissingReference)
            home.writeSmallMap(reference, 3, 2, 1.0);
        // The first number is the count of phi_f points. With OtherGrid the result gets 2 x 2
        // cells against the reference's 3 x 2, which gives the text "has 2 points in the map but 3
        // in the reference".
        if (!damaged || damage != Damage::MissingResult)
            home.writeSmallMap(result, damaged && damage == Damage::OtherGrid ? 2 : 3, 2, 1.0);
        // Truncation removes the good map completely. What remains under the ".ima.gz" name is a
        // line of plain text that is not gzip data.
        if (damaged && damage == Damage::GarbledReference)
            std::ofstream(home.path() + reference, std::ios::trunc) << "not a map\n";
    }

    IFunctionalTest* p_test = FunctionalTestFactory::instance().createItem("isgisaxs03");
    const size_t before = registeredCanvases();
    std::string message;
    // Just this exception type is expected. Any other one leaves the test body and is reported by
    // gtest as a failure, while a call that returns normally leaves the message empty.
    try {
        p_test->finalise();
    } catch (const Exceptions::RuntimeErrorException& ex) {
        message = ex.what();
    }
    ASSERT_FALSE(message.empty()) << "a damaged comparison must fail finalise()";

    std::vector<std::string> drawn;
    const std::vector<TCanvas*>& registered = DrawHelper::instance().getRegisteredCanvases();
    // Skips the canvases that were registered before this call.
    for (size_t i = before; i < registered.size(); ++i)
        drawn.push_back(registered[i]->GetName());
    std::vector<std::string> expected_drawn;
    for (size_t i = 0; i < stems.size(); ++i) {
        // The whole beginning of the entry is searched for as one string, so that the canvas name,
        // the result path and the reference path must belong to the same comparison and stand in
        // this order.
        const std::string named = "the comparison '" + canvases[i] + "' of the result "
                                  + home.path() + rel + "this_" + stems[i] + ".ima"
                                  + " with the reference " + home.path() + rel + "isgi_"
                                  + stems[i] + ".ima.gz is not drawn: ";
        if (failed[i])
            EXPECT_NE(message.find(named), std::string::npos) << message;
        else {
            // The closing quote is needed because "Cylinder BA Formfactor" is also the start of
            // "Cylinder BA Formfactor with size distribution". If comparison 1 fails, its entry
            // contains the name of comparison 0, but not that name followed by a quote.
            EXPECT_EQ(message.find(canvases[i] + "'"), std::string::npos) << message;
            expected_drawn.push_back(canvases[i]);
        }
    }
    // Comparing whole vectors checks three things at once: each good comparison is drawn, no
    // failed one leaves a canvas behind, and the order is kept.
    EXPECT_EQ(drawn, expected_drawn);
    // For "first_and_last" this looks for "2 of 3 comparisons failed".
    EXPECT_NE(message.find(std::to_string(c.damaged.size()) + " of 3 comparisons failed"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
}

// The damage sits at the first, the middle and the last position, and once at both ends, so that
// work before as well as after a failure is covered. The last column is a piece of the underlying
// error, such as the name of the unreadable file.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsGISAXSDamagedComparisonTest,
    ::testing::Values(
        DamageCase{"missing_reference", {{1, Damage::MissingReference}}, "isgi_cylinder_BA_size"},
        DamageCase{"garbled_reference", {{0, Damage::GarbledReference}}, "isgi_cylinder_BA.ima"},
        DamageCase{"missing_result", {{2, Damage::MissingResult}}, "this_cylinder_DWBA.ima"},
        DamageCase{"other_grid",
                   {{1, Damage::OtherGrid}},
                   "axis 'phi_f' has 2 points in the map but 3 in the reference"},
        DamageCase{"first_and_last",
                   {{0, Damage::MissingReference}, {2, Damage::OtherGrid}},
                   "axis 'phi_f' has 2 points"}));

// Maps of different shapes: the comparison names both files and the axis that differs, and draws
// no page.
TEST(IsGISAXSComparisonFailureTest, ShapeMismatchIsNamedAndDrawsNoPage)
{
    ExampleHome home;
    const std::string rel = "./Examples/IsGISAXS_examples/ex-10/";
    // The reference has 2 phi_f points and the result 3, the reverse of the "other_grid" case
    // above, so a message with the two counts swapped is noticed.
    home.writeSmallMap(rel + "isgi_para1dcyl.ima.gz", 2, 2, 1.0);
    home.writeSmallMap(rel + "this_para1dcyl.ima", 3, 2, 1.0);
    IFunctionalTest* p_test = FunctionalTestFactory::instance().createItem("isgisaxs10");
    const size_t before = registeredCanvases();
    try {
        p_test->finalise();
        // FAIL() returns from the test instead of throwing, so the handler below does not see it.
        FAIL() << "maps of different shapes must fail";
    } catch (const Exceptions::RuntimeErrorException& ex) {
        const std::string message = ex.what();
        EXPECT_NE(message.find("axis 'phi_f' has 3 points in the map but 2 in the reference"),
                  std::string::npos)
            << message;
        // The entry has the same form for an example with a single comparison, with both full
        // paths.
        EXPECT_NE(message.find("the comparison 'TestIsGISAXS10_c1' of the result " + home.path()
                               + rel + "this_para1dcyl.ima with the reference " + home.path()
                               + rel + "isgi_para1dcyl.ima.gz is not drawn: "),
                  std::string::npos)
            << message;
    }
    // The count must be unchanged: the shapes have to be compared before a canvas is registered.
    EXPECT_EQ(registeredCanvases(), before);
}

// ------------------------------------------------------------------------------------------------
// The pass/fail comparison of the recipes
// ------------------------------------------------------------------------------------------------

struct DifferenceCase {
    const char* what;
    std::vector<double> result;
    std::vector<double> reference;
    bool passes;
};

std::ostream& operator<<(std::ostream& os, const DifferenceCase& c)
{
    return os << c.what;
}

// Builds a one-dimensional map with one cell per value and hands its ownership to the caller. The
// axis runs from 0 to 1 whatever the values are, so two rows of equal length also have equal axes.
std::unique_ptr<OutputData<double>> rowMap(const std::vector<double>& values)
{
    std::unique_ptr<OutputData<double>> p_map(new OutputData<double>);
    p_map->addAxis("phi_f", values.size(), 0.0, 1.0);
    for (size_t i = 0; i < values.size(); ++i)
        (*p_map)[i] = values[i];
    return p_map;
}

class RecipeDifferenceTest : public ::testing::TestWithParam<DifferenceCase>
{
};

// The measure is the mean over all cells of |result - reference| / reference, and the limit is
// 1e-10. For 1e10 + 2 against 1e10 it is 2e-10 and the case fails.
TEST_P(RecipeDifferenceTest, PassesAtMostOneTenthOfANanoOnAverage)
{
    const DifferenceCase& c = GetParam();
    std::unique_ptr<OutputData<double>> p_result = rowMap(c.result);
    std::unique_ptr<OutputData<double>> p_reference = rowMap(c.reference);
    // Both maps are made anew for each case because the comparison overwrites the result map.
    EXPECT_EQ(compareInPlace(*p_result, *p_reference), c.passes);
}

const double nan = std::numeric_limits<double>::quiet_NaN();

// The zero, NaN and infinite cases have one bad cell beside a perfect one, so a good neighbour
// must not hide it. NaN needs care in any change of the limit check: each ordered comparison with
// NaN is false, so a test for "greater than the limit" would let it pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeDifferenceTest,
    ::testing::Values(DifferenceCase{"equal", {1.0, 2.0, 3.0}, {1.0, 2.0, 3.0}, true},
                      // 1 / 1e10 is the double nearest to 1e-10: the limit itself passes.
                      DifferenceCase{"exactly_the_limit", {1e10 + 1.0}, {1e10}, true},
                      DifferenceCase{"twice_the_limit", {1e10 + 2.0}, {1e10}, false},
                      DifferenceCase{"both_zero", {0.0, 5.0}, {0.0, 5.0}, true},
                      DifferenceCase{"zero_reference", {1.0, 5.0}, {0.0, 5.0}, false},
                      DifferenceCase{"not_a_number", {nan, 5.0}, {1.0, 5.0}, false},
                      DifferenceCase{"infinite", {INFINITY, 5.0}, {1.0, 5.0}, false}));

// The plain tests can share the suite name with the parameterised ones, since gtest registers the
// latter under the prefix "Cases/".
TEST(RecipeDifferenceTest, ZeroReferenceCellWeighsOneOverEpsilon)
{
    std::unique_ptr<OutputData<double>> p_result = rowMap({1.0, 0.0});
    std::unique_ptr<OutputData<double>> p_reference = rowMap({0.0, 0.0});
    // Cell 0 gives |1 - 0| / epsilon, as epsilon stands in for the zero reference. Cell 1 has zero
    // on both sides and gives 0. The sum is then divided by the 2 cells.
    EXPECT_DOUBLE_EQ(relativeDifference(*p_result, *p_reference),
                     1.0 / Numeric::double_epsilon / 2.0);
    // The comparison works in place: the result holds the relative differences.
    EXPECT_DOUBLE_EQ((*p_result)[1], 0.0);
}

TEST(RecipeDifferenceTest, MaskedSumIsDividedByAllCells)
{
    std::unique_ptr<OutputData<double>> p_result = rowMap({2.0, 2.0, 2.0, 2.0});
    std::unique_ptr<OutputData<double>> p_reference = rowMap({1.0, 1.0, 1.0, 1.0});
    // Lets through cells 0 and 1 only.
    const MaskCoordinates first_two(std::vector<int>{4}, std::vector<int>{0}, std::vector<int>{1});
    // The mask is set on the result alone; the reference stays unmasked.
    p_result->setMask(first_two);
    // Cells 0 and 1 each contribute |2 - 1| / 1 = 1. The sum 2 is divided by all 4 cells and gives
    // 0.5, where a mean over the unmasked cells would give 1.
    EXPECT_DOUBLE_EQ(relativeDifference(*p_result, *p_reference), 2.0 / 4.0);
}

// The list form reads the result files from the recipe directory; one failing row fails the
// closing line.
TEST(RecipeAnalyseResultsTest, ListFormComparesTheFilesOfTheRecipeDirectory)
{
    ExampleHome home;
    const std::string rel = "Tests/FunctionalTests/TestCore/IsGISAXS03/";
    // Each row holds the reference name first and the result name second. The references follow
    // the recipe's own naming, the results that of the example.
    const char* rows[3][2] = {{"isgisaxs03_reference_BA.ima.gz", "this_cylinder_BA.ima"},
                              {"isgisaxs03_reference_BA_size.ima.gz", "this_cylinder_BA_size.ima"},
                              {"isgisaxs03_reference_DWBA.ima.gz", "this_cylinder_DWBA.ima"}};
    for (auto& row : rows) {
        home.writeSmallMap(rel + row[0], 3, 2, 5.0);
        home.writeSmallMap(rel + row[1], 3, 2, 5.0);
    }
    // Created after the home, because its directory is expected to lie inside that home.
    FunctionalTests::IsGISAXS03 recipe;
    EXPECT_EQ(recipe.m_recipe_dir, home.path() + rel);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(recipe.analyseResults());
    // The list form prints the closing line alone, without a line for each file.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "IsGISAXS03 Cylinder formfactor in BA and DWBA [OK]\n");

    // Replaces the result of the last row. Its cell 0 is now off by |6 - 5| / 5 = 0.2, far above
    // the limit, while the two rows before it still match.
    home.writeSmallMap(rel + "this_cylinder_DWBA.ima", 3, 2, 6.0);
    testing::internal::CaptureStdout();
    // The same recipe object is used again, so this also shows that the files are read anew on
    // each call.
    EXPECT_FALSE(recipe.analyseResults());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "IsGISAXS03 Cylinder formfactor in BA and DWBA [FAILED]\n");
}

// The row report of recipe 6: after a failing first row every row reads "[FAILED]".
TEST(RecipeAnalyseResultsTest, RowReportKeepsFailedAfterTheFirstFailingRow)
{
    ExampleHome home;
    const std::string rel = "Tests/FunctionalTests/TestCore/IsGISAXS06/";
    // Only "lattice", the first row, differs from its reference. The other three pairs are equal,
    // so their "[FAILED]" can come only from the status carried over from row one.
    for (const char* stem : {"lattice", "centered", "rotated", "variants"}) {
        home.writeSmallMap(rel + "isgisaxs06_reference_" + stem + ".ima.gz", 2, 2, 1.0);
        home.writeSmallMap(rel + "this_" + stem + ".ima", 2, 2,
                           std::string(stem) == "lattice" ? 2.0 : 1.0);
    }
    FunctionalTests::IsGISAXS06 recipe;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(recipe.analyseResults());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Cylinder 2D lattice [FAILED]\n"
              "Cylinder 2D lattice centered [FAILED]\n"
              "Cylinder 2D lattice rotated [FAILED]\n"
              "Cylinder 2D lattice variants [FAILED]\n"
              "IsGISAXS06 2D lattice with different disorder [FAILED]\n");
}

// A row whose reference cannot be read fails without stopping the rows after it; the error, naming
// both files, comes after the closing line.
TEST(RecipeAnalyseResultsTest, UnreadableRowFailsAndTheOtherRowsAreStillCompared)
{
    ExampleHome home;
    const std::string rel = "Tests/FunctionalTests/TestCore/IsGISAXS06/";
    for (const char* stem : {"lattice", "centered", "rotated", "variants"}) {
        // "centered" gets a result but no reference. The other rows have both files, with equal
        // values.
        if (std::string(stem) != "centered")
            home.writeSmallMap(rel + "isgisaxs06_reference_" + stem + ".ima.gz", 2, 2, 1.0);
        home.writeSmallMap(rel + "this_" + stem + ".ima", 2, 2, 1.0);
    }
    FunctionalTests::IsGISAXS06 recipe;
    testing::internal::CaptureStdout();
    std::string message;
    // The return value is of no use here, as the call is expected to end with an exception. If it
    // returned, the message would stay empty and the search at the end would fail.
    try {
        recipe.analyseResults();
    } catch (const Exceptions::RuntimeErrorException& ex) {
        message = ex.what();
    }
    // The output is complete although the call threw, which shows that the error is held back
    // until the closing line is printed. "lattice" was compared before the failure and keeps its
    // "[OK]"; the two rows after it match but take over the failed status.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Cylinder 2D lattice [OK]\n"
              "Cylinder 2D lattice centered [FAILED]\n"
              "Cylinder 2D lattice rotated [FAILED]\n"
              "Cylinder 2D lattice variants [FAILED]\n"
              "IsGISAXS06 2D lattice with different disorder [FAILED]\n");
    const std::string dir = home.path() + rel;
    // The count, the line break and the indent of two spaces are part of the expected text.
    EXPECT_NE(message.find("1 of 4 comparisons failed, the others are compared:\n  the "
                           "comparison of the result "
                           + dir + "this_centered.ima with the reference " + dir
                           + "isgisaxs06_reference_centered.ima.gz failed: "),
              std::string::npos)
        << message;
}

// The single form against the reference in the recipe's directory; it needs a result.
TEST(RecipeAnalyseResultsTest, SingleFormNeedsARunAndComparesInPlace)
{
    ExampleHome home;
    FunctionalTests::IsGISAXS011 recipe;
    // Before run() there is no result to compare, and this is reported by an exception of its own
    // rather than as a failed comparison.
    EXPECT_THROW(recipe.analyseResults(), Exceptions::NullPointerException);

    recipe.run();
    // Fatal, because the result is dereferenced below.
    ASSERT_TRUE(recipe.m_result);
    const std::string reference_path =
        home.path() + "Tests/FunctionalTests/TestCore/IsGISAXS011/isgisaxs011_reference.ima.gz";
    // The recipe's own result serves as the reference. The loop further down expects differences
    // of exactly 0.0, so each value must survive writing and reading unchanged.
    OutputDataIOFactory::writeOutputData(*recipe.m_result, reference_path);
    testing::internal::CaptureStdout();
    // This form returns a number, with 1 for a pass.
    EXPECT_EQ(recipe.analyseResults(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "IsGISAXS011 Core shell nanoparticles [OK]\n");
    // Afterwards the result holds the relative differences.
    for (size_t i = 0; i < recipe.m_result->getAllocatedSize(); ++i)
        ASSERT_EQ((*recipe.m_result)[i], 0.0);

    // A reference of another shape fails before anything is printed.
    OutputDataIOFactory::writeOutputData(*ExampleHome::smallMap(2, 2, 1.0), reference_path);
    testing::internal::CaptureStdout();
    // The result has already been replaced by differences here, which does not matter: the 2 x 2
    // reference is refused for its shape before values count.
    EXPECT_THROW(recipe.analyseResults(), Exceptions::RuntimeErrorException);
    // An empty capture shows that no "[OK]" or "[FAILED]" line comes before the exception.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace
