// The map of mesocrystal1's sample shows its crystal: the strongest peaks of the simulated map lie
// where the scattering vector meets a point of the reciprocal lattice, to one detector cell. The
// map is the test's (sample, beam, resolution, detector window) on a grid three times coarser.
#include "ResolutionFunction2DSimple.h"
#include "Simulation.h"
#include "TestMesoCrystal1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace {

// The beam and the sample's layer, from the test's set-up: wavelength 0.177 nm, alpha_i 0.4
// degrees; the meso-crystal layer's index with the surface filling ratio 0.159.
const double wavelength = 0.177;
const double alpha_i = 0.4 * M_PI / 180.0;

//! The z component of a wave of the vacuum angle alpha inside a layer of index n.
double layerKz(double k, double alpha, std::complex<double> n)
{
    const double c = std::cos(alpha);
    return std::real(k * std::sqrt(n * n - c * c));
}

struct Peak {
    size_t i_phi, i_alpha;
    double value;
};

} // namespace

TEST(MesoCrystalPeaks, StrongestPeaksSitOnTheReciprocalLattice)
{
    // A detector three times coarser than the test's on the same window.
    const size_t n_phi = 73, n_alpha = 73;
    const double phi_min = 0.0201647, phi_max = 0.0599528, alpha_min = 0.00010879,
                 alpha_max = 0.0399347;
    TestMesoCrystal1::SampleBuilder builder;
    Simulation simulation;
    simulation.setSampleBuilder(&builder);
    simulation.setDetectorParameters(n_phi, phi_min, phi_max, n_alpha, alpha_min, alpha_max, false);
    simulation.setDetectorResolutionFunction(new ResolutionFunction2DSimple(0.00017, 0.00017));
    simulation.setBeamParameters(wavelength, -alpha_i, 0.0);
    simulation.runSimulation();
    const OutputData<double>& map = *simulation.getOutputData();

    // local maxima over their 3 x 3 neighbourhood, strongest first
    std::vector<Peak> peaks;
    auto at = [&](size_t ip, size_t ia) { return map[ip * n_alpha + ia]; };
    for (size_t ip = 1; ip + 1 < n_phi; ++ip)
        for (size_t ia = 1; ia + 1 < n_alpha; ++ia) {
            bool is_max = true;
            for (int dp = -1; dp <= 1; ++dp)
                for (int da = -1; da <= 1; ++da)
                    if ((dp || da) && at(ip + dp, ia + da) >= at(ip, ia))
                        is_max = false;
            if (is_max)
                peaks.push_back(Peak{ip, ia, at(ip, ia)});
        }
    std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.value > b.value; });

    // the crystal: trigonal, a = 2 x 6.212 nm, c = 2.3 a; the rhombohedral basis leaves the
    // points with -h + k + l a multiple of 3
    const double a = 2 * 6.212, c = 2.3 * a;
    const double b_in_plane = 4 * M_PI / (std::sqrt(3.0) * a), b_z = 2 * M_PI / c;
    const double k = 2 * M_PI / wavelength;
    const std::complex<double> n_particle(0.9999716, 4.7e-7);
    const double f = 0.159;
    const std::complex<double> n_layer = std::sqrt(f * (0.7886 * n_particle * n_particle + 0.2114) + 1.0 - f);
    const double dphi = (phi_max - phi_min) / (n_phi - 1), dalpha = (alpha_max - alpha_min) / (n_alpha - 1);

    auto q_par = [&](double phi, double alpha) {
        const double qx = k * (std::cos(alpha_i) - std::cos(alpha) * std::cos(phi));
        const double qy = -k * std::cos(alpha) * std::sin(phi);
        return std::sqrt(qx * qx + qy * qy);
    };
    // q_z of the four distorted-wave channels: (+-k_iz) - (+-k_fz) in the layer
    auto q_z = [&](double alpha, int channel) {
        const double kzi = -layerKz(k, alpha_i, n_layer), kzf = layerKz(k, alpha, n_layer);
        return (channel & 1 ? -kzi : kzi) - (channel & 2 ? -kzf : kzf);
    };
    auto changes_sign = [](double lo, double hi) { return lo == 0 || hi == 0 || (lo < 0) != (hi < 0); };

    // A peak is explained by a reciprocal point G when, within one cell on either side, |q_par|
    // crosses |G_par| along phi_f and q_z of one of the channels crosses G_z along alpha_f.
    ASSERT_FALSE(peaks.empty());
    const double strongest = peaks.front().value;
    size_t n_checked = 0;
    for (const Peak& p : peaks) {
        if (p.value < 0.01 * strongest)
            break;
        const double phi = phi_min + p.i_phi * dphi, alpha = alpha_min + p.i_alpha * dalpha;
        bool on_ring = false, on_point = false;
        for (int h = -6; h <= 6; ++h)
            for (int kk = -6; kk <= 6; ++kk) {
                const double g_par = b_in_plane * std::sqrt(double(h * h + kk * kk + h * kk));
                if (!changes_sign(q_par(phi - dphi, alpha) - g_par, q_par(phi + dphi, alpha) - g_par))
                    continue;
                on_ring = true;
                for (int l = -10; l <= 10; ++l) {
                    if ((((-h + kk + l) % 3) + 3) % 3 != 0)
                        continue;
                    for (int channel = 0; channel < 4; ++channel)
                        if (changes_sign(q_z(alpha - dalpha, channel) - l * b_z,
                                         q_z(alpha + dalpha, channel) - l * b_z))
                            on_point = true;
                }
            }
        // every peak above 1 % of the strongest lies on a Bragg rod; those above 10 % (the main
        // maxima, not the fringes of the crystals' finite height) at a reciprocal point
        EXPECT_TRUE(on_ring) << "peak at phi_f " << phi << ", alpha_f " << alpha << " ("
                             << p.value / strongest << " of the strongest) lies on no rod";
        if (p.value >= 0.1 * strongest) {
            EXPECT_TRUE(on_point) << "peak at phi_f " << phi << ", alpha_f " << alpha << " ("
                                  << p.value / strongest << " of the strongest) meets no point";
            ++n_checked;
        }
    }
    EXPECT_GE(n_checked, 5u);
}
