// Specular optics of layer stacks: Parratt's recursion against independent facts.
#include "OpticalFresnel.h"
#include "OpticalLayerStack.h"

#include "Exceptions.h"
#include "Layer.h"
#include "LayerRoughness.h"
#include "MaterialManager.h"
#include "MultiLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {
typedef std::complex<double> C;
const double k_vac = 2.0 * M_PI / 0.154; // nm^-1
const double deg = M_PI / 180.0;

double kzVacuum(double alpha_deg)
{
    return -k_vac * std::sin(alpha_deg * deg); // a beam going down
}

// The flux balance |R_top|^2 + |T_bottom|^2 Re kz_bottom / Re kz_top (no absorption: 1).
double fluxBalance(const std::vector<FresnelCoeff>& c)
{
    const FresnelCoeff& top = c.front();
    const FresnelCoeff& bottom = c.back();
    return std::norm(top.R) + std::norm(bottom.T) * bottom.kz.real() / top.kz.real();
}

// Ten pairs of 5 nm and 10 nm layers on a substrate, all real indices (critical angle ~0.31 deg).
OpticalLayerStack periodicStack(double sigma)
{
    OpticalLayerStack s;
    s.addLayer(1.0);
    for (int i = 0; i < 10; ++i) {
        s.addLayer(0.999995, 5.0, sigma);
        s.addLayer(0.99999, 10.0, sigma);
    }
    s.addLayer(0.999985, 0.0, sigma);
    return s;
}
} // namespace

// One interface: the amplitudes are the Fresnel formulas of s-polarised waves, also with
// absorption and below the critical angle.
class SingleInterfaceTest : public ::testing::TestWithParam<std::tuple<double, C>> {};

TEST_P(SingleInterfaceTest, MatchesFresnelFormulas)
{
    const double alpha = std::get<0>(GetParam());
    const C n = std::get<1>(GetParam());
    OpticalLayerStack s;
    s.addLayer(1.0);
    s.addLayer(n);
    std::vector<FresnelCoeff> c;
    s.computeCoefficients(k_vac * k_vac, kzVacuum(alpha), c);
    ASSERT_EQ(c.size(), 2u);
    const C kz0 = k_vac * std::sin(alpha * deg);
    const C kz1 = k_vac * std::sqrt(n * n - std::cos(alpha * deg) * std::cos(alpha * deg));
    const C kz1_physical = kz1.imag() < 0 ? -kz1 : kz1;
    EXPECT_NEAR(std::abs(c[0].kz - kz0), 0.0, 1e-9 * k_vac);
    EXPECT_NEAR(std::abs(c[1].kz - kz1_physical), 0.0, 1e-7 * std::abs(kz1) + 1e-12);
    const C r = (kz0 - kz1_physical) / (kz0 + kz1_physical);
    const C t = 2.0 * kz0 / (kz0 + kz1_physical);
    EXPECT_NEAR(std::abs(c[0].R - r), 0.0, 1e-6) << "alpha " << alpha << " n " << n;
    EXPECT_NEAR(std::abs(c[1].T - t), 0.0, 1e-6) << "alpha " << alpha << " n " << n;
    EXPECT_EQ(c[0].T, C(1.0));
    EXPECT_EQ(c[1].R, C(0.0));
    EXPECT_GE(c[1].kz.imag(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    AnglesAndIndices, SingleInterfaceTest,
    ::testing::Combine(::testing::Values(0.05, 0.15, 0.199, 0.2, 0.3, 0.5, 1.0, 2.0),
                       ::testing::Values(C(0.999994, 0.0), C(0.999994, 2e-8), C(0.99999, 1e-6))));

TEST(OpticalLayerStackTest, TotalReflectionBelowTheCriticalAngle)
{
    OpticalLayerStack s;
    s.addLayer(1.0);
    s.addLayer(C(1.0 - 6e-6, 0.0));
    const double alpha_c = std::acos(1.0 - 6e-6) / deg; // 0.1985 deg
    std::vector<FresnelCoeff> c;
    for (double a : {0.01, 0.1, 0.19, 0.198}) {
        s.computeCoefficients(k_vac * k_vac, kzVacuum(a), c);
        EXPECT_NEAR(std::abs(c[0].R), 1.0, 1e-12) << a;
        EXPECT_NEAR(c[1].kz.real(), 0.0, 1e-9) << a; // evanescent in the substrate
        EXPECT_GT(c[1].kz.imag(), 0.0) << a;
    }
    s.computeCoefficients(k_vac * k_vac, kzVacuum(1.01 * alpha_c), c);
    EXPECT_LT(std::abs(c[0].R), 0.9);

    // Absorption takes a little of the totally reflected flux.
    OpticalLayerStack absorbing;
    absorbing.addLayer(1.0);
    absorbing.addLayer(C(1.0 - 6e-6, 2e-8));
    absorbing.computeCoefficients(k_vac * k_vac, kzVacuum(0.1), c);
    EXPECT_LT(std::abs(c[0].R), 1.0);
    EXPECT_GT(std::abs(c[0].R), 0.98);
}

TEST(OpticalLayerStackTest, EnergyBalanceWithoutAbsorption)
{
    const OpticalLayerStack s = periodicStack(0.0);
    std::vector<FresnelCoeff> c;
    for (double a : {0.05, 0.2, 0.3, 0.31, 0.32, 0.35, 0.5, 0.8, 1.3, 2.0}) {
        s.computeCoefficients(k_vac * k_vac, kzVacuum(a), c);
        EXPECT_NEAR(fluxBalance(c), 1.0, 1e-10) << "alpha " << a;
    }
}

TEST(OpticalLayerStackTest, RoughnessDampsReflectionAndLosesFlux)
{
    std::vector<FresnelCoeff> smooth, rough;
    periodicStack(0.0).computeCoefficients(k_vac * k_vac, kzVacuum(0.6), smooth);
    double previous = std::abs(smooth[0].R);
    for (double sigma : {1.0, 3.0, 12.0}) {
        periodicStack(sigma).computeCoefficients(k_vac * k_vac, kzVacuum(0.6), rough);
        EXPECT_LT(std::abs(rough[0].R), previous) << sigma;
        previous = std::abs(rough[0].R);
        EXPECT_LE(fluxBalance(rough), 1.0 + 1e-12) << sigma;
        for (const FresnelCoeff& layer : rough)
            EXPECT_LT(std::abs(layer.T), 3.0) << sigma;
    }
    // One rough interface: r damped by exactly exp(-2 kz0 kz1 sigma^2).
    OpticalLayerStack one;
    one.addLayer(1.0);
    one.addLayer(0.99999, 0.0, 2.0);
    std::vector<FresnelCoeff> c;
    one.computeCoefficients(k_vac * k_vac, kzVacuum(1.0), c);
    const C r0 = (c[0].kz - c[1].kz) / (c[0].kz + c[1].kz);
    EXPECT_NEAR(std::abs(c[0].R - r0 * std::exp(-2.0 * c[0].kz * c[1].kz * 4.0)), 0.0, 1e-12);
}

// A film on a substrate: Airy's sum r = (r01 + r12 e^{2 i kz1 d}) / (1 + r01 r12 e^{2 i kz1 d}).
TEST(OpticalLayerStackTest, ThinFilmMatchesAiryFormula)
{
    const C n1(0.99998, 3e-7), n2(0.999994, 2e-8);
    const double d = 23.0;
    OpticalLayerStack s;
    s.addLayer(1.0);
    s.addLayer(n1, d);
    s.addLayer(n2);
    std::vector<FresnelCoeff> c;
    for (double a : {0.1, 0.3, 0.45, 0.7, 1.5}) {
        s.computeCoefficients(k_vac * k_vac, kzVacuum(a), c);
        const double cos2 = std::cos(a * deg) * std::cos(a * deg);
        const C k0 = k_vac * std::sin(a * deg);
        const C k1 = k_vac * std::sqrt(n1 * n1 - cos2), k2 = k_vac * std::sqrt(n2 * n2 - cos2);
        const C r01 = (k0 - k1) / (k0 + k1), r12 = (k1 - k2) / (k1 + k2);
        const C ph = std::exp(C(0, 2) * k1 * d);
        EXPECT_NEAR(std::abs(c[0].R - (r01 + r12 * ph) / (1.0 + r01 * r12 * ph)), 0.0, 1e-9) << a;
    }
}

// The field and its derivative are continuous at every smooth interface: a check of T and R in
// every layer and of their phase reference (the layer's top).
TEST(OpticalLayerStackTest, FieldsAreContinuousAtInterfaces)
{
    OpticalLayerStack s;
    s.addLayer(1.0);
    s.addLayer(C(0.99999, 1e-7), 7.0);
    s.addLayer(C(0.999995, 0.0), 12.0);
    s.addLayer(C(0.99998, 5e-7), 3.0);
    s.addLayer(C(0.999985, 2e-8));
    std::vector<FresnelCoeff> c;
    for (double a : {0.0, 0.1, 0.25, 0.4, 1.0}) {
        s.computeCoefficients(k_vac * k_vac, kzVacuum(a), c);
        for (size_t j = 0; j + 1 < c.size(); ++j) {
            const double dj = s.thickness(j);
            const C I(0, 1);
            const C down = c[j].T * std::exp(I * c[j].kz * dj), up = c[j].R * std::exp(-I * c[j].kz * dj);
            EXPECT_NEAR(std::abs(down + up - (c[j + 1].T + c[j + 1].R)), 0.0, 1e-9) << a << " " << j;
            EXPECT_NEAR(std::abs(c[j].kz * (down - up) - c[j + 1].kz * (c[j + 1].T - c[j + 1].R)),
                        0.0, 1e-9 * k_vac)
                << a << " " << j;
        }
    }
}

TEST(OpticalLayerStackTest, GrazingAngleZeroIsFinite)
{
    // Ambient, a 10 nm layer of the ambient medium, substrate: k_z vanishes in both top layers.
    OpticalLayerStack s;
    s.addLayer(1.0);
    s.addLayer(1.0, 10.0);
    s.addLayer(0.999985);
    std::vector<FresnelCoeff> c;
    s.computeCoefficients(k_vac * k_vac, 0.0, c);
    for (const FresnelCoeff& layer : c)
        for (const C& v : {layer.kz, layer.r, layer.t, layer.X, layer.R, layer.T})
            EXPECT_TRUE(std::isfinite(v.real()) && std::isfinite(v.imag()));
    EXPECT_NEAR(std::abs(c[0].R - C(-1.0)), 0.0, 1e-12);
    EXPECT_EQ(c[2].T, C(0.0));
}

// On the horizon kz_0 = 0 in the ambient while kz_1 = k sqrt(n^2 - 1) stays finite, so the top
// interface reflects with r = -1 whatever lies below (no absorption, absorption, roughness: the
// Nevot-Croce factor exp(-2 kz_0 kz_1 sigma^2) is 1 there): the ambient field T + R vanishes.
// Towards the horizon 1 + R goes to 0 linearly in sin(alpha), continuously into that limit.
TEST(OpticalLayerStackTest, TopReflectionTendsToMinusOneAtTheHorizon)
{
    struct Case {
        const char* name;
        OpticalLayerStack stack;
    };
    auto single = [](C n, double sigma) {
        OpticalLayerStack s;
        s.addLayer(1.0);
        s.addLayer(n, 0.0, sigma);
        return s;
    };
    for (const Case& c : {Case{"real substrate", single(C(0.999994, 0.0), 0.0)},
                          Case{"absorbing substrate", single(C(0.99999, 1e-6), 0.0)},
                          Case{"rough substrate", single(C(0.999994, 2e-8), 3.0)},
                          Case{"rough multilayer", periodicStack(1.0)}}) {
        std::vector<FresnelCoeff> coeff;
        c.stack.computeCoefficients(k_vac * k_vac, 0.0, coeff);
        EXPECT_EQ(coeff[0].kz, C(0.0)) << c.name;
        EXPECT_NEAR(std::abs(coeff[0].R + 1.0), 0.0, 1e-15) << c.name;
        EXPECT_EQ(coeff[0].T, C(1.0)) << c.name;
        // (1 + R) / sin(alpha) at 1e-6 deg and 1e-7 deg: the same finite slope
        double slope[2];
        for (int i = 0; i < 2; ++i) {
            const double alpha = (i == 0 ? 1e-6 : 1e-7) * deg;
            c.stack.computeCoefficients(k_vac * k_vac, kzVacuum(alpha / deg), coeff);
            slope[i] = std::abs(1.0 + coeff[0].R) / std::sin(alpha);
        }
        EXPECT_GT(slope[1], 1.0) << c.name;
        EXPECT_NEAR(slope[0] / slope[1], 1.0, 1e-3) << c.name;
    }
}

TEST(OpticalLayerStackTest, DirectionOfTheWaveDoesNotMatter)
{
    const OpticalLayerStack s = periodicStack(1.0);
    std::vector<FresnelCoeff> down, up;
    s.computeCoefficients(k_vac * k_vac, kzVacuum(0.4), down);
    s.computeCoefficients(k_vac * k_vac, -kzVacuum(0.4), up);
    EXPECT_EQ(down, up);
}

TEST(OpticalLayerStackTest, PhysicalBranchOfTheRoot)
{
    // A negative zero imaginary part must not flip the root to -i.
    EXPECT_EQ(OpticalLayerStack::physicalRoot(C(-4.0, -0.0)), C(0.0, 2.0));
    EXPECT_EQ(OpticalLayerStack::physicalRoot(C(4.0, 0.0)), C(2.0, 0.0));
    const C r = OpticalLayerStack::physicalRoot(C(-1.0, -1e-3));
    EXPECT_GT(r.imag(), 0.0);
    EXPECT_NEAR(std::abs(r * r - C(-1.0, -1e-3)), 0.0, 1e-15);
}

TEST(OpticalLayerStackTest, BadStacksAreRefused)
{
    OpticalLayerStack one;
    one.addLayer(1.0);
    std::vector<FresnelCoeff> c;
    EXPECT_THROW(one.computeCoefficients(k_vac * k_vac, 1.0, c), Exceptions::LogicErrorException);
    OpticalLayerStack s;
    EXPECT_THROW(s.addLayer(C(NAN, 0.0)), Exceptions::LogicErrorException);
    EXPECT_THROW(s.addLayer(1.0, -1.0), Exceptions::LogicErrorException);
    EXPECT_THROW(s.addLayer(1.0, 0.0, -0.5), Exceptions::LogicErrorException);
}

namespace {
MultiLayer* makeFilmSample(double sigma)
{
    MaterialManager& mm = MaterialManager::instance();
    const IMaterial* air = mm.addHomogeneousMaterial("FresnelTestAir", C(1.0, 0.0));
    const IMaterial* film = mm.addHomogeneousMaterial("FresnelTestFilm", C(0.99998, 3e-7));
    const IMaterial* sub = mm.addHomogeneousMaterial("FresnelTestSubstrate", C(0.999994, 2e-8));
    MultiLayer* ml = new MultiLayer();
    ml->addLayer(Layer(air));
    ml->addLayerWithTopRoughness(Layer(film, 23.0), LayerRoughness(sigma, 0.3, 100.0));
    ml->addLayerWithTopRoughness(Layer(sub), LayerRoughness(sigma, 0.3, 100.0));
    return ml;
}
} // namespace

TEST(OpticalFresnelTest, ExecuteUsesTheSampleStack)
{
    std::unique_ptr<MultiLayer> ml(makeFilmSample(0.5));
    OpticalLayerStack s;
    s.addLayer(1.0);
    s.addLayer(C(0.99998, 3e-7), 23.0, 0.5);
    s.addLayer(C(0.999994, 2e-8), 0.0, 0.5);
    std::vector<FresnelCoeff> expected;
    s.computeCoefficients(k_vac * k_vac, kzVacuum(0.3), expected);

    OpticalFresnel fresnel;
    OpticalFresnel::MultiLayerCoeff coeff;
    coeff.resize(7); // replaced, not appended to
    const kvector_t k(k_vac * std::cos(0.3 * deg), 0.0, kzVacuum(0.3));
    fresnel.execute(*ml, k, coeff);
    ASSERT_EQ(coeff.size(), 3u);
    EXPECT_EQ(coeff.data(), expected);
    EXPECT_NEAR(std::real(coeff[0].kz), k_vac * std::sin(0.3 * deg), 1e-9);
}

TEST(OpticalFresnelTest, BadInputIsRefused)
{
    OpticalFresnel fresnel;
    OpticalFresnel::MultiLayerCoeff coeff;
    std::unique_ptr<MultiLayer> ml(makeFilmSample(0.0));
    EXPECT_THROW(fresnel.execute(*ml, kvector_t(0, 0, 0), coeff), Exceptions::LogicErrorException);
    EXPECT_THROW(fresnel.execute(*ml, kvector_t(NAN, 0, 1), coeff), Exceptions::LogicErrorException);
    MultiLayer single;
    single.addLayer(Layer(MaterialManager::instance().addHomogeneousMaterial("FresnelTestAir", C(1.0, 0.0))));
    EXPECT_THROW(fresnel.execute(single, kvector_t(40, 0, -1), coeff), Exceptions::LogicErrorException);
    EXPECT_THROW(fresnel.clone(), Exceptions::NotImplementedException);
}
