// Diffuse scattering of rough interfaces, first-order distorted-wave approximation.
#include "DWBADiffuseReflection.h"

#include "Exceptions.h"
#include "Layer.h"
#include "LayerRoughness.h"
#include "MaterialManager.h"
#include "MultiLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
typedef std::complex<double> C;
// Wavenumber for a wavelength of 0.154 nm, about 40.8 per nm; the layer thicknesses below are in
// nm too.
const double K = 2.0 * M_PI / 0.154;
const double deg = M_PI / 180.0;

// The beam travels down into the sample, so z is negative: at 0.5 degrees it is about -0.356.
kvector_t incoming(double alpha_deg)
{
    return kvector_t(K * std::cos(alpha_deg * deg), 0.0, -K * std::sin(alpha_deg * deg));
}
// Same angle convention as incoming() but leaving upwards. Swapping the angles between the two
// functions thus gives the time-reversed path that the reciprocity test needs.
kvector_t outgoing(double alpha_deg)
{
    return kvector_t(K * std::cos(alpha_deg * deg), 0.0, K * std::sin(alpha_deg * deg));
}

const IMaterial* material(const char* name, C n)
{
    return MaterialManager::instance().addHomogeneousMaterial(name, n);
}

// Air on a rough substrate.
std::unique_ptr<MultiLayer> roughSurface(C n_substrate, double sigma)
{
    std::unique_ptr<MultiLayer> ml(new MultiLayer());
    // The top layer has no interface above it and is added without roughness; the single rough
    // interface belongs to the substrate.
    ml->addLayer(Layer(material("DiffuseTestAir", 1.0)));
    ml->addLayerWithTopRoughness(Layer(material("DiffuseTestSubstrate", n_substrate)),
                                 LayerRoughness(sigma, 0.3, 500.0));
    return ml;
}

// Ten bilayers on a substrate, every interface with the same roughness.
std::unique_ptr<MultiLayer> roughMultilayer(double cross_corr_length)
{
    std::unique_ptr<MultiLayer> ml(new MultiLayer());
    const LayerRoughness r(1.0, 0.3, 500.0);
    ml->addLayer(Layer(material("DiffuseTestAir", 1.0)));
    // With air and substrate this makes 22 layers and 21 rough interfaces, over a stack 150 nm
    // thick. The cross-correlation lengths used by the tests are to be read against that
    // thickness.
    for (int i = 0; i < 10; ++i) {
        ml->addLayerWithTopRoughness(Layer(material("DiffuseTestA", C(0.999995, 0.0)), 5.0), r);
        ml->addLayerWithTopRoughness(Layer(material("DiffuseTestB", C(0.99999, 0.0)), 10.0), r);
    }
    ml->addLayerWithTopRoughness(Layer(material("DiffuseTestSubstrate", C(0.999985, 0.0))), r);
    ml->setCrossCorrLength(cross_corr_length);
    return ml;
}
} // namespace

// A single rough surface is Sinha's result: (k^4 / 16 pi^2) |1 - n^2|^2 |t_i t_f|^2
// |exp(-(kz_i + kz_f)^2 sigma^2 / 2)|^2 PSD(q_par), the fields those transmitted into the
// substrate.
TEST(DWBADiffuseReflectionTest, SingleSurfaceIsSinhasResult)
{
    // The critical angle is about 0.314 degrees, so the angles below cover both evanescent and
    // propagating waves in the substrate.
    const C n(0.999985, 1e-7);
    const double sigma = 0.8;
    std::unique_ptr<MultiLayer> ml = roughSurface(n, sigma);
    DWBADiffuseReflection diffuse;
    for (double ai : {0.1, 0.3, 0.6})
        for (double af : {0.05, 0.25, 0.5, 1.2}) {
            diffuse.execute(*ml, incoming(ai), outgoing(af));
            // Vertical wavenumber inside a medium of the given index. Of the two square roots the
            // one with non-negative imaginary part is taken, so that the wave decays with depth;
            // the other would grow without bound below the critical angle.
            auto kz = [&](double a, C index) {
                C v = K * std::sqrt(index * index - std::cos(a * deg) * std::cos(a * deg));
                return v.imag() < 0 ? -v : v;
            };
            const C kz0i = K * std::sin(ai * deg), kz0f = K * std::sin(af * deg);
            const C kz1i = kz(ai, n), kz1f = kz(af, n);
            const C ti = 2.0 * kz0i / (kz0i + kz1i), tf = 2.0 * kz0f / (kz0f + kz1f);
            // The exponent is complex, because it uses the wavenumbers inside the substrate; its
            // squared modulus is taken later, together with the transmitted fields.
            const C damping = std::exp(-0.5 * (kz1i + kz1f) * (kz1i + kz1f) * sigma * sigma);
            const double qx = K * (std::cos(ai * deg) - std::cos(af * deg));
            const double psd = LayerRoughness(sigma, 0.3, 500.0).getSpectralFun(kvector_t(qx, 0, 0));
            const double expected = K * K * K * K / (16.0 * M_PI * M_PI) * std::norm(1.0 - n * n)
                                    * std::norm(ti * tf * damping) * psd;
            EXPECT_NEAR(diffuse.getDiffuseAutocorr(), expected, 1e-9 * expected) << ai << " " << af;
            // One interface has no partner to correlate with, so the cross term is exactly zero.
            EXPECT_EQ(diffuse.getDiffuseCrosscorr(), 0.0);
        }
}

// Reciprocity: exchanging the incoming and outgoing directions leaves the scattering unchanged.
TEST(DWBADiffuseReflectionTest, ReciprocityInAMultilayer)
{
    // A finite correlation length of 300 nm brings the cross term into the comparison as well.
    std::unique_ptr<MultiLayer> ml = roughMultilayer(300.0);
    DWBADiffuseReflection a, b;
    for (double ai : {0.1, 0.35, 0.9})
        for (double af : {0.2, 0.5, 1.5}) {
            a.execute(*ml, incoming(ai), outgoing(af));
            b.execute(*ml, incoming(af), outgoing(ai));
            EXPECT_NEAR(a.getDiffuse(), b.getDiffuse(), 1e-9 * a.getDiffuse()) << ai << " " << af;
            // Guards against a comparison of zero with zero, which would satisfy the line above.
            EXPECT_GT(a.getDiffuseAutocorr(), 0.0);
        }
}

TEST(DWBADiffuseReflectionTest, CrossCorrelationOnlyForCorrelatedInterfaces)
{
    DWBADiffuseReflection diffuse;
    std::unique_ptr<MultiLayer> uncorrelated = roughMultilayer(0.0);
    diffuse.execute(*uncorrelated, incoming(0.5), outgoing(0.6));
    EXPECT_EQ(diffuse.getDiffuseCrosscorr(), 0.0);
    // Saved now because the next execute on the same object replaces the result.
    const double autocorr = diffuse.getDiffuseAutocorr();

    // Fully correlated interfaces replicate one profile: they scatter in phase on the Bragg
    // sheet of the 15 nm period (first order, refraction by the mean delta included), where the
    // cross term makes the sum several times the incoherent one, and they cancel between sheets.
    std::unique_ptr<MultiLayer> correlated = roughMultilayer(1e10);
    diffuse.execute(*correlated, incoming(0.5), outgoing(0.6));
    // The correlation length may change only the cross term, not the sum over single interfaces.
    EXPECT_DOUBLE_EQ(diffuse.getDiffuseAutocorr(), autocorr);
    EXPECT_NE(diffuse.getDiffuseCrosscorr(), 0.0);
    // Thickness-weighted mean of the two layers, 8.33e-6. Bragg's law alone gives 0.294 degrees;
    // refraction moves the peak to about 0.376.
    const double mean_delta = (5.0 * 5e-6 + 10.0 * 1e-5) / 15.0;
    const double bragg_vacuum = std::asin(0.154 / (2.0 * 15.0));
    const double bragg = std::sqrt(bragg_vacuum * bragg_vacuum + 2.0 * mean_delta) / deg;
    // The two angles still add up to twice the Bragg angle, which keeps the vertical momentum
    // transfer on the sheet, while their small difference moves the point off the specular
    // direction.
    diffuse.execute(*correlated, incoming(bragg - 0.005), outgoing(bragg + 0.005));
    EXPECT_GT(diffuse.getDiffuse(), 3.0 * diffuse.getDiffuseAutocorr()) << bragg;
    // Inside the stack this lies about two thirds of the way to the first order, where the cross
    // term is negative and takes away more than half of the incoherent sum.
    diffuse.execute(*correlated, incoming(0.8 * bragg), outgoing(0.8 * bragg + 0.01));
    EXPECT_LT(diffuse.getDiffuse(), 0.5 * diffuse.getDiffuseAutocorr());
}

TEST(DWBADiffuseReflectionTest, GrazingAnglesAndSmoothInterfaces)
{
    std::unique_ptr<MultiLayer> ml = roughMultilayer(1e10);
    DWBADiffuseReflection diffuse;
    // At angle 0 the vertical wavenumber in air vanishes, where a careless ratio would give 0/0;
    // the pairs cover either angle at zero, both, and neither.
    for (double ai : {0.0, 1.0})
        for (double af : {0.0, 1.0}) {
            diffuse.execute(*ml, incoming(ai), outgoing(af));
            EXPECT_TRUE(std::isfinite(diffuse.getDiffuse()));
            if (ai == 0.0 || af == 0.0) {
                EXPECT_EQ(diffuse.getDiffuse(), 0.0); // no field enters the stack
            }
        }
    // With sigma 0 there is no roughness to scatter from, at angles that otherwise let the field
    // in.
    std::unique_ptr<MultiLayer> smooth = roughSurface(C(0.99999, 0.0), 0.0);
    diffuse.execute(*smooth, incoming(0.5), outgoing(0.7));
    EXPECT_EQ(diffuse.getDiffuse(), 0.0);
}

TEST(DWBADiffuseReflectionTest, BadInputIsRefused)
{
    DWBADiffuseReflection diffuse;
    // A single layer has no interface at all. Each later call spoils just one wavevector, first a
    // zero one, then an infinite one, and keeps the other arguments valid, so the exception can be
    // traced to it.
    MultiLayer single;
    single.addLayer(Layer(material("DiffuseTestAir", 1.0)));
    EXPECT_THROW(diffuse.execute(single, incoming(0.5), outgoing(0.5)), Exceptions::LogicErrorException);
    std::unique_ptr<MultiLayer> ml = roughSurface(C(0.99999, 0.0), 1.0);
    EXPECT_THROW(diffuse.execute(*ml, kvector_t(0, 0, 0), outgoing(0.5)), Exceptions::LogicErrorException);
    EXPECT_THROW(diffuse.execute(*ml, incoming(0.5), kvector_t(INFINITY, 0, 0)),
                 Exceptions::LogicErrorException);
}
