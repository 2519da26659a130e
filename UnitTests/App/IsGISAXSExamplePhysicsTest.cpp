// Physics of the example samples on small detector grids (the example tests' maps equal those of
// the catalogue twins, which these tests simulate): mirror symmetry in phi_f where the sample is
// mirror-symmetric, and the Yoneda band at the substrate's critical angle where there is a
// substrate, and not where there is none.
#include "FormFactorCylinder.h"
#include "InterferenceFunctionNone.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "SampleFactory.h"
#include "Simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

const double degree = M_PI / 180.0;

//! Flat cylinders (height 0.2 nm) on the standard substrate: their form factor hardly depends
//! on q_z, so the distorted-wave map follows |1 + R(alpha_f)|^2, whose maximum is at the
//! critical angle.
MultiLayer* flatCylindersOnSubstrate()
{
    static MultiLayer multi_layer;
    if (multi_layer.getNumberOfLayers() == 0) {
        Layer air_layer;
        air_layer.setMaterial(MaterialManager::instance().addHomogeneousMaterial("Air", 1.0, 0.0));
        Layer substrate_layer;
        substrate_layer.setMaterial(
            MaterialManager::instance().addHomogeneousMaterial("Substrate", 0.999994, 2e-8));
        ParticleDecoration decoration(
            new Particle(complex_t(0.9994, 2e-8), new FormFactorCylinder(0.2, 5.0)), 0.0, 1.0);
        decoration.addInterferenceFunction(new InterferenceFunctionNone());
        multi_layer.addLayer(LayerDecorator(air_layer, decoration));
        multi_layer.addLayer(substrate_layer);
    }
    return &multi_layer;
}

std::unique_ptr<OutputData<double>> simulate(const std::string& name, size_t n_phi, double phi_min,
                                             double phi_max, size_t n_alpha, double alpha_min,
                                             double alpha_max, const SimulationParameters& params)
{
    testing::internal::CaptureStdout(); // the builder of example 15 reports its replacements
    MultiLayer* p_sample =
        name == "flat cylinders"
            ? flatCylindersOnSubstrate()
            : dynamic_cast<MultiLayer*>(SampleFactory::instance().createItem(name));
    if (!p_sample)
        throw std::runtime_error(name + " is not a multilayer");
    Simulation simulation;
    simulation.setDetectorParameters(n_phi, phi_min, phi_max, n_alpha, alpha_min, alpha_max, true);
    simulation.setBeamParameters(0.1, -0.2 * degree, 0.0);
    simulation.m_sim_params = params;
    simulation.setSample(*p_sample);
    simulation.runSimulation();
    testing::internal::GetCapturedStdout();
    return std::unique_ptr<OutputData<double>>(simulation.getOutputDataClone());
}

struct SampleCase {
    std::string name;
    SimulationParameters params;
    bool symmetric; //!< mirror-symmetric about the plane of incidence
};

std::ostream& operator<<(std::ostream& os, const SampleCase& c)
{
    return os << c.name;
}

//! The largest relative difference between I(phi, alpha) and I(-phi, alpha) on a grid over phi
//! from -2 to 2 degrees.
double mirrorAsymmetry(const SampleCase& c)
{
    const size_t n_phi = 21, n_alpha = 6;
    std::unique_ptr<OutputData<double>> p_map = simulate(
        c.name, n_phi, -2.0 * degree, 2.0 * degree, n_alpha, 0.1 * degree, 2.0 * degree, c.params);
    double worst = 0.0;
    for (size_t iphi = 0; iphi < n_phi / 2; ++iphi)
        for (size_t ialpha = 0; ialpha < n_alpha; ++ialpha) {
            const double left = (*p_map)[iphi * n_alpha + ialpha];
            const double right = (*p_map)[(n_phi - 1 - iphi) * n_alpha + ialpha];
            worst = std::max(worst, std::fabs(left - right) / std::max(left, right));
        }
    return worst;
}

class ExampleSymmetryTest : public ::testing::TestWithParam<SampleCase>
{
};

TEST_P(ExampleSymmetryTest, MirrorSymmetricSamplesScatterAlikeToBothSides)
{
    const double asymmetry = mirrorAsymmetry(GetParam());
    if (GetParam().symmetric)
        EXPECT_LE(asymmetry, 1e-9);
    else
        EXPECT_GT(asymmetry, 1e-3) << "a sample without mirror symmetry must show it";
}

const SimulationParameters standard;
const SimulationParameters lattice(0, 1, 1);

INSTANTIATE_TEST_SUITE_P(
    Samples, ExampleSymmetryTest,
    ::testing::Values(SampleCase{"IsGISAXS2_CylindersMixture", standard, true},
                      SampleCase{"IsGISAXS3_CylinderDWBA", standard, true},
                      SampleCase{"IsGISAXS3_CylinderBA", standard, true},
                      SampleCase{"IsGISAXS3_CylinderBASize", standard, true},
                      SampleCase{"IsGISAXS4_1DDL", standard, true},
                      // The 2D paracrystal is the product of two 1D paracrystals along a1 (0
                      // degrees) and a2 (120 degrees); the mirror y -> -y takes a2 to -a1 - a2,
                      // so the product is not mirror-symmetric, hexagonal as the lattice is.
                      SampleCase{"IsGISAXS4_2DDL", standard, false},
                      SampleCase{"IsGISAXS6_lattice", lattice, true},
                      // The basis factor |1 + exp(i q.(5, 5))|^2 multiplies the lattice sum at q:
                      // symmetric at the reciprocal lattice points, not in the tails between.
                      SampleCase{"IsGISAXS6_centered", lattice, false},
                      SampleCase{"IsGISAXS6_rotated", lattice, false},
                      SampleCase{"IsGISAXS7_mor", SimulationParameters(0, 3, 0), false},
                      SampleCase{"IsGISAXS8_2DDL_lattice", standard, true},
                      SampleCase{"IsGISAXS8_2DDL_lattice2", standard, true},
                      SampleCase{"IsGISAXS9_Pyramid", standard, true},
                      SampleCase{"IsGISAXS9_RotatedPyramid", standard, true},
                      SampleCase{"IsGISAXS10_CylindersParacrystal1D", standard, true},
                      SampleCase{"IsGISAXS11_CoreShellParticle", standard, true},
                      SampleCase{"IsGISAXS14_LayeredSpheresOnGradedInterface", standard, true},
                      SampleCase{"IsGISAXS15_SSCA", SimulationParameters(0, 2, 0), true}));

struct YonedaCase {
    std::string name;
    double substrate_index; //!< real part; 0 for a sample without substrate
    double below;           //!< how far below the critical angle the maximum may lie (degrees)
};

std::ostream& operator<<(std::ostream& os, const YonedaCase& c)
{
    return os << c.name;
}

class ExampleYonedaTest : public ::testing::TestWithParam<YonedaCase>
{
};

// Along alpha_f at phi_f = 0.3 degrees: on a substrate the intensity peaks at the critical angle
// acos(n), where |1 + R(alpha_f)| is largest, for flat particles. For particles of height H the
// path difference k_z H between the wave scattered straight out and the one reflected by the
// substrate first moves the maximum somewhat below it. Without a substrate the intensity falls
// off from the horizon.
TEST_P(ExampleYonedaTest, BandAtTheCriticalAngleOnlyOverASubstrate)
{
    const YonedaCase& c = GetParam();
    const size_t n_alpha = 61;
    const double step = 0.01 * degree;
    std::unique_ptr<OutputData<double>> p_scan =
        simulate(c.name, 1, 0.3 * degree, 0.3 * degree, n_alpha, step, n_alpha * step, standard);
    size_t peak = 0;
    for (size_t i = 1; i < n_alpha; ++i)
        if ((*p_scan)[i] > (*p_scan)[peak])
            peak = i;
    const double peak_angle = (peak + 1) * step;
    if (c.substrate_index > 0.0) {
        const double critical_angle = std::acos(c.substrate_index);
        EXPECT_GE(peak_angle, critical_angle - c.below * degree - 1.5 * step);
        EXPECT_LE(peak_angle, critical_angle + 1.5 * step)
            << "peak at " << peak_angle / degree << " degrees, critical angle "
            << critical_angle / degree;
        EXPECT_GT((*p_scan)[peak], 2.0 * (*p_scan)[n_alpha - 1]);
    } else {
        for (size_t i = 1; i < n_alpha; ++i)
            ASSERT_LE((*p_scan)[i], (*p_scan)[i - 1]) << "a band at " << (i + 1) * step / degree;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ExampleYonedaTest,
    ::testing::Values(YonedaCase{"flat cylinders", 0.999994, 0.0},
                      YonedaCase{"IsGISAXS3_CylinderDWBA", 0.999994, 0.04},
                      YonedaCase{"IsGISAXS4_1DDL", 0.999994, 0.04},
                      YonedaCase{"IsGISAXS9_Pyramid", 0.999994, 0.04},
                      YonedaCase{"IsGISAXS10_CylindersParacrystal1D", 0.999995, 0.04},
                      YonedaCase{"IsGISAXS14_LayeredSpheresOnGradedInterface", 0.999994, 0.04},
                      YonedaCase{"IsGISAXS3_CylinderBA", 0.0, 0.0},
                      YonedaCase{"IsGISAXS3_CylinderBASize", 0.0, 0.0}));

} // namespace
