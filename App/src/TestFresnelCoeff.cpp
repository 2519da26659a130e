/*
 * Computes the Fresnel coefficients R and T of each layer of a multilayer over incidence angles
 * from 0 to 2 degrees and plots their moduli, one pad per layer. One run scans the angle alone and
 * adds a flux balance; the other also scans a roughness shared by the interfaces. Both take the
 * same path: takeSample() sets m_sample, the scan fills m_coeffs through computeCoefficients(),
 * and a draw method reads both members. A draw method therefore needs the sample and the filled
 * map in place, and the map is freed right after drawing.
 */
#include "TestFresnelCoeff.h"

#include "DrawHelper.h"
#include "Exceptions.h"
#include "FitParameterLinked.h"
#include "MultiLayer.h"
#include "ParameterPool.h"
#include "SampleFactory.h"
#include "TCanvas.h"
#include "TGraph.h"
#include "TH1F.h"
#include "TLegend.h"
#include "TVirtualPad.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{

const double degree = M_PI / 180.0;
//! 2 pi / 0.154 nm.
const double K = 40.79990459207523;
// Upper end of both angle scans, in radians like the "alpha_i" axis; only the plots convert to
// degrees.
const double two_degrees = 2.0 * degree;

//! Pads per side: 2 x 2 up to four pads (the layers and the sketch), else the smallest square
//! with room for them.
int padsPerSide(size_t n_layers)
{
    // The extra pad holds the sketch of the multilayer. Three layers need 4 pads and get 2 x 2;
    // five layers need 6, and sqrt(6) + 1 = 3.45 is cut to 3, which gives 3 x 3.
    if (n_layers + 1 <= 4)
        return 2;
    return static_cast<int>(std::sqrt(static_cast<double>(n_layers + 1)) + 1);
}

//! The span of the frame: from min(0, smallest x) to max(0, largest x) over the graphs.
void frameSpan(const std::vector<TGraph*>& graphs, double& xmin, double& xmax)
{
    // Starting both ends at zero keeps the origin in the frame and gives a defined span even when
    // the graphs have no points.
    xmin = 0.0;
    xmax = 0.0;
    for (const TGraph* graph : graphs)
        for (Int_t i = 0; i < graph->GetN(); ++i) {
            xmin = std::min(xmin, graph->GetX()[i]);
            xmax = std::max(xmax, graph->GetX()[i]);
        }
}

//! The logarithmic frame of a layer's pad: |R| and |T| from 1e-6 to 10 over the angle in degrees.
void drawFrame(double xmin, double xmax)
{
    // A logarithmic axis cannot show zero, hence the positive minimum of 1e-6 set below; smaller
    // moduli fall outside the frame.
    gPad->SetLogy();
    std::unique_ptr<TH1F> h1ref(new TH1F("h1ref", "h1ref", 100, xmin, xmax));
    h1ref->SetMinimum(1e-6);
    h1ref->SetMaximum(10);
    h1ref->SetStats(0);
    h1ref->SetTitle("");
    h1ref->GetXaxis()->SetTitle("angle, deg");
    h1ref->GetYaxis()->SetTitle("|R|, |T|");
    // The pad gets its own copy, so the histogram can be freed on return. The graphs drawn
    // afterwards with "pl same" have no axes of their own and rely on this frame.
    h1ref->DrawCopy("");
}

TLegend* newLegend(double x1, double y1, double x2, double y2, int border)
{
    // The corners are fractions of the pad (NDC), so the legend keeps its place whatever the axis
    // ranges. The pad refers to the legend once it is drawn, so the caller must not delete it
    // while the canvas is in use.
    TLegend* legend = new TLegend(x1, y1, x2, y2, "", "brNDC");
    legend->SetTextSize(0.04);
    legend->SetBorderSize(border);
    legend->SetFillStyle(0);
    return legend;
}

void styleGraph(TGraph* graph, Color_t colour)
{
    graph->SetLineColor(colour);
    graph->SetMarkerColor(colour);
    graph->SetMarkerStyle(21);
    graph->SetMarkerSize(0.2);
}

} // namespace

TestFresnelCoeff::TestFresnelCoeff()
    : m_sample(0)
    , m_coeffs(0)
{
    std::cout << "TestFresnelCoeff::TestFresnelCoeff() -> Info." << std::endl;
}

TestFresnelCoeff::~TestFresnelCoeff()
{
    // Normally null by now, since each test frees its map; this catches a map left behind when a
    // test ended with an exception.
    delete m_coeffs;
}

void TestFresnelCoeff::execute()
{
    std::cout << "TestFresnelCoeff::execute() -> Info." << std::endl;
    test_standard_samples();
    test_roughness_set();
}

void TestFresnelCoeff::computeCoefficients(const MultiLayer& sample, double alpha,
                                           OpticalFresnel::MultiLayerCoeff& coeffs)
{
    // The vector has length K and points downwards, so a positive alpha gives a negative z
    // component. At alpha = 0 it runs parallel to the surface and k_z is zero.
    const kvector_t k(K * std::cos(alpha), 0.0, -K * std::sin(alpha));
    OpticalFresnel fresnel;
    fresnel.execute(sample, k, coeffs);
}

void TestFresnelCoeff::takeSample(const std::string& name, const char* caller)
{
    ISample* sample = SampleFactory::instance().createItem(name);
    // The cast gives null for any sample that is not a MultiLayer, and m_sample is then null when
    // the exception leaves. The caller's name goes into the message because both tests come
    // through here.
    m_sample = dynamic_cast<MultiLayer*>(sample);
    if (!m_sample)
        throw Exceptions::LogicErrorException(std::string("TestFresnelCoeff::") + caller
                                              + "() -> Error! The sample '" + name
                                              + "' is not a multilayer.");
}

void TestFresnelCoeff::test_standard_samples()
{
    std::vector<std::string> names;
    names.push_back("MultilayerOffspecTestcase1a");
    for (const std::string& name : names) {
        takeSample(name, "test_standard_samples");
        delete m_coeffs;
        // Nulling before the allocation keeps the member valid for the destructor if new throws.
        m_coeffs = 0;
        m_coeffs = new OutputData<OpticalFresnel::MultiLayerCoeff>();
        m_coeffs->addAxis("alpha_i", 2000, 0.0, two_degrees);
        for (OutputData<OpticalFresnel::MultiLayerCoeff>::iterator it = m_coeffs->begin();
             it != m_coeffs->end(); ++it) {
            // The iterator's linear index is turned back into the angle of that bin, so the stored
            // coefficients stay matched to their axis.
            const double alpha_i = m_coeffs->getValueOfAxis("alpha_i", it.getIndex());
            OpticalFresnel::MultiLayerCoeff coeffs;
            computeCoefficients(*m_sample, alpha_i, coeffs);
            *it = coeffs;
        }
        draw_standard_samples();
        delete m_coeffs;
        m_coeffs = 0;
    }
}

void TestFresnelCoeff::draw_standard_samples()
{
    // Counts the calls so that each canvas gets its own name: ROOT replaces an existing canvas
    // when a new one has the same name.
    static int ncall = 0;
    const size_t nlayers = m_sample->getNumberOfLayers();

    // |R| and |T| of every layer, and the flux balance.
    std::vector<TGraph*> gr_R(nlayers), gr_T(nlayers);
    for (size_t i = 0; i < nlayers; ++i) {
        // The pads keep pointers to the graphs they draw, so the graphs are left alive when this
        // method returns.
        gr_R[i] = new TGraph();
        gr_T[i] = new TGraph();
    }
    TGraph* gr_check = new TGraph();

    Int_t i_point = 0;
    for (OutputData<OpticalFresnel::MultiLayerCoeff>::const_iterator it = m_coeffs->begin();
         it != m_coeffs->end(); ++it, ++i_point) {
        const double alpha_i = m_coeffs->getValueOfAxis("alpha_i", it.getIndex());
        const double x = alpha_i / degree;
        const OpticalFresnel::MultiLayerCoeff& coeffs = *it;
        for (size_t i = 0; i < nlayers; ++i) {
            gr_R[i]->SetPoint(i_point, x, std::abs(coeffs[i].R));
            gr_T[i]->SetPoint(i_point, x, std::abs(coeffs[i].T));
        }
        // Reflected plus transmitted flux, per incident flux: 1 in a stack without absorption
        // and roughness. A NaN of k_z is not zero: the balance is then computed (as NaN).
        const OpticalFresnel::FresnelCoeff& top = coeffs[0];
        // The indexing needs at least one layer. With exactly one, top and bottom are the same
        // entry.
        const OpticalFresnel::FresnelCoeff& bottom = coeffs[nlayers - 1];
        double check = 1.0;
        if (top.kz.real() != 0.0) {
            // std::norm is the squared modulus. With |R|^2 = 0.36, |T|^2 = 1.28 and a k_z ratio of
            // 0.5 the balance is 0.36 + 0.64 = 1. The ratio is there because flux scales with k_z
            // as well as with the squared amplitude.
            check = std::norm(top.R)
                    + std::norm(bottom.T) * bottom.kz.real() / top.kz.real();
        } else {
            // The division is impossible here, so the point keeps the preset value 1 and the angle
            // is reported on the console.
            std::cout << "Re(k_{z,0}) = 0 for alpha_i = " << alpha_i << std::endl;
            std::cout << " and Re(k_{z,N+1}) = " << bottom.kz.real() << std::endl;
        }
        gr_check->SetPoint(i_point, x, check);
    }

    std::ostringstream name;
    name << "c1_test_fresnel_sample" << ncall++;
    TCanvas* c1 = new TCanvas(name.str().c_str(), "Fresnel Coefficients in Multilayer", 1024, 768);
    DrawHelper::instance().SetMagnifier(c1);
    const int nside = padsPerSide(nlayers);
    c1->Divide(nside, nside, 0.01, 0.01, 0);

    for (size_t i = 0; i < nlayers; ++i) {
        // Pads count from 1, because cd(0) selects the canvas itself; layer 0 is drawn in pad 1.
        c1->cd(static_cast<Int_t>(i) + 1);
        double xmin, xmax;
        // Both graphs of the layer set the frame together, so neither is cut off along the angle
        // axis.
        frameSpan({gr_R[i], gr_T[i]}, xmin, xmax);
        drawFrame(xmin, xmax);

        TLegend* leg = newLegend(0.725, 0.7, 0.89, 0.88, 1);
        std::ostringstream header;
        header << " layer #" << i;
        leg->SetHeader(header.str().c_str());

        styleGraph(gr_R[i], 600);
        gr_R[i]->Draw("pl same");
        leg->AddEntry(gr_R[i], " |R| ", "pl");
        styleGraph(gr_T[i], 632);
        gr_T[i]->Draw("pl same");
        leg->AddEntry(gr_T[i], " |T| ", "pl");
        leg->Draw();
    }

    // The balance in the pad of the bottom layer.
    styleGraph(gr_check, 616);
    // The current pad is still the one selected in the last pass of the loop, so this must come
    // before the next cd().
    gr_check->Draw("pl same");
    TLegend* leg_check = newLegend(0.625, 0.6, 0.89, 0.69, 0);
    leg_check->AddEntry(gr_check, "|R_top|+|T_bottom|", "pl");
    leg_check->Draw();

    // padsPerSide() reserved this pad: with three layers the sketch goes into pad 4 of the 2 x 2
    // grid.
    c1->cd(static_cast<Int_t>(nlayers) + 1);
    DrawHelper::instance().DrawMultilayer(m_sample);
}

void TestFresnelCoeff::test_roughness_set()
{
    takeSample("MultilayerOffspecTestcase1a", "test_roughness_set");

    std::cout << *m_sample << std::endl;
    std::cout << "-----" << std::endl;
    // The pool is created here and owned by this method; it gives access to the sample's
    // parameters by path.
    std::unique_ptr<ParameterPool> newpool(m_sample->createParameterTree());
    std::cout << *newpool << std::endl;

    // One parameter for the roughness of every interface.
    FitParameterLinked multipar;
    multipar.addMatchedParametersFromPool(newpool.get(), "/*/*/*/sigma");
    std::cout << "multipar: " << multipar << std::endl;
    std::cout << *m_sample << std::endl;

    delete m_coeffs;
    m_coeffs = 0;
    m_coeffs = new OutputData<OpticalFresnel::MultiLayerCoeff>();
    // Two axes make a grid of 1000 x 6 = 6000 points, each holding the coefficients of all layers.
    m_coeffs->addAxis("alpha_i", 1000, 0.0, two_degrees);
    m_coeffs->addAxis("roughness", 6, 0.0, 12.0);
    for (OutputData<OpticalFresnel::MultiLayerCoeff>::iterator it = m_coeffs->begin();
         it != m_coeffs->end(); ++it) {
        const double alpha_i = m_coeffs->getValueOfAxis("alpha_i", it.getIndex());
        const double roughness = m_coeffs->getValueOfAxis("roughness", it.getIndex());
        // The roughness has to be set before the coefficients are computed, since
        // computeCoefficients() takes the sample as it stands. The sample therefore keeps the last
        // value set when the loop ends.
        multipar.setValue(roughness);
        OpticalFresnel::MultiLayerCoeff coeffs;
        computeCoefficients(*m_sample, alpha_i, coeffs);
        *it = coeffs;
    }
    draw_roughness_set();
    delete m_coeffs;
    m_coeffs = 0;
}

void TestFresnelCoeff::draw_roughness_set()
{
    static int ncall = 0;
    const size_t nlayers = m_sample->getNumberOfLayers();
    const IAxis* roughness_axis = m_coeffs->getAxis("roughness");
    // Without a roughness axis the count is zero, and the graph lists and legends stay empty.
    const size_t nroughness = roughness_axis ? roughness_axis->getSize() : 0;

    // For each layer one graph of |R| per roughness.
    std::vector<std::vector<TGraph*>> gr_R(nlayers, std::vector<TGraph*>(nroughness));
    for (size_t i = 0; i < nlayers; ++i)
        for (size_t r = 0; r < nroughness; ++r)
            gr_R[i][r] = new TGraph();

    for (OutputData<OpticalFresnel::MultiLayerCoeff>::const_iterator it = m_coeffs->begin();
         it != m_coeffs->end(); ++it) {
        const double x = m_coeffs->getValueOfAxis("alpha_i", it.getIndex()) / degree;
        // The angle index is used as the point number, so each graph is filled in angle order
        // however the iterator walks the two axes.
        const Int_t a = static_cast<Int_t>(m_coeffs->getIndexOfAxis("alpha_i", it.getIndex()));
        const size_t r = m_coeffs->getIndexOfAxis("roughness", it.getIndex());
        const OpticalFresnel::MultiLayerCoeff& coeffs = *it;
        for (size_t i = 0; i < nlayers; ++i)
            gr_R[i][r]->SetPoint(a, x, std::abs(coeffs[i].R));
    }

    std::ostringstream name;
    name << "c1_test_fresnel_roughness" << ncall++;
    TCanvas* c1 = new TCanvas(name.str().c_str(), "Fresnel Coefficients in Multilayer", 1024, 768);
    DrawHelper::instance().SetMagnifier(c1);
    const int nside = padsPerSide(nlayers);
    c1->Divide(nside, nside, 0.01, 0.01, 0);

    for (size_t i = 0; i < nlayers; ++i) {
        c1->cd(static_cast<Int_t>(i) + 1);
        double xmin, xmax;
        frameSpan(gr_R[i], xmin, xmax);
        drawFrame(xmin, xmax);

        TLegend* leg = newLegend(0.18, 0.2, 0.28, 0.69, 1);
        std::ostringstream header;
        header << " layer #" << i;
        leg->SetHeader(header.str().c_str());
        for (size_t r = 0; r < nroughness; ++r) {
            // Colours start at index 1, because 0 is white in ROOT's default palette; the six
            // roughness steps use 1 to 6.
            styleGraph(gr_R[i][r], static_cast<Color_t>(r + 1));
            gr_R[i][r]->Draw("pl same");
            std::ostringstream label;
            // The label shows the index of the roughness step, not its value.
            label << "rgh " << r;
            leg->AddEntry(gr_R[i][r], label.str().c_str(), "pl");
        }
        leg->Draw();
    }

    c1->cd(static_cast<Int_t>(nlayers) + 1);
    DrawHelper::instance().DrawMultilayer(m_sample);
}
