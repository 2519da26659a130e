/*
 * Holds small separate experiments that print numbers or draw canvases to be judged by eye; none
 * of them reports a pass or a failure. execute starts just the mesocrystal drawing, and the others
 * have to be called directly. They hand no member data to one another, so they need no order.
 * Samples come from the catalogue through one helper, which rejects whatever is not a multilayer.
 */
#include "TestMiscellaneous.h"

#include "Bin1DCVector.h"
#include "DoubleToComplexInterpolatingFunction.h"
#include "DrawHelper.h"
#include "FormFactorFullSphere.h"
#include "IsGISAXSTools.h"
#include "MultiLayer.h"
#include "NDetector2d.h"
#include "OpticalFresnel.h"
#include "OutputData.h"
#include "OutputDataIOFactory.h"
#include "SampleFactory.h"
#include "TCanvas.h"
#include "TGraph.h"
#include "TH2D.h"
#include "Utils.h"

#include <cmath>
#include <complex>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

namespace
{

const double degree = M_PI / 180.0;

//! The catalogue's sample as a multilayer (the catalogue keeps it).
const MultiLayer* catalogueMultiLayer(const std::string& name, const char* method)
{
    // The cast yields null for a null item as well as for a sample of another class, so the one
    // test below covers both.
    const MultiLayer* sample =
        dynamic_cast<const MultiLayer*>(SampleFactory::instance().createItem(name));
    if (!sample)
        throw Exceptions::LogicErrorException(std::string("TestMiscellaneous::") + method
                                              + "() -> Error! The catalogue's sample '" + name
                                              + "' is not a multilayer.");
    return sample;
}

} // namespace

// Writes into a preallocated buffer and doubles it when full: with 4 of 4 slots taken it grows to
// 8, then fills slot 4 and counts 5. Doubling keeps the number of reallocations small, but needs a
// starting capacity above zero, since twice 0 is still 0.
void KVectorContainer::push_back(const Geometry::BasicVector3D<double>& v)
{
    if (m_current_position == m_max_buff_size) {
        std::cout << "KVectorContainer::push_back() -> Info. Increasing size of the buffer from "
                  << m_max_buff_size << " to " << 2 * m_max_buff_size << std::endl;
        m_max_buff_size *= 2;
        m_buffer.resize(m_max_buff_size);
    }
    m_buffer[m_current_position] = v;
    ++m_current_position;
}

void TestMiscellaneous::execute()
{
    test_DrawMesocrystal();
}

void TestMiscellaneous::test_DrawMesocrystal()
{
    DrawHelper::instance().DrawMesoCrystal(
        catalogueMultiLayer("MesoCrystal2", "test_DrawMesocrystal"));
}

void TestMiscellaneous::test_OutputDataIOFactory()
{
    std::unique_ptr<OutputData<double>> map(OutputDataIOFactory::getOutputData(
        Utils::FileSystem::GetHomePath()
        + "Examples/MesoCrystals/ex02_fitspheres/004_230_P144_im_full_qyqz.txt.gz"));
    TCanvas* c1 = new TCanvas("c1", "c1", 800, 800);
    c1->cd(0);
    gPad->SetRightMargin(0.14);
    gPad->SetLogz(1);
    TH2D* h2 = IsGISAXSTools::getOutputDataTH2D(*map, "xxx");
    h2->SetMinimum(100.);
    // The pad refers to h2 itself, so the histogram is not freed here, while the map goes at the
    // end of the method.
    h2->Draw("CONT4 Z");
}

void TestMiscellaneous::test_FastSin()
{
    for (int k = 0; k < 100; ++k) {
        // The 99 steps add up to 4 pi, so x runs from -2 pi to 2 pi and y, at half of it, from -pi
        // to pi.
        const double x = k * 0.12693303650867852 - 6.283185307179586;
        const double y = 0.5 * x;
        const std::complex<double> z(x, y);
        const std::complex<double> s = std::sin(z);
        // Uses sin(x + iy) = sin x cosh y + i cos x sinh y; the printed difference should stay at
        // rounding level.
        const std::complex<double> f(std::cosh(y) * std::sin(x), std::cos(x) * std::sinh(y));
        const std::complex<double> d = s - f;
        std::cout << "xx:" << z << " std::sin " << s << " sine:" << f << " diff:" << d << std::endl;
    }
}

void TestMiscellaneous::test_KVectorContainer()
{
    KVectorContainer container;
    for (int n = 0; n < 100; ++n) {
        container.push_back(Geometry::BasicVector3D<double>(double(n), 0.0, 0.0));
        // Runs over the buffer size, not the number stored, so unused slots are printed too and
        // each growth becomes visible.
        for (size_t j = 0; j < container.bufferSize(); ++j)
            std::cout << j << " " << container[j] << std::endl;
        std::cout << "size:" << container.size() << std::endl;
    }
}

void TestMiscellaneous::test_DoubleToComplexInterpolatingFunction()
{
    const MultiLayer* sample = catalogueMultiLayer("MultilayerOffspecTestcase1a",
                                                   "test_DoubleToComplexInterpolatingFunction");
    OutputData<double> map;
    map.addAxis(NDetector2d::ALPHA_AXIS_NAME, 200, 0.0, 2.0 * degree);
    const IAxis* axis = map.getAxis(NDetector2d::ALPHA_AXIS_NAME);

    // The wave number for a wavelength of 0.14, about 44.88. Each wave vector below has this
    // length, because cos² + sin² = 1, and only its angle changes.
    const double K = 2.0 * M_PI / (1.4 * 0.1);
    OpticalFresnel fresnel;
    OpticalFresnel::MultiLayerCoeff coeffs;
    std::map<double, std::complex<double>> table;
    for (size_t i = 0; i < axis->getSize(); ++i) {
        const double a = (*axis)[i];
        fresnel.execute(*sample, kvector_t(K * std::cos(a), 0.0, K * std::sin(a)), coeffs);
        // The map sorts the entries by angle, whatever order they are entered in.
        table[a] = coeffs[0].R;
    }
    const DoubleToComplexInterpolatingFunction interpolated(table, 0);

    const int npoints = 400;
    TGraph* gr_exact = new TGraph(npoints);
    TGraph* gr_interpolated = new TGraph(npoints);
    TGraph* gr_difference = new TGraph(npoints);
    for (int j = 0; j < npoints; ++j) {
        // Dividing by npoints - 1 puts the last point, j = 399, on the upper limit of 2 degrees.
        // There are twice as many points as table entries, so the interpolation is also tested
        // between them.
        const double a = 2.0 * degree * j / (npoints - 1);
        fresnel.execute(*sample, kvector_t(K * std::cos(a), 0.0, K * std::sin(a)), coeffs);
        const std::complex<double> exact = coeffs[0].R;
        const std::complex<double> interp = interpolated.evaluate(a);
        std::cout << j << " " << a << " true R:" << exact << " interp:" << interp << " "
                  << std::abs(interp - exact) << std::endl;
        gr_exact->SetPoint(j, a, std::abs(exact));
        gr_interpolated->SetPoint(j, a, std::abs(interp));
        // Compares the moduli, whereas the printout gives the modulus of the complex difference; a
        // pure phase error shows only in the printout.
        gr_difference->SetPoint(j, a, std::abs(interp) - std::abs(exact));
    }

    TCanvas* c1 = new TCanvas("c1", "c1", 1024, 768);
    c1->Divide(2, 2, 0.01, 0.01);
    TGraph* graphs[3] = {gr_exact, gr_interpolated, gr_difference};
    const char* titles[3] = {"exact", "interpolated", "difference"};
    for (int pad = 1; pad <= 3; ++pad) {
        c1->cd(pad);
        graphs[pad - 1]->SetTitle(titles[pad - 1]);
        graphs[pad - 1]->Draw("apl");
    }
}

void TestMiscellaneous::test_FormFactor()
{
    const FormFactorFullSphere ff_sphere(5.0);
    const int nbins = 51;
    const double qmin = -4.0, qmax = 4.0;
    // The 51 grid values from -4 to 4 are 0.16 apart, so each end is moved out by half a step,
    // 0.08, and 8.16 / 51 gives bins of 0.16 again. With limits of -4 and 4 the value 4 would fall
    // into the overflow bin.
    const double hmin = -4.08, hmax = 4.08; // bins centred on the grid values

    std::vector<TH2D*> slices[3];
    const char* formats[3] = {"h2_xy_z%d", "h2_xz_y%d", "h2_yz_x%d"};
    const char* axis_titles[3][2] = {{"x", "y"}, {"x", "z"}, {"y", "z"}};
    char name[32];
    for (int list = 0; list < 3; ++list)
        for (int k = 0; k < nbins; ++k) {
            std::snprintf(name, sizeof(name), formats[list], k);
            TH2D* h2 = new TH2D(name, name, nbins, hmin, hmax, nbins, hmin, hmax);
            h2->GetXaxis()->SetTitle(axis_titles[list][0]);
            h2->GetYaxis()->SetTitle(axis_titles[list][1]);
            slices[list].push_back(h2);
        }

    OutputData<double> map;
    map.addAxis("qx", nbins, qmin, qmax);
    map.addAxis("qy", nbins, qmin, qmax);
    map.addAxis("qz", nbins, qmin, qmax);
    const Bin1DCVector zero_bin(cvector_t(0.0, 0.0, 0.0), cvector_t(0.0, 0.0, 0.0));
    // Each of the 51³ = 132651 grid points goes into one slice of each list, chosen by the index
    // of the axis that the slice holds fixed. A bin is filled once, so its content is the modulus
    // itself and not a sum.
    for (OutputData<double>::const_iterator it = map.begin(); it != map.end(); ++it) {
        const size_t index = it.getIndex();
        const double qx = map.getValueOfAxis("qx", index);
        const double qy = map.getValueOfAxis("qy", index);
        const double qz = map.getValueOfAxis("qz", index);
        const size_t ix = map.getIndexOfAxis("qx", index);
        const size_t iy = map.getIndexOfAxis("qy", index);
        const size_t iz = map.getIndexOfAxis("qz", index);
        const double f = std::abs(ff_sphere.evaluate(cvector_t(qx, qy, qz), zero_bin, 0.0, 0.0));
        slices[0][iz]->Fill(qx, qy, f);
        slices[1][iy]->Fill(qx, qz, f);
        slices[2][ix]->Fill(qy, qz, f);
    }

    // Slices 0, 5, ..., 40 of each list go on the pads, which keep them; the others go.
    const char* canvas_names[3] = {"c1_xy", "c1_xz", "c1_yz"};
    for (int list = 0; list < 3; ++list) {
        TCanvas* c1 = new TCanvas(canvas_names[list], canvas_names[list], 1024, 768);
        DrawHelper::instance().SetMagnifier(c1);
        c1->Divide(3, 3, 0.01, 0.01);
        for (int pad = 1; pad <= 9; ++pad) {
            // Pads count from 1: pad 1 shows slice 0 at -4, pad 6 shows slice 25 at 0 and pad 9
            // shows slice 40 at 2.4.
            const int slice = 5 * (pad - 1);
            c1->cd(pad);
            if (list == 0)
                std::cout << slice << std::endl;
            slices[list][static_cast<size_t>(slice)]->Draw("surf");
        }
        // Slices 45 and 50 are multiples of 5 too but stand on no pad, hence the second test; 9
        // histograms stay and 42 go in each list.
        for (int k = 0; k < nbins; ++k)
            if (k % 5 != 0 || k > 40)
                delete slices[list][static_cast<size_t>(k)];
    }
}

// Prints both axis indices for the 2 × 4 = 8 points in iteration order, which shows which axis
// runs fastest.
void TestMiscellaneous::test_OutputDataTo2DArray()
{
    OutputData<double> map;
    map.addAxis(NDetector2d::PHI_AXIS_NAME, 2, 0.0, 2.0);
    map.addAxis(NDetector2d::ALPHA_AXIS_NAME, 4, 0.0, 4.0);
    for (OutputData<double>::const_iterator it = map.begin(); it != map.end(); ++it)
        std::cout << " index0:" << map.getIndexOfAxis(NDetector2d::PHI_AXIS_NAME, it.getIndex())
                  << " index1:" << map.getIndexOfAxis(NDetector2d::ALPHA_AXIS_NAME, it.getIndex())
                  << std::endl;
}
