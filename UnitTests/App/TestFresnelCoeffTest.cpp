// The fresnel test against the independent reference (References/optics.py, transfer matrices):
// the amplitudes of its multilayer, smooth, rough and absorbing, below, at and above the critical
// angles, and the curves it draws, from the table UnitTests/data/fresnel_reference.txt (written
// by References/write_fresnel_reference.py, checked against it by scripts/test).
#include "TestFresnelCoeff.h"

#include "AppRun.h"
#include "FitParameterLinked.h"
#include "Layer.h"
#include "LayerRoughness.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "ParameterPool.h"
#include "SampleFactory.h"
#include "TCanvas.h"
#include "TGraph.h"
#include "TList.h"
#include "TROOT.h"
#include "TSeqCollection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

typedef std::complex<double> complex_t;
const double degree = M_PI / 180.0;

//! The reference's table.
struct ReferenceTable {
    struct Layer {
        complex_t index;
        double thickness;
    };
    struct Angle {
        std::string scan; //!< "standard", "roughness" or "none"
        int index;        //!< the angle's index in its scan, or -1
        double alpha;
        double kx, kz;    //!< the vacuum wave vector is (kx, 0, -kz)
    };
    struct Config {
        std::string sample;
        double sigma;
    };
    struct Row {
        int config, angle, layer;
        complex_t kz, R, T;
    };
    std::map<std::string, std::vector<Layer>> samples;
    std::map<int, Angle> angles;
    std::map<int, Config> configs;
    std::vector<Row> rows;

    //! The row of one configuration, angle and layer, or null.
    const Row* find(int config, int angle, int layer) const
    {
        for (const Row& row : rows)
            if (row.config == config && row.angle == angle && row.layer == layer)
                return &row;
        return 0;
    }
};

ReferenceTable readReference()
{
    const std::string path = std::string(KORVANE_TEST_DATA) + "fresnel_reference.txt";
    std::ifstream in(path.c_str());
    if (!in)
        throw std::runtime_error("cannot read " + path);
    ReferenceTable table;
    std::string line, current_sample;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "sample") {
            fields >> current_sample;
        } else if (key == "layer") {
            int j;
            double re, im, thickness;
            fields >> j >> re >> im >> thickness;
            table.samples[current_sample].push_back({complex_t(re, im), thickness});
        } else if (key == "angle") {
            int id;
            ReferenceTable::Angle a;
            fields >> id >> a.scan >> a.index >> a.alpha >> a.kx >> a.kz;
            table.angles[id] = a;
        } else if (key == "config") {
            int id;
            ReferenceTable::Config c;
            fields >> id >> c.sample >> c.sigma;
            table.configs[id] = c;
        } else if (key == "c") {
            ReferenceTable::Row r;
            double v[6];
            fields >> r.config >> r.angle >> r.layer >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5];
            r.kz = complex_t(v[0], v[1]);
            r.R = complex_t(v[2], v[3]);
            r.T = complex_t(v[4], v[5]);
            table.rows.push_back(r);
        } else {
            continue;
        }
        if (!fields)
            throw std::runtime_error(path + ": unreadable line '" + line + "'");
    }
    return table;
}

//! Agreement of an amplitude with the reference's: 1e-10 of its modulus, the amplitudes being
//! measured against the incident wave's (1) where they are smaller than 1e-3 of it. Wave-vector
//! components are measured against the vacuum wave number.
const double tolerance = 1e-10;
bool agrees(complex_t value, complex_t reference, double floor)
{
    return std::abs(value - reference) <= tolerance * std::max(std::abs(reference), floor);
}

//! The reference's multilayer built here: its layers with their indices and thicknesses, every
//! interface with the roughness of the catalogue sample (sigma set later).
MultiLayer* buildSample(const std::string& name, const std::vector<ReferenceTable::Layer>& layers)
{
    MultiLayer* ml = new MultiLayer();
    const LayerRoughness roughness(1.0, 0.3, 500.0);
    for (size_t j = 0; j < layers.size(); ++j) {
        std::ostringstream material;
        material << "FresnelReference_" << name << "_" << j;
        const Layer layer(
            MaterialManager::instance().addHomogeneousMaterial(material.str(), layers[j].index),
            layers[j].thickness);
        if (j == 0)
            ml->addLayer(layer);
        else
            ml->addLayerWithTopRoughness(layer, roughness);
    }
    return ml;
}

//! The graphs of a pad, in the order they were drawn.
std::vector<TGraph*> graphsOfPad(TCanvas* canvas, int pad)
{
    std::vector<TGraph*> graphs;
    TVirtualPad* p = canvas->GetPad(pad);
    if (!p)
        return graphs;
    TList* primitives = p->GetListOfPrimitives();
    for (Int_t i = 0; i < primitives->GetSize(); ++i)
        if (TGraph* graph = dynamic_cast<TGraph*>(primitives->At(i)))
            graphs.push_back(graph);
    return graphs;
}

//! The last canvas whose name begins with the prefix.
TCanvas* lastCanvas(const std::string& prefix)
{
    TCanvas* found = 0;
    TSeqCollection* list = gROOT->GetListOfCanvases();
    for (Int_t i = 0; list && i < list->GetSize(); ++i) {
        TCanvas* canvas = dynamic_cast<TCanvas*>(list->At(i));
        if (canvas && std::string(canvas->GetName()).compare(0, prefix.size(), prefix) == 0)
            found = canvas;
    }
    return found;
}

class TestFresnelCoeffTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_table = new ReferenceTable(readReference()); }
    static void TearDownTestSuite()
    {
        delete s_table;
        s_table = 0;
    }
    static ReferenceTable* s_table;
};
ReferenceTable* TestFresnelCoeffTest::s_table = 0;

} // namespace

// The amplitudes of every layer for every configuration of the table: the catalogue's sample
// (whose layers are the reference's) and its absorbing variant, with the roughness set on all
// interfaces through one linked parameter, as the test sets it.
TEST_F(TestFresnelCoeffTest, AmplitudesAgreeWithTheReference)
{
    const ReferenceTable& table = *s_table;
    ASSERT_EQ(2u, table.samples.size());
    ASSERT_FALSE(table.rows.empty());

    MultiLayer* catalogue = dynamic_cast<MultiLayer*>(
        SampleFactory::instance().createItem("MultilayerOffspecTestcase1a"));
    ASSERT_TRUE(catalogue);
    const std::vector<ReferenceTable::Layer>& offspec = table.samples.at("offspec");
    ASSERT_EQ(offspec.size(), catalogue->getNumberOfLayers());
    for (size_t j = 0; j < offspec.size(); ++j) {
        EXPECT_EQ(offspec[j].index, catalogue->getLayer(j)->getRefractiveIndex()) << j;
        if (j > 0 && j + 1 < offspec.size()) {
            EXPECT_EQ(offspec[j].thickness, catalogue->getLayerThickness(j)) << j;
        }
    }
    std::unique_ptr<MultiLayer> absorbing(
        buildSample("offspec_absorbing", table.samples.at("offspec_absorbing")));
    const double K = std::hypot(table.angles.begin()->second.kx, table.angles.begin()->second.kz);

    size_t compared = 0;
    double worst = 0.0;
    for (const auto& entry : table.configs) {
        const ReferenceTable::Config& config = entry.second;
        MultiLayer* sample = config.sample == "offspec" ? catalogue : absorbing.get();
        std::unique_ptr<ParameterPool> tree(sample->createParameterTree());
        FitParameterLinked sigma;
        ASSERT_EQ(sample->getNumberOfLayers() - 1,
                  sigma.addMatchedParametersFromPool(tree.get(), "/*/*/*/sigma"));
        sigma.setValue(config.sigma);

        for (const auto& angle_entry : table.angles) {
            const ReferenceTable::Angle& angle = angle_entry.second;
            if (!table.find(entry.first, angle_entry.first, 0))
                continue;
            OpticalFresnel::MultiLayerCoeff coeffs;
            OpticalFresnel().execute(*sample, kvector_t(angle.kx, 0.0, -angle.kz), coeffs);
            ASSERT_EQ(sample->getNumberOfLayers(), coeffs.size());
            for (size_t j = 0; j < coeffs.size(); ++j) {
                const ReferenceTable::Row* ref =
                    table.find(entry.first, angle_entry.first, static_cast<int>(j));
                ASSERT_TRUE(ref) << "config " << entry.first << " angle " << angle_entry.first
                                 << " layer " << j;
                const OpticalFresnel::FresnelCoeff& c = coeffs[j];
                const std::string where = "config " + std::to_string(entry.first) + " ("
                                          + config.sample + ", sigma "
                                          + std::to_string(config.sigma) + "), alpha "
                                          + std::to_string(angle.alpha / degree) + " deg, layer "
                                          + std::to_string(j);
                EXPECT_TRUE(agrees(c.kz, ref->kz, K)) << where << ": kz " << c.kz << " vs " << ref->kz;
                EXPECT_TRUE(agrees(c.R, ref->R, 1e-3)) << where << ": R " << c.R << " vs " << ref->R;
                EXPECT_TRUE(agrees(c.T, ref->T, 1e-3)) << where << ": T " << c.T << " vs " << ref->T;
                for (const auto& pair : {std::make_pair(c.R, ref->R), std::make_pair(c.T, ref->T)})
                    worst = std::max(worst, std::abs(pair.first - pair.second)
                                                / std::max(std::abs(pair.second), 1e-3));
                ++compared;
            }
        }
    }
    EXPECT_EQ(table.rows.size(), compared);
    std::cout << "largest difference from the reference: " << worst
              << " of the amplitude (or of 1e-3)" << std::endl;
}

// The curves on the two canvases of the test are the reference's moduli at the angles of its
// scans: |R| and |T| of every layer in the first, |R| for the roughnesses 0, 2.4 and 12 nm in
// the second, and the flux balance in the bottom layer's pad.
TEST_F(TestFresnelCoeffTest, DrawnCurvesAreTheReferenceAmplitudes)
{
    const ReferenceTable& table = *s_table;
    TestFresnelCoeff test;
    testing::internal::CaptureStdout();
    test.execute();
    const std::vector<std::string> lines = AppRun::lines(testing::internal::GetCapturedStdout());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ("TestFresnelCoeff::execute() -> Info.", lines[0]);
    // At alpha_i = 0 the wave grazes the top layer: its k_z vanishes, and so does the real k_z of
    // the substrate below the critical angle; the balance is set to 1 there.
    EXPECT_EQ("Re(k_{z,0}) = 0 for alpha_i = 0", lines[1]);
    EXPECT_EQ(" and Re(k_{z,N+1}) = 0", lines[2]);
    bool linked = false;
    for (const std::string& line : lines)
        linked = linked || line == "multipar:  value:0 step:0 error:0 linked:21";
    EXPECT_TRUE(linked) << "the linked parameter holds the 21 interface roughnesses";

    TCanvas* standard = lastCanvas("c1_test_fresnel_sample");
    TCanvas* rough = lastCanvas("c1_test_fresnel_roughness");
    ASSERT_TRUE(standard && rough);
    EXPECT_STREQ("Fresnel Coefficients in Multilayer", standard->GetTitle());

    const size_t nlayers = table.samples.at("offspec").size();
    // The roughness axis holds 0, 2.4, ..., 12 nm: graph r of a pad is the roughness 2.4 r.
    std::map<int, int> standard_configs, rough_configs;
    for (const auto& entry : table.configs)
        if (entry.second.sample == "offspec") {
            if (entry.second.sigma == 1.0)
                standard_configs[entry.first] = 0;
            else
                rough_configs[entry.first] = static_cast<int>(std::lround(entry.second.sigma / 2.4));
        }
    ASSERT_EQ(1u, standard_configs.size());
    ASSERT_EQ(3u, rough_configs.size());

    size_t compared = 0;
    for (size_t j = 0; j < nlayers; ++j) {
        const std::vector<TGraph*> sgraphs = graphsOfPad(standard, static_cast<int>(j) + 1);
        const std::vector<TGraph*> rgraphs = graphsOfPad(rough, static_cast<int>(j) + 1);
        ASSERT_EQ(j + 1 == nlayers ? 3u : 2u, sgraphs.size()) << "layer " << j;
        ASSERT_EQ(6u, rgraphs.size()) << "layer " << j;
        for (const auto& angle_entry : table.angles) {
            const ReferenceTable::Angle& angle = angle_entry.second;
            const bool in_standard = angle.scan == "standard";
            if (!in_standard && angle.scan != "roughness")
                continue;
            for (const auto& config : in_standard ? standard_configs : rough_configs) {
                const ReferenceTable::Row* ref =
                    table.find(config.first, angle_entry.first, static_cast<int>(j));
                ASSERT_TRUE(ref);
                const std::string where = "layer " + std::to_string(j) + ", "
                                          + angle.scan + " point " + std::to_string(angle.index);
                const std::vector<TGraph*> curves =
                    in_standard ? std::vector<TGraph*>{sgraphs[0], sgraphs[1]}
                                : std::vector<TGraph*>{rgraphs[config.second]};
                const std::vector<double> expected =
                    in_standard ? std::vector<double>{std::abs(ref->R), std::abs(ref->T)}
                                : std::vector<double>{std::abs(ref->R)};
                for (size_t m = 0; m < curves.size(); ++m) {
                    ASSERT_LT(angle.index, curves[m]->GetN()) << where;
                    EXPECT_NEAR(angle.alpha / degree, curves[m]->GetX()[angle.index], 1e-12) << where;
                    const double y = curves[m]->GetY()[angle.index];
                    EXPECT_LE(std::abs(y - expected[m]), tolerance * std::max(expected[m], 1e-3))
                        << where << ", curve " << m << ": " << y << " vs " << expected[m];
                    ++compared;
                }
            }
            // The balance |R_top|^2 + |T_bottom|^2 Re kz_bottom / Re kz_top.
            if (in_standard && j + 1 == nlayers) {
                const int config = standard_configs.begin()->first;
                const ReferenceTable::Row* top = table.find(config, angle_entry.first, 0);
                const ReferenceTable::Row* bottom =
                    table.find(config, angle_entry.first, static_cast<int>(nlayers - 1));
                const double balance =
                    top->kz.real() == 0.0
                        ? 1.0
                        : std::norm(top->R) + std::norm(bottom->T) * bottom->kz.real() / top->kz.real();
                EXPECT_NEAR(balance, sgraphs[2]->GetY()[angle.index], 1e-10)
                    << "balance at point " << angle.index;
                // Rough interfaces send part of the flux into diffuse scattering.
                EXPECT_LE(balance, 1.0 + 1e-12);
            }
        }
    }
    EXPECT_GT(compared, 0u);
}
