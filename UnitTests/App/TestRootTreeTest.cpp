// The test roottree: its 210 frames read back from "testmeso.root" equal the frames it simulated
// (the same sample, detector and beam, run here once more), with the parameter fields of each
// frame, and jsroot reads the same file; a directory that cannot be written stops it before any
// frame. jsroot also reads a report's ROOT file, drawing its canvases.
#include "TestRootTree.h"

#include "AppRun.h"
#include "DrawHelper.h"
#include "Exceptions.h"
#include "InterferenceFunctionNone.h"
#include "IsGISAXSTools.h"
#include "JsrootCheck.h"
#include "TList.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "TCanvas.h"
#include "TFile.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TLegend.h"
#include "TPaveText.h"
#include "TROOT.h"
#include "TTree.h"
#include "TreeEventStructure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using JsrootCheck::List;
using JsrootCheck::Number;
using JsrootCheck::Object;
using JsrootCheck::Quote;
using JsrootCheck::Table;

namespace {

// One degree in radians. Dividing an angle in radians by it gives degrees, and the expected values
// below are formed that way.
const double kDegree = 0.017453292519943295;

// The frame every entry holds, simulated independently of the test: the three-layer sample of
// air, a 200 nm layer of the meso-crystals' mean index (without particles) and the substrate.
struct ExpectedFrame {
    // Intensities and the two angle tables, all indexed alike. The angles are in degrees once
    // SimulateFrame() returns.
    std::vector<std::vector<double>> vi, vphi_f, valpha_f;
};

// Builds sample, detector and beam from literal numbers rather than from the test's own code, so
// an error there cannot cancel out in the comparison. One frame is enough for all 210 entries: no
// particles are added to the decoration, so the scanned size and rotations leave the map
// unchanged.
ExpectedFrame SimulateFrame()
{
    const complex_t n_particle(0.9999845, 1.37e-6);
    // Mean of the squared index: weight 0.7886 for the particle material and 0.2114 for index 1,
    // the weights adding up to 1.
    const complex_t m = complex_t(0.7886, 0) * n_particle * n_particle + 0.2114;
    MultiLayer sample;
    MaterialManager& materials = MaterialManager::instance();
    Layer air, average, substrate;
    air.setMaterial(materials.addHomogeneousMaterial("Air", complex_t(1.0, 0.0)));
    // The layer mixes a quarter of m with three quarters of the squared index of air, 1; the root
    // turns the mean square back into an index.
    average.setMaterial(materials.addHomogeneousMaterial("Averagelayer", std::sqrt(0.25 * m + 1.0 - 0.25)));
    average.setThickness(200);
    substrate.setMaterial(materials.addHomogeneousMaterial("Substrate", complex_t(0.99999243, 1.73e-7)));
    ParticleDecoration decoration;
    // The same quarter as a density: 0.25 divided by the area of a circle of radius 300, about
    // 8.8e-7 per unit area.
    decoration.setTotalParticleSurfaceDensity(0.25 / M_PI / 300 / 300);
    decoration.addInterferenceFunction(new InterferenceFunctionNone());
    sample.addLayer(air);
    sample.addLayer(LayerDecorator(average, decoration));
    sample.addLayer(substrate);

    Simulation simulation;
    simulation.setSample(sample);
    // Angles in radians: phi_f runs from 0.3 degree to 0.072 (4.1253 degrees), alpha_f from -0.4
    // degree to 0.066. The tree's phi_f_max and alpha_f_min are checked against the same limits in
    // degrees.
    simulation.setDetectorParameters(100, 0.005235987755982988, 0.072, 100, -0.006981317007977318, 0.066, false);
    // The incidence angle is negative here, -0.4 degree, whereas the tree stores alpha_i as +0.4.
    simulation.setBeamParameters(0.17700000000000002, -0.006981317007977318, 0.0);
    simulation.setBeamIntensity(1e7);
    simulation.runSimulation();
    simulation.normalize();
    std::unique_ptr<OutputData<double>> map(simulation.getOutputDataClone());
    ExpectedFrame f;
    IsGISAXSTools::exportOutputDataInVectors2D(*map, f.vi, f.vphi_f, f.valpha_f);
    // The tree's angles are compared with ==, so the operation matters as well as the value:
    // multiplying by 180 / pi instead could change the last bit.
    for (auto& row : f.vphi_f)
        for (double& v : row)
            v /= kDegree;
    for (auto& row : f.valpha_f)
        for (double& v : row)
            v /= kDegree;
    return f;
}

// Runs each test inside a temporary directory, because the code under test writes its ROOT files
// relative to the working directory.
class TestRootTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Batch mode keeps ROOT from opening windows for the canvases, so no display is needed.
        gROOT->SetBatch(kTRUE);
        char cwd[4096];
        // If the working directory cannot be determined, "." makes the later return to it a
        // harmless no-op.
        m_previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
        ASSERT_EQ(chdir(m_work.path().c_str()), 0);
    }
    // Runs before the member m_work is destroyed, so the process has left the temporary directory
    // by then.
    void TearDown() override { ASSERT_EQ(chdir(m_previous.c_str()), 0); }

    AppRun::TemporaryDirectory m_work;
    std::string m_previous;
};

} // namespace

TEST_F(TestRootTreeTest, FramesReadBackEqualTheFramesSimulatedAndJsrootReadsThem)
{
    {
        TestRootTree test;
        test.initialise(nullptr);
        testing::internal::CaptureStdout();
        test.execute();
        const std::vector<std::string> lines = AppRun::lines(testing::internal::GetCapturedStdout());
        // One line per frame: 10 values of npR, then 100 of meso_phi, then 100 of meso_alpha.
        ASSERT_EQ(lines.size(), 210u);
        // Frame 11 is the second step of the meso_phi scan. The line prints radians, 0.020944,
        // where the tree holds the same angle as 1.2 degrees.
        EXPECT_EQ(lines[11], " npR:5.85 meso_phi:0.020944 meso_alpha:0");
    }
    const ExpectedFrame expected = SimulateFrame();
    ASSERT_EQ(expected.vi.size(), 100u);

    const std::string path = m_work.path() + "/testmeso.root";
    std::vector<std::string> samples;
    {
        // Opened in a scope of its own, so the file is closed again before jsroot reads it.
        TFile file(path.c_str(), "READ");
        ASSERT_TRUE(file.IsOpen());
        ASSERT_EQ(file.GetListOfKeys()->GetSize(), 1);
        TTree* tree = dynamic_cast<TTree*>(file.Get("testmeso"));
        ASSERT_NE(tree, nullptr);
        EXPECT_STREQ(tree->GetTitle(), "Oh, my data");
        ASSERT_EQ(tree->GetNbranches(), 1);
        ASSERT_NE(tree->GetBranch("Event"), nullptr);
        ASSERT_EQ(tree->GetEntries(), 210);
        // With a null pointer ROOT allocates the event itself on reading and refills it at each
        // GetEntry(), so values needed later must be copied out, as the samples are.
        TreeEventOutputData* event = nullptr;
        tree->SetBranchAddress("Event", &event);
        for (int i = 0; i < 210; ++i) {
            // GetEntry() returns the bytes read: 0 for an entry that does not exist, negative on a
            // read error.
            ASSERT_GT(tree->GetEntry(i), 0) << "entry " << i;
            ASSERT_EQ(event->nframe, i);
            ASSERT_EQ(event->nphi_f, 100);
            ASSERT_EQ(event->nalpha_f, 100);
            ASSERT_EQ(event->alpha_i, 0.4);
            ASSERT_EQ(event->alpha_f_min, -0.4);
            ASSERT_EQ(event->phi_f_max, 4.125296124941927);
            ASSERT_EQ(event->vi, expected.vi) << "entry " << i;
            ASSERT_EQ(event->vphi_f, expected.vphi_f) << "entry " << i;
            ASSERT_EQ(event->valpha_f, expected.valpha_f) << "entry " << i;
            // Position within the scan that entry i belongs to: i = 9 gives 9, i = 109 gives 99
            // and i = 209 gives 99. Outside its own scan a parameter stays at its base value, 5.85
            // or 0.
            const int k = i < 10 ? i : i < 110 ? i - 10 : i - 110;
            ASSERT_EQ(event->npR, i < 10 ? 5.85 + 0.05 * k : 5.85);
            // The steps are 1.2 degrees here and 0.1 degree for malpha. Each value is a product of
            // step and index, not a running sum, whose rounding would differ and fail the exact
            // comparison.
            ASSERT_EQ(event->mphi, i >= 10 && i < 110 ? k * 0.020943951023931952 / kDegree : 0.0);
            ASSERT_EQ(event->malpha, i >= 110 ? k * 0.0017453292519943294 / kDegree : 0.0);
            // The first frame and the last of each scan go to jsroot with their full tables;
            // sending all 210 would only make the check larger.
            if (i == 0 || i == 9 || i == 109 || i == 209)
                samples.push_back(Object()
                                      .Add("entry", std::to_string(i))
                                      .Add("values", Object()
                                                         .Add("Event.nframe", std::to_string(i))
                                                         .Add("Event.npR", Number(event->npR))
                                                         .Add("Event.mphi", Number(event->mphi))
                                                         .Add("Event.malpha", Number(event->malpha))
                                                         .Add("Event.vi", Table(event->vi))
                                                         .Add("Event.valpha_f", Table(event->valpha_f))
                                                         .Json())
                                      .Json());
        }
        // The figures of the frames' parameter fields.
        tree->GetEntry(9);
        // 5.85 + 0.05 * 9 need not round to the double nearest 6.3, hence the comparison within a
        // few units in the last place.
        EXPECT_DOUBLE_EQ(event->npR, 6.3);
        tree->GetEntry(109);
        EXPECT_EQ(event->mphi, 118.79999999999998);
        tree->GetEntry(209);
        EXPECT_EQ(event->malpha, 9.899999999999999);
    }
    JsrootCheck::Run(m_work.path(), {JsrootCheck::TreeFile(path,
            "[\"testmeso;1 TTree\"]", "testmeso", 210, "[\"Event\"]", samples)});
}

TEST_F(TestRootTreeTest, AWorkingDirectoryThatCannotBeWrittenStopsItBeforeAnyFrame)
{
    ASSERT_EQ(chdir(m_previous.c_str()), 0);
    const std::string gone = m_work.path() + "/gone";
    ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    // Creating a file in a removed directory fails even for root, whom permission bits would not
    // stop.
    ASSERT_EQ(rmdir(gone.c_str()), 0); // the working directory no longer exists
    TestRootTree test;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
        test.execute();
        ADD_FAILURE() << "no error";
    } catch (const Exceptions::RuntimeErrorException& e) {
        EXPECT_STREQ(e.what(), "TestRootTree::complex_write() -> Can't open file testmeso.root for writing");
    }
    // Each frame prints a line, so empty output shows that the file is opened before the first
    // simulation.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("testmeso.root"), std::string::npos);
    // Leaves the removed directory, so that TearDown() starts from one that exists.
    ASSERT_EQ(chdir(m_work.path().c_str()), 0);
}

// The report's ROOT file opens in jsroot, which draws every canvas with its pads and one colour
// bar per map pad.
TEST_F(TestRootTreeTest, JsrootDrawsEveryCanvasOfAReportFile)
{
    // The helper is a shared instance, so the report may also contain canvases registered
    // elsewhere in the process; the count below is therefore a lower bound.
    DrawHelper& helper = DrawHelper::instance();
    TCanvas* maps = helper.createAndRegisterCanvas("report_maps", "two maps and a spectrum");
    maps->Divide(2, 2);
    for (int pad = 1; pad <= 2; ++pad) {
        maps->cd(pad);
        gPad->SetLogz(1);
        TH2D* h = new TH2D(("map" + std::to_string(pad)).c_str(), "map;#phi_{f};#alpha_{f}", 40, 0, 2, 30, 0, 2);
        // The added 1 keeps every bin positive, as the logarithmic z axis requires. The peak, at i
        // = 20 and j = 1, is about 9803.
        for (int i = 1; i <= 40; ++i)
            for (int j = 1; j <= 30; ++j)
                h->SetBinContent(i, j, 1 + std::exp(-0.01 * (i - 20) * (i - 20) - 0.02 * j * j) * 1e4);
        // Hands the histogram to its pad, which deletes it when cleared; the test must not delete
        // it too.
        h->SetBit(TObject::kCanDelete);
        // Both options contain a Z, which asks for the colour bar, so both pads count as map pads
        // below.
        h->Draw(pad == 1 ? "COLZ" : "CONT4 Z");
    }
    maps->cd(3);
    TH1D* spectrum = new TH1D("spectrum", "difference", 40, -20, 20);
    spectrum->Fill(-15.0);
    spectrum->SetBit(TObject::kCanDelete);
    spectrum->Draw();
    TLegend* legend = new TLegend(0.5, 0.6, 0.85, 0.85, "", "brNDC");
    legend->AddEntry(spectrum, "difference", "l");
    legend->SetBit(TObject::kCanDelete);
    legend->Draw();
    TCanvas* status = helper.createAndRegisterCanvas("report_status", "status");
    status->cd();
    TPaveText* pave = new TPaveText(0.05, 0.1, 0.95, 0.8, "br");
    pave->AddText("Iteration 0 strategy 0");
    pave->SetBit(TObject::kCanDelete);
    pave->Draw();

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    helper.saveReport();
    testing::internal::GetCapturedStderr();
    const std::vector<std::string> lines = AppRun::lines(testing::internal::GetCapturedStdout());
    ASSERT_FALSE(lines.empty());
    const std::string prefix = "DrawHelper::saveReport() -> File '";
    ASSERT_EQ(lines.back().rfind(prefix, 0), 0u) << lines.back();
    // The file name is what remains between the prefix and the 12 characters that end the message.
    // Rewording the message shifts this cut, which the check for ".root" then catches.
    const std::string root = lines.back().substr(prefix.size(), lines.back().size() - prefix.size() - 12);
    ASSERT_EQ(root.substr(root.size() - 5), ".root");
    const std::string path = m_work.path() + "/" + root.substr(2);

    std::vector<std::string> canvases;
    std::vector<std::string> keys;
    {
        TFile file(path.c_str(), "READ");
        ASSERT_TRUE(file.IsOpen()) << path;
        for (Int_t i = 0; i < file.GetListOfKeys()->GetSize(); ++i) {
            const std::string name = file.GetListOfKeys()->At(i)->GetName();
            keys.push_back(Quote(name + ";1 TCanvas"));
            // A canvas read from a file belongs to the caller; the pointer deletes it at the end
            // of each pass, while the file is still open.
            std::unique_ptr<TCanvas> c(dynamic_cast<TCanvas*>(file.Get(name.c_str())));
            ASSERT_TRUE(c) << name;
            // Pads and map pads as the canvas holds them.
            int pads = 0, mapPads = 0;
            // Only direct children that are pads count: report_maps has four, the last one empty,
            // and report_status has none, since its text is drawn on the canvas itself.
            for (Int_t p = 0; p < c->GetListOfPrimitives()->GetSize(); ++p) {
                TPad* pad = dynamic_cast<TPad*>(c->GetListOfPrimitives()->At(p));
                if (!pad)
                    continue;
                ++pads;
                for (Int_t k = 0; k < pad->GetListOfPrimitives()->GetSize(); ++k) {
                    // The draw option is stored in the pad's list beside the object, not in the
                    // histogram, so it has to be fetched by index.
                    std::string opt = pad->GetListOfPrimitives()->GetOptionAt(k);
                    mapPads += dynamic_cast<TH2*>(pad->GetListOfPrimitives()->At(k)) != nullptr
                        && (opt.find('Z') != std::string::npos || opt.find('z') != std::string::npos);
                }
            }
            if (name == "report_maps") {
                EXPECT_EQ(pads, 4);
                EXPECT_EQ(mapPads, 2);
            }
            canvases.push_back(Object()
                                   .Add("key", Quote(name))
                                   .Add("pads", std::to_string(pads))
                                   .Add("palettes", std::to_string(mapPads))
                                   .Json());
        }
    }
    ASSERT_GE(canvases.size(), 2u);
    JsrootCheck::Run(m_work.path(), {Object()
                                         .Add("path", Quote(path))
                                         .Add("keys", List(keys))
                                         .Add("canvases", List(canvases))
                                         .Json()});
}
