// Runs of the program naming IsGISAXS example tests, on a temporary home: without the reference
// maps (installation data that is not shipped) each comparison fails naming the missing file,
// the maps are written all the same and the run goes on; with reference maps the report holds
// one page per comparison.
#include "AppRun.h"

#include "OutputDataIOFactory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

void makeDirectories(const std::string& path)
{
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1))
        mkdir(path.substr(0, pos).c_str(), 0755);
}

class IsGISAXSExampleProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_ex3 = home() + "./Examples/IsGISAXS_examples/ex-3/";
        m_ex9 = home() + "./Examples/IsGISAXS_examples/ex-9/";
        m_recipe3 = home() + "Tests/FunctionalTests/TestCore/IsGISAXS03/";
        m_recipe9 = home() + "Tests/FunctionalTests/TestCore/IsGISAXS09/";
        for (const std::string* dir : {&m_ex3, &m_ex9, &m_recipe3, &m_recipe9})
            makeDirectories(*dir);
    }

    std::string home() const { return m_home.path() + "/"; }

    AppRun::Result runApp(const std::vector<std::string>& arguments)
    {
        return AppRun::run(KORVANE_APP_BINARY, arguments, m_work.path(), home());
    }

    AppRun::TemporaryDirectory m_home;
    AppRun::TemporaryDirectory m_work;
    std::string m_ex3, m_ex9, m_recipe3, m_recipe9;
};

const char* const ex3_results[] = {"this_cylinder_DWBA.ima", "this_cylinder_BA.ima",
                                   "this_cylinder_BA_size.ima"};
const char* const ex9_results[] = {"this_pyramid_Z0.ima", "this_pyramid_Z45.ima"};

TEST_F(IsGISAXSExampleProcessTest, MissingReferencesFailTheirTestsAndTheRunGoesOn)
{
    const AppRun::Result result = runApp({"isgisaxs09", "isgisaxs03", "batch", "report"});
    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_NE(result.status, 0);
    // Each failure names the test and the full path of the reference it could not read.
    EXPECT_NE(result.err.find("'isgisaxs03'"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(m_ex3 + "isgi_cylinder_BA.ima.gz"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("'isgisaxs09'"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(m_ex9 + "isgi_pyramid_Z0.ima.gz"), std::string::npos) << result.err;
    // Both tests ran (in name order) and wrote all their maps, and so did their recipes.
    EXPECT_LT(result.out.find("isgisaxs03"), result.out.find("isgisaxs09")) << result.out;
    for (const char* file : ex3_results) {
        EXPECT_TRUE(exists(m_ex3 + file)) << file;
        EXPECT_TRUE(exists(m_recipe3 + file)) << file;
    }
    for (const char* file : ex9_results) {
        EXPECT_TRUE(exists(m_ex9 + file)) << file;
        EXPECT_TRUE(exists(m_recipe9 + file)) << file;
    }
}

TEST_F(IsGISAXSExampleProcessTest, WithReferencesTheReportHoldsOnePagePerComparison)
{
    // Stand-in references: maps of the right shape, so that the comparisons can be drawn.
    ASSERT_TRUE(runApp({"isgisaxs03", "isgisaxs09", "batch"}).exited);
    for (const std::string& stem : {std::string("cylinder_BA"), std::string("cylinder_BA_size"),
                                    std::string("cylinder_DWBA")}) {
        std::unique_ptr<OutputData<double>> p_map(
            OutputDataIOFactory::getOutputData(m_ex3 + "this_" + stem + ".ima"));
        p_map->scaleAll(1.01);
        OutputDataIOFactory::writeOutputData(*p_map, m_ex3 + "isgi_" + stem + ".ima.gz");
    }
    for (const std::string& stem : {std::string("pyramid_Z0"), std::string("pyramid_Z45")}) {
        std::unique_ptr<OutputData<double>> p_map(
            OutputDataIOFactory::getOutputData(m_ex9 + "this_" + stem + ".ima"));
        OutputDataIOFactory::writeOutputData(*p_map, m_ex9 + "isgi_" + stem + ".ima.gz");
    }

    const AppRun::Result result = runApp({"isgisaxs03", "isgisaxs09", "batch", "report"});
    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("TestIsGISAXS9_c1\n"), std::string::npos) << result.out;
    std::string pdf;
    for (const std::string& name : m_work.files())
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0)
            pdf = name;
    ASSERT_FALSE(pdf.empty()) << result.out;
    EXPECT_EQ(AppRun::pdfPages(m_work.path() + "/" + pdf), 5);

    // One damaged reference: its comparison fails naming both of its files, the other four are
    // still drawn, and the run fails.
    std::ofstream(m_ex3 + "isgi_cylinder_BA_size.ima.gz", std::ios::trunc) << "damaged\n";
    const std::vector<std::string> before = m_work.files();
    const AppRun::Result damaged = runApp({"isgisaxs03", "isgisaxs09", "batch", "report"});
    ASSERT_TRUE(damaged.exited) << damaged.err;
    EXPECT_NE(damaged.status, 0);
    EXPECT_NE(damaged.err.find("1 of 3 comparisons failed, the others are drawn:\n  the comparison "
                               "'Cylinder BA Formfactor with size distribution' of the result "
                               + m_ex3 + "this_cylinder_BA_size.ima with the reference " + m_ex3
                               + "isgi_cylinder_BA_size.ima.gz is not drawn: "),
              std::string::npos)
        << damaged.err;
    std::string damaged_pdf;
    for (const std::string& name : m_work.files())
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0 &&
            std::find(before.begin(), before.end(), name) == before.end())
            damaged_pdf = name;
    ASSERT_FALSE(damaged_pdf.empty()) << damaged.out;
    EXPECT_EQ(AppRun::pdfPages(m_work.path() + "/" + damaged_pdf), 4);
}

} // namespace
