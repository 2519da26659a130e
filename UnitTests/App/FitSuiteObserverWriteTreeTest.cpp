// The tree-writing observer on a small fit whose points are fixed: one entry per call in the
// tree "FitSuiteTree", axis tables only when the simulated map's shape is new, a new file at
// call 0, and a file that cannot be written named in the error.
#include "FitSuiteObserverFactory.h"
#include "FitSuiteObserverWriteTree.h"

#include "Exceptions.h"
#include "JsrootCheck.h"
#include "FitToys.h"
#include "TreeEventStructure.h"

#include "TFile.h"
#include "TTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

using FitToys::PointsMinimizer;

namespace {

class TempDir {
public:
    TempDir()
    {
        char tmpl[] = "/tmp/fittreeXXXXXX";
        m_path = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Fits the peak's amplitude and centre (background fixed) over a 6 x 4 map at the given points,
// recording into file; returns the chi-squared values of the calls.
std::vector<double> runFit(const std::string& file, const std::vector<std::vector<double>>& points)
{
    std::unique_ptr<OutputData<double>> real = FitToys::peakData(6, 4, 3.0, 0.5);
    FitSuite suite;
    suite.addSimulationAndRealData(FitToys::PeakSimulation(), *real);
    suite.addFitParameter("*/amplitude", 2.0, 0.1, AttLimits::limited(0.5, 5.5));
    suite.addFitParameter("*/centre", 0.0, 0.1);
    suite.addFitParameter("*/background", 0.0, 0.1, AttLimits::fixed());
    PointsMinimizer* minimizer = new PointsMinimizer(points);
    suite.installMinimizer(minimizer);
    suite.addFitObserver(boost::shared_ptr<IObserver>(new FitSuiteObserverWriteTree(file)));
    suite.performFit();
    std::vector<double> chi2 = minimizer->m_chi2;
    chi2.push_back(suite.getCurrentChi2()); // the final call
    return chi2;
}

} // namespace

TEST(FitSuiteObserverWriteTreeTest, OneEntryPerCallWithAxisTablesOnlyForANewShape)
{
    TempDir dir;
    const std::string file = dir.file("fitsuite.root");
    const std::vector<double> chi2 = runFit(file, {{2.0, 0.0, 0.0}, {2.5, 0.2, 0.0}, {3.0, 0.5, 0.0}});

    TFile in(file.c_str(), "READ");
    ASSERT_TRUE(in.IsOpen());
    TTree* tree = dynamic_cast<TTree*>(in.Get("FitSuiteTree"));
    ASSERT_NE(tree, nullptr);
    EXPECT_STREQ(tree->GetTitle(), "Oh, my data");
    ASSERT_EQ(tree->GetEntries(), 4);
    TreeEventFitData* event = 0;
    ASSERT_EQ(tree->SetBranchAddress("Event", &event), 0);
    for (Long64_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GT(tree->GetEntry(i), 0);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->niter, i);
        EXPECT_EQ(event->nstrategy, 0);
        EXPECT_DOUBLE_EQ(event->chi2, chi2[i]);
        ASSERT_EQ(event->real_data.size(), 6u);
        ASSERT_EQ(event->real_data[0].size(), 4u);
        ASSERT_EQ(event->fit_data.size(), 6u);
        EXPECT_EQ(event->parnames, (std::vector<std::string>{"*/amplitude", "*/centre", "*/background"}));
        EXPECT_EQ(event->parfixed, (std::vector<bool>{false, false, true}));
        ASSERT_EQ(event->parvalues.size(), 3u);
        EXPECT_EQ(event->parvalues[0], i < 3 ? 2.0 + 0.5 * i : 3.0);
        // Only the first entry carries the axis tables (of the simulated map: 6 x 4).
        EXPECT_EQ(event->axis0.size(), i == 0 ? 6u : 0u);
        EXPECT_EQ(event->axis1.size(), i == 0 ? 6u : 0u);
    }
    // The real data of the fit: the peak of amplitude 3 at phi 0.5; the simulation of the
    // last point is the same.
    tree->GetEntry(3);
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(event->fit_data[i][j], event->real_data[i][j]);

    // jsroot, ROOT's own reader, finds the same tree and the same records.
    using JsrootCheck::Number;
    using JsrootCheck::Object;
    using JsrootCheck::Table;
    std::vector<std::string> samples;
    for (Long64_t i : {0, 3}) {
        tree->GetEntry(i);
        samples.push_back(Object()
                              .Add("entry", std::to_string(i))
                              .Add("values", Object()
                                                 .Add("Event.niter", std::to_string(event->niter))
                                                 .Add("Event.nstrategy", "0")
                                                 .Add("Event.chi2", Number(event->chi2))
                                                 .Add("Event.real_data", Table(event->real_data))
                                                 .Add("Event.fit_data", Table(event->fit_data))
                                                 .Add("Event.axis0", Table(event->axis0))
                                                 .Add("Event.parvalues", JsrootCheck::Array(event->parvalues))
                                                 .Json())
                              .Json());
    }
    JsrootCheck::Run(dir.file(""), {JsrootCheck::TreeFile(file,
            "[\"FitSuiteTree;1 TTree\"]", "FitSuiteTree", 4, "[\"Event\"]", samples)});
    // The record the tree made for the reading belongs to the tree.
}

TEST(FitSuiteObserverWriteTreeTest, ANewFitStartsANewFile)
{
    TempDir dir;
    const std::string file = dir.file("fitsuite.root");
    runFit(file, {{2.0, 0.0, 0.0}, {2.5, 0.2, 0.0}, {3.0, 0.5, 0.0}});
    runFit(file, {{2.2, 0.1, 0.0}});
    TFile in(file.c_str(), "READ");
    TTree* tree = dynamic_cast<TTree*>(in.Get("FitSuiteTree"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetEntries(), 2);
}

TEST(FitSuiteObserverWriteTreeTest, AFileThatCannotBeWrittenIsNamed)
{
    const std::string file = "/nonexistent-directory/fitsuite.root";
    testing::internal::CaptureStderr(); // the file layer's own message
    try {
        runFit(file, {{2.0, 0.0, 0.0}});
        ADD_FAILURE() << "no error";
    } catch (const Exceptions::RuntimeErrorException& e) {
        EXPECT_STREQ(e.what(), ("FitSuiteObserverWriteTree::update() -> Can't open file " + file + " for writing").c_str());
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find(file), std::string::npos);
    FitSuiteObserverWriteTree observer(file);
    EXPECT_THROW(observer.update(0), Exceptions::NullPointerException);
}

TEST(FitSuiteObserverWriteTreeTest, FactoryMakesTheObserverOfFitsuiteRoot)
{
    FitSuiteObserverFactory::observer_t observer = FitSuiteObserverFactory::createTreeObserver();
    FitSuiteObserverWriteTree* tree = dynamic_cast<FitSuiteObserverWriteTree*>(observer.get());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getFileName(), "fitsuite.root");
}
