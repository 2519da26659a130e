/*
 * Evaluates a cylinder form factor directly, without a simulation, on a 200 by 200 grid of
 * detector angles and draws the logarithm of its squared magnitude. The constructor lays out the
 * grid in m_data, execute() overwrites every cell and then calls draw(), which reads the same map.
 * Grid angles are stored in degrees and converted to radians for the calculation.
 */
#include "TestFormFactor.h"

#include "AxisDouble.h"
#include "Bin1DCVector.h"
#include "NDetector2d.h"
#include "TCanvas.h"
#include "TH2D.h"
#include "TStyle.h"

#include <cmath>

namespace
{
// These names are the keys of the axes in m_data, so the constructor and the lookups must use the
// same ones. The plot's axis titles come from NDetector2d instead.
const char* const y_axis_name = "detector y-axis";
const char* const z_axis_name = "detector z-axis";
} // namespace

TestFormFactor::TestFormFactor()
    : m_data(new OutputData<double>())
    , m_form_factor(50.0, 50.0)
{
    m_data->addAxis(AxisDouble(y_axis_name, 200, -4.0, 4.0));
    m_data->addAxis(AxisDouble(z_axis_name, 200, 0.0, 4.0));
}

void TestFormFactor::execute()
{
    const IAxis* y_axis = m_data->getAxis(y_axis_name);
    const IAxis* z_axis = m_data->getAxis(z_axis_name);
    const double lambda = 1.0;
    const double alpha_i = 0.2 * M_PI / 180.0;
    const double k = 2.0 * M_PI / lambda;
    // The incoming wave travels down towards the sample at 0.2 degrees, hence the negative z
    // component.
    const cvector_t k_i(k * std::cos(alpha_i), 0.0, -k * std::sin(alpha_i));

    for (OutputData<double>::iterator it = m_data->begin(); it != m_data->end(); ++it) {
        const size_t index_y = m_data->getIndexOfAxis(y_axis_name, it.getIndex());
        const size_t index_z = m_data->getIndexOfAxis(z_axis_name, it.getIndex());
        // Turns the flat map index into two axis positions, then degrees into radians. At phi_f =
        // 4 degrees and alpha_f = 0, for instance, the y component of k_f is 2 pi * sin(4
        // degrees), about 0.438.
        const double phi_f = M_PI * (*y_axis)[index_y] / 180.0;
        const double alpha_f = M_PI * (*z_axis)[index_z] / 180.0;
        const cvector_t k_f(k * std::cos(alpha_f) * std::cos(phi_f),
                            k * std::cos(alpha_f) * std::sin(phi_f), k * std::sin(alpha_f));
        // A bin of zero extent: the amplitude at the single vector q = k_i - k_f.
        const Bin1DCVector k_f_bin(k_f, k_f);
        *it = std::norm(m_form_factor.evaluate(k_i, k_f_bin, -alpha_i, alpha_f));
    }
    draw();
}

void TestFormFactor::draw()
{
    // ROOT keeps the canvas, and the histogram drawn on it.
    new TCanvas("c1_test_formfactor", "Cylinder Formfactor", 0, 0, 1024, 768);
    const IAxis* y_axis = m_data->getAxis(y_axis_name);
    const IAxis* z_axis = m_data->getAxis(z_axis_name);
    const size_t ny = y_axis->getSize(), nz = z_axis->getSize();
    TH2D* p_hist2D = new TH2D("p_hist2D", "Cylinder Formfactor", static_cast<Int_t>(ny),
                              (*y_axis)[0], (*y_axis)[ny - 1], static_cast<Int_t>(nz),
                              (*z_axis)[0], (*z_axis)[nz - 1]);
    p_hist2D->UseCurrentStyle();
    p_hist2D->GetXaxis()->SetTitle(NDetector2d::PHI_AXIS_NAME.c_str());
    p_hist2D->GetYaxis()->SetTitle(NDetector2d::ALPHA_AXIS_NAME.c_str());

    for (OutputData<double>::const_iterator it = m_data->begin(); it != m_data->end(); ++it) {
        const double y = (*y_axis)[m_data->getIndexOfAxis(y_axis_name, it.getIndex())];
        const double z = (*z_axis)[m_data->getIndexOfAxis(z_axis_name, it.getIndex())];
        // The map keeps linear values and the logarithm is taken here, so the colour scale itself
        // stays linear. An exact zero would become minus infinity.
        p_hist2D->Fill(y, z, std::log(*it));
    }
    p_hist2D->SetContour(50);
    gStyle->SetPalette(51, 0, 1.0);
    gStyle->SetOptStat(0);
    p_hist2D->Draw("CONT4");
}
