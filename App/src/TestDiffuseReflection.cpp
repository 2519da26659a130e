/*
 * Computes the diffuse reflection of multilayer samples over a grid of incoming and outgoing
 * angles and plots each map with a histogram of its values. execute() collects the samples by name
 * first, so an unusable name stops the run before any calculation. For each sample it then fills a
 * fresh m_data, calls draw() and frees the map. draw() and printCell() read m_data, so they work
 * only between its filling and its deletion.
 */
#include "TestDiffuseReflection.h"

#include "DWBADiffuseReflection.h"
#include "DrawHelper.h"
#include "Exceptions.h"
#include "MultiLayer.h"
#include "NDetector2d.h"
#include "SampleFactory.h"
#include "TCanvas.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TStyle.h"
#include "TVirtualPad.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
const double degree = M_PI / 180.0;
//! 2 pi / 0.154 nm.
const double K = 40.79990459207523;
} // namespace

TestDiffuseReflection::TestDiffuseReflection()
    : m_sample(0)
    , m_data(0)
    , m_alpha_min(0.0)
    , m_alpha_max(2.0 * degree)
    , m_npoints(51)
{
    std::cout << "TestDiffuseScattering::TestDiffuseReflection() -> Info." << std::endl;
}

// Prints one cell as alpha_i in degrees, its index, alpha_f in degrees, its index, and the value.
// The value is passed in because execute() calls this before storing it in the map.
void TestDiffuseReflection::printCell(size_t index, double value) const
{
    const std::string alpha_f_name = NDetector2d::ALPHA_AXIS_NAME;
    std::cout << m_data->getValueOfAxis("alpha_i", index) / degree << " "
              << m_data->getIndexOfAxis("alpha_i", index) << " "
              << m_data->getValueOfAxis(alpha_f_name, index) / degree << " "
              << m_data->getIndexOfAxis(alpha_f_name, index) << " " << value << std::endl;
}

void TestDiffuseReflection::execute()
{
    std::cout << "TestDiffuseScattering::execute() -> Info." << std::endl;
    DWBADiffuseReflection calc;

    std::vector<std::string> names;
    names.push_back("MultilayerOffspecTestcase1a");
    std::vector<MultiLayer*> samples;
    for (const std::string& name : names) {
        MultiLayer* sample = dynamic_cast<MultiLayer*>(SampleFactory::instance().createItem(name));
        // A null result from createItem ends up here too, since dynamic_cast of a null pointer
        // gives null.
        if (!sample)
            throw Exceptions::LogicErrorException(
                "TestDiffuseReflection::execute() -> Error! The sample '" + name
                + "' is not a multilayer.");
        // The catalogue keeps the samples, so these pointers are borrowed and must not be deleted
        // here.
        samples.push_back(sample);
    }

    for (MultiLayer* sample : samples) {
        m_sample = sample;
        delete m_data;
        m_data = 0;
        m_data = new OutputData<double>();
        // Both axes have 51 points from 0 to 2 degrees, so neighbouring points are 2 / 50 = 0.04
        // degrees apart.
        m_data->addAxis("alpha_i", m_npoints, m_alpha_min, m_alpha_max);
        m_data->addAxis(NDetector2d::ALPHA_AXIS_NAME, m_npoints, m_alpha_min, m_alpha_max);

        for (OutputData<double>::iterator it = m_data->begin(); it != m_data->end(); ++it) {
            const size_t index = it.getIndex();
            const double alpha_i = m_data->getValueOfAxis("alpha_i", index);
            const double alpha_f = m_data->getValueOfAxis(NDetector2d::ALPHA_AXIS_NAME, index);
            // Both vectors have length K and lie in the plane y = 0. The incoming one points down,
            // hence the minus sign, and the outgoing one points up.
            const kvector_t k_i(K * std::cos(alpha_i), 0.0, -K * std::sin(alpha_i));
            const kvector_t k_f(K * std::cos(alpha_f), 0.0, K * std::sin(alpha_f));
            calc.execute(*m_sample, k_i, k_f);
            const double value = calc.getDiffuseAutocorr() + calc.getDiffuseCrosscorr();
            // Index 5 is alpha_i = 5 * 0.04 = 0.2 degrees. draw() prints the same row from the
            // stored map, so the two listings can be compared.
            if (m_data->getIndexOfAxis("alpha_i", index) == 5)
                printCell(index, value);
            *it = value;
        }
        draw();
        delete m_data;
        m_data = 0;
    }
}

void TestDiffuseReflection::draw()
{
    std::cout << "---" << std::endl;
    // Bins centred on the map's angles.
    const double half_step = (m_alpha_max - m_alpha_min) / (m_npoints - 1) * 0.5;
    // With a half step of 0.02 degrees the range is -0.02 to 2.02, and 51 bins over 2.04 degrees
    // are 0.04 wide. The first bin is therefore centred on 0 and the last on 2.
    const double low = (m_alpha_min - half_step) / degree;
    const double high = (m_alpha_max + half_step) / degree;
    std::unique_ptr<TH2D> h2(new TH2D("h2", "h2", m_npoints, low, high, m_npoints, low, high));
    TH1::SetDefaultBufferSize(5000);
    std::unique_ptr<TH1D> h1_spect(new TH1D("h1_spect", "h1_spect", 200, 0.0, 1.2));
    h2->SetContour(50);
    h2->SetStats(0);

    for (OutputData<double>::const_iterator it = m_data->begin(); it != m_data->end(); ++it) {
        const size_t index = it.getIndex();
        const double alpha_i = m_data->getValueOfAxis("alpha_i", index);
        const double alpha_f = m_data->getValueOfAxis(NDetector2d::ALPHA_AXIS_NAME, index);
        const double value = *it;
        h1_spect->Fill(value);
        if (m_data->getIndexOfAxis("alpha_i", index) == 5)
            printCell(index, value);
        h2->Fill(alpha_i / degree, alpha_f / degree, value);
    }

    TCanvas* c1 = new TCanvas("c1_test_diffuse_reflection", "Diffuse reflection", 1024, 768);
    DrawHelper::instance().SetMagnifier(c1);
    c1->Divide(2, 2, 0.01, 0.01, 0);

    c1->cd(1);
    gPad->SetRightMargin(0.2);
    gStyle->SetPalette(1, 0, 1.0);
    gPad->SetLogz();
    h2->SetMinimum(0.01);
    h2->SetMaximum(1);
    h2->SetStats(1);
    // The statistics box includes underflow and overflow, which shows how many values fall outside
    // the 0 to 1.2 range of h1_spect.
    gStyle->SetOptStat(111111);
    // The pad gets a copy, because h2 is freed when this method returns and would vanish from the
    // canvas.
    h2->DrawCopy("colz");

    c1->cd(2);
    gPad->SetLogy();
    h1_spect->DrawCopy("");
}
