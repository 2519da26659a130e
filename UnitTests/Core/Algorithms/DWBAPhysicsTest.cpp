// Physics of the distorted-wave simulation, checked against independent facts.
#include "DWBADiffuseReflection.h"
#include "IInterferenceFunctionStrategy.h"
#include "MultiLayerDWBASimulation.h"
#include "Simulation.h"

#include "FormFactorBox.h"
#include "FormFactorCylinder.h"
#include "FormFactorFullSphere.h"
#include "FormFactorSphereGaussianRadius.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "InterferenceFunctionNone.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "LayerRoughness.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "PositionParticleInfo.h"
#include "Transform3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
typedef std::complex<double> C;
const double deg = M_PI / 180.0;
const C n_particle(1.0 - 6e-4, 2e-8);
const C n_substrate(1.0 - 6e-6, 2e-8);

const IMaterial* material(const char* name, C n)
{
    return MaterialManager::instance().addHomogeneousMaterial(name, n);
}

ParticleDecoration cylinderDecoration(double radius = 5.0, double height = 5.0)
{
    ParticleDecoration decoration(new Particle(n_particle, new FormFactorCylinder(height, radius)));
    decoration.addInterferenceFunction(new InterferenceFunctionNone());
    return decoration;
}

// The decorated ambient layer over a stack of the given lower layers (index, thickness).
std::unique_ptr<MultiLayer> sampleOver(const ParticleDecoration& decoration,
                                       std::vector<std::pair<C, double>> lower)
{
    std::unique_ptr<MultiLayer> ml(new MultiLayer());
    ml->addLayer(LayerDecorator(Layer(material("PhysAir", 1.0)), decoration));
    int i = 0;
    for (const auto& layer : lower) {
        std::string name = "PhysLayer" + std::to_string(i++);
        ml->addLayer(Layer(MaterialManager::instance().addHomogeneousMaterial(name, layer.first), layer.second));
    }
    return ml;
}

// The cell of one point at (alpha_f, phi_f), row ia of the context's alpha_f, for wavenumber k.
DetectorPixel pointPixel(double k, double af, double phi, size_t ia)
{
    DetectorPixel px;
    px.alpha_f = af;
    px.phi_f = phi;
    px.alpha_index = ia;
    px.k_f_mid = cvector_t(k * std::cos(af) * std::cos(phi), k * std::cos(af) * std::sin(phi), k * std::sin(af));
    px.k_f_bin = Bin1DCVector(px.k_f_mid, px.k_f_mid);
    return px;
}

std::vector<double> simulate(const MultiLayer& sample, size_t n = 25, double alpha_i = 0.2 * deg,
                             SimulationParameters params = SimulationParameters())
{
    Simulation sim;
    sim.setDetectorParameters(n, 0.0, 2.0 * deg, n, 0.0, 2.0 * deg, true);
    sim.setBeamParameters(0.1, -alpha_i, 0.0);
    sim.m_sim_params = params;
    sim.setSample(sample);
    sim.runSimulation();
    const OutputData<double>& map = *sim.getOutputData();
    std::vector<double> v(map.getAllocatedSize());
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = map[i];
    return v;
}

// Cell by cell within rel times the map's largest value (cells where the amplitudes cancel hold
// rounding noise only).
void expectClose(const std::vector<double>& a, const std::vector<double>& b, double rel)
{
    ASSERT_EQ(a.size(), b.size());
    double scale = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        scale = std::max(scale, std::max(std::fabs(a[i]), std::fabs(b[i])));
    ASSERT_GT(scale, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], rel * scale) << "cell " << i;
}
} // namespace

// A substrate of index 1 reflects nothing: the distorted-wave map is the Born map of the same
// particles in vacuum, cell for cell.
TEST(DWBAPhysicsTest, BornEqualsDWBAForASubstrateOfIndexOne)
{
    const ParticleDecoration decoration = cylinderDecoration();
    std::unique_ptr<MultiLayer> dwba = sampleOver(decoration, {{C(1.0, 0.0), 0.0}});
    std::unique_ptr<MultiLayer> born = sampleOver(decoration, {});
    const std::vector<double> a = simulate(*dwba), b = simulate(*born);
    EXPECT_EQ(a, b);
    EXPECT_GT(a[30], 0.0);
    // The Born framework ignores a real substrate too.
    std::unique_ptr<MultiLayer> real = sampleOver(decoration, {{n_substrate, 0.0}});
    EXPECT_EQ(simulate(*real, 25, 0.2 * deg, SimulationParameters(1, 0, 0)), b);
    EXPECT_NE(simulate(*real), b);
}

// The amplitude of a particle on a substrate is the four-term sum with the substrate's Fresnel
// reflection coefficients r(alpha) = (sin a - sqrt(n^2 - cos^2 a)) / (sin a + sqrt(n^2 - cos^2 a)).
TEST(DWBAPhysicsTest, AmplitudeIsTheFourTermSum)
{
    const ParticleDecoration decoration = cylinderDecoration();
    std::unique_ptr<MultiLayer> sample = sampleOver(decoration, {{n_substrate, 0.0}});
    LayerDWBASimulation layer(*sample, 0);
    DWBASimulationContext ctx;
    const double k = 2.0 * M_PI / 0.1, ai = -0.2 * deg;
    ctx.wavelength = 0.1;
    ctx.alpha_i = ai;
    ctx.k_i = kvector_t(k * std::cos(ai), 0.0, k * std::sin(ai));
    ctx.alpha_f = {0.05 * deg, 0.2 * deg, 0.7 * deg};
    layer.init(ctx);

    FormFactorCylinder cylinder(5.0, 5.0);
    auto r = [&](double a) {
        const C s = std::sin(a), root = std::sqrt(n_substrate * n_substrate - std::cos(a) * std::cos(a));
        return (s - root) / (s + root);
    };
    const C contrast = 1.0 - n_particle * n_particle;
    for (size_t ia = 0; ia < ctx.alpha_f.size(); ++ia)
        for (double phi : {0.0, 0.3 * deg, 1.5 * deg}) {
            const double af = ctx.alpha_f[ia];
            const DetectorPixel px = pointPixel(k, af, phi, ia);
            const double qx = ctx.k_i.x - px.k_f_mid.x.real(), qy = -px.k_f_mid.y.real();
            const double kzi = k * std::sin(-ai), kzf = k * std::sin(af);
            auto F = [&](double qz) { return cylinder.evaluate_for_q(cvector_t(qx, qy, qz)); };
            const C expected = contrast * (F(-kzi - kzf) + r(-ai) * F(kzi - kzf) + r(af) * F(-kzi + kzf)
                                           + r(-ai) * r(af) * F(kzi + kzf));
            std::unique_ptr<IFormFactor> ff(decoration.getParticle(0)->createFormFactor(1.0));
            const C amplitude = layer.evaluateAmplitude(*ff, 0.0, px);
            EXPECT_NEAR(std::abs(amplitude - expected), 0.0, 1e-9 * std::abs(expected)) << af << " " << phi;
        }
}

// A cell of one point takes the shapes with vertical walls as in-plane part times a sum over the
// channels made once per row: the cell's intensity is still that of the four-term amplitude,
// for particles at depth 0 and buried, of a separable shape and of one that is not.
TEST(DWBAPhysicsTest, RowFactoredCellsEqualTheFourTermAmplitude)
{
    const C n_film(1.0 - 4e-6, 1e-8);
    MultiLayer sample;
    sample.addLayer(Layer(material("PhysAir", 1.0)));
    ParticleDecoration decoration(new Particle(n_particle, new FormFactorCylinder(5.0, 4.0)), 12.0, 0.7);
    decoration.addParticle(new Particle(n_particle, new FormFactorBox(6.0, 5.0, 4.0)), 0.0, 0.2);
    decoration.addParticle(new Particle(n_particle, new FormFactorFullSphere(3.0)), 8.0, 0.1);
    sample.addLayer(LayerDecorator(Layer(material("PhysRowFilm", n_film), 30.0), decoration));
    sample.addLayer(Layer(material("PhysRowSubstrate", n_substrate)));
    LayerDWBASimulation layer(sample, 1);
    DWBASimulationContext ctx;
    const double k = 2.0 * M_PI / 0.1, ai = -0.2 * deg;
    ctx.wavelength = 0.1;
    ctx.alpha_i = ai;
    ctx.k_i = kvector_t(k * std::cos(ai), 0.0, k * std::sin(ai));
    ctx.alpha_f = {0.0, 0.05 * deg, 0.3 * deg, 1.7 * deg};
    layer.init(ctx);
    const double depths[3] = {12.0, 0.0, 8.0}, abundances[3] = {0.7, 0.2, 0.1};
    const Particle* particles[3] = {decoration.getParticle(0), decoration.getParticle(1), decoration.getParticle(2)};
    for (size_t ia = 0; ia < ctx.alpha_f.size(); ++ia)
        for (double phi : {0.0, 0.4 * deg, 1.9 * deg}) {
            const double af = ctx.alpha_f[ia];
            const DetectorPixel px = pointPixel(k, af, phi, ia);
            // the decoupling approximation without interference: the mean of |A|^2
            double mean_square = 0.0;
            for (int j = 0; j < 3; ++j) {
                std::unique_ptr<IFormFactor> ff(particles[j]->createFormFactor(n_film));
                mean_square += abundances[j] * std::norm(layer.evaluateAmplitude(*ff, depths[j], px));
            }
            const double expected =
                k * k * k * k / (16.0 * M_PI * M_PI) * decoration.getTotalParticleSurfaceDensity() * mean_square;
            EXPECT_NEAR(layer.evaluate(px), expected, 1e-12 * expected) << af << " " << phi;
        }
}

// The exit-angle scan of a particle on a substrate peaks at the critical angle of the substrate
// (0.1985 deg for delta = 6e-6): the Yoneda maximum of |T(alpha_f)|^2. The particles are small,
// so that their form factor hardly changes over the scan.
TEST(DWBAPhysicsTest, YonedaMaximumAtTheCriticalAngle)
{
    std::unique_ptr<MultiLayer> sample = sampleOver(cylinderDecoration(0.5, 0.5), {{n_substrate, 0.0}});
    Simulation sim;
    sim.setDetectorParameters(1, 0.3 * deg, 0.3 * deg, 401, 0.0, 1.0 * deg, true);
    sim.setBeamParameters(0.1, -0.5 * deg, 0.0);
    sim.setSample(*sample);
    sim.runSimulation();
    const OutputData<double>& map = *sim.getOutputData();
    size_t best = 0;
    for (size_t i = 0; i < map.getAllocatedSize(); ++i)
        if (map[i] > map[best])
            best = i;
    const double alpha_c = std::acos(1.0 - 6e-6) / deg;
    EXPECT_NEAR((*map.getAxes()[1])[best] / deg, alpha_c, 0.01);
}

// With one kind of particle the decoupling and the local monodisperse approximation agree, and
// the size-spacing correlation approximation with kappa 0 is the decoupling approximation.
TEST(DWBAPhysicsTest, AssemblyApproximationsAgreeWhereTheyMust)
{
    ParticleDecoration mono(new Particle(n_particle, new FormFactorCylinder(5.0, 5.0)));
    mono.addInterferenceFunction(new InterferenceFunction1DParaCrystal(20.0, 7.0, 1e3));
    std::unique_ptr<MultiLayer> sample = sampleOver(mono, {{n_substrate, 0.0}});
    expectClose(simulate(*sample, 20, 0.2 * deg, SimulationParameters(0, 0, 0)),
                simulate(*sample, 20, 0.2 * deg, SimulationParameters(0, 1, 0)), 1e-12);

    auto polydisperse = [](double kappa) {
        ParticleDecoration poly;
        for (double r : {3.0, 4.0, 5.0, 6.5})
            poly.addParticle(new Particle(n_particle, new FormFactorCylinder(5.0, r)), 0.0, r);
        InterferenceFunction1DParaCrystal* pc = new InterferenceFunction1DParaCrystal(15.0, 5.0, 1e3);
        pc->m_kappa = kappa;
        poly.addInterferenceFunction(pc);
        return sampleOver(poly, {});
    };
    std::unique_ptr<MultiLayer> poly_sample = polydisperse(0.0);
    const std::vector<double> da = simulate(*poly_sample, 20, 0.2 * deg, SimulationParameters(0, 0, 0));
    expectClose(simulate(*poly_sample, 20, 0.2 * deg, SimulationParameters(0, 2, 0)), da, 1e-10);
    // A real coupling changes the map, and LMA differs from DA for mixed sizes.
    std::unique_ptr<MultiLayer> coupled_sample = polydisperse(4.02698);
    EXPECT_NE(simulate(*coupled_sample, 20, 0.2 * deg, SimulationParameters(0, 2, 0)), da);
    EXPECT_NE(simulate(*poly_sample, 20, 0.2 * deg, SimulationParameters(0, 1, 0)), da);
}

TEST(DWBAPhysicsTest, SizeSpacingCorrelationNeedsAParaCrystal)
{
    std::unique_ptr<MultiLayer> sample = sampleOver(cylinderDecoration(), {{n_substrate, 0.0}});
    EXPECT_THROW(simulate(*sample, 5, 0.2 * deg, SimulationParameters(0, 2, 0)), Exceptions::LogicErrorException);
}

// A particle whose shape is a distribution of spheres scatters as the spheres with their
// weights: for a narrow distribution that is the sphere of the mean radius, for a wide one the
// incoherent mixture fills the minima of the single sphere.
TEST(DWBAPhysicsTest, DistributedShapesAreExpanded)
{
    auto spheres = [](IFormFactor* shape) {
        ParticleDecoration d(new Particle(n_particle, shape));
        d.addInterferenceFunction(new InterferenceFunctionNone());
        return sampleOver(d, {{n_substrate, 0.0}});
    };
    const std::vector<double> plain = simulate(*spheres(new FormFactorFullSphere(5.0)), 12);
    expectClose(simulate(*spheres(new FormFactorSphereGaussianRadius(5.0, 1e-4)), 12), plain, 1e-3);
    const std::vector<double> wide = simulate(*spheres(new FormFactorSphereGaussianRadius(5.0, 1.0)), 12);
    size_t deeper_minima = 0;
    for (size_t i = 0; i < plain.size(); ++i)
        if (plain[i] < 1e-3 * plain[13] && wide[i] > plain[i])
            ++deeper_minima;
    EXPECT_GT(deeper_minima, 0u);
}

// A decoration without particles scatters nothing; normalizing that map keeps it zero.
TEST(DWBAPhysicsTest, SampleWithoutParticlesGivesAZeroMap)
{
    ParticleDecoration empty;
    empty.addInterferenceFunction(new InterferenceFunctionNone());
    std::unique_ptr<MultiLayer> sample = sampleOver(empty, {{C(0.99999694, 2.7e-7), 200.0}, {n_substrate, 0.0}});
    Simulation sim;
    sim.setDetectorParameters(10, 0.3 * deg, 2.0 * deg, 10, -0.4 * deg, 2.0 * deg, false);
    sim.setBeamParameters(0.177, -0.4 * deg, 0.0);
    sim.setBeamIntensity(1e7);
    sim.setSample(*sample);
    sim.runSimulation();
    sim.normalize();
    for (size_t i = 0; i < sim.getOutputData()->getAllocatedSize(); ++i)
        EXPECT_EQ((*sim.getOutputData())[i], 0.0);
}

// Cells below the horizon of the sample are dark.
TEST(DWBAPhysicsTest, NothingBelowTheHorizon)
{
    std::unique_ptr<MultiLayer> sample = sampleOver(cylinderDecoration(), {{n_substrate, 0.0}});
    Simulation sim;
    sim.setDetectorParameters(3, 0.0, 1.0 * deg, 5, -0.4 * deg, 0.4 * deg, true);
    sim.setBeamParameters(0.1, -0.2 * deg, 0.0);
    sim.setSample(*sample);
    sim.runSimulation();
    const OutputData<double>& map = *sim.getOutputData();
    for (size_t i = 0; i < map.getAllocatedSize(); ++i) {
        const double af = map.getValueOfAxis("alpha_f", i);
        if (af < 0.0) {
            EXPECT_EQ(map[i], 0.0) << af;
        } else if (af > 0.0) {
            EXPECT_GT(map[i], 0.0) << af;
        }
    }
}

// On the horizon the outgoing field T_f + R_f of the ambient vanishes (R_f = -1), so the four
// distorted-wave terms cancel; just above it the amplitude grows as sin(alpha_f) and the
// intensity as its square. The same for cells taken at their grid points and for cells that
// are bins around them (the bin of the horizon cell straddles it), on a smooth absorbing and on
// a rough substrate (whose diffuse scattering goes as |T_f|^2).
TEST(DWBAPhysicsTest, IntensityVanishesAtTheHorizonAndGrowsAsTheSquareAboveIt)
{
    const double step = 1e-4 * deg;
    std::unique_ptr<MultiLayer> smooth = sampleOver(cylinderDecoration(), {{n_substrate, 0.0}});
    MultiLayer rough;
    rough.addLayer(LayerDecorator(Layer(material("PhysAir", 1.0)), cylinderDecoration()));
    rough.addLayerWithTopRoughness(Layer(material("PhysRoughSubstrate", C(0.99999, 1e-6))),
                                   LayerRoughness(1.0, 0.3, 500.0));
    const MultiLayer* samples[] = {smooth.get(), &rough};
    for (const MultiLayer* sample : samples)
        for (bool points : {true, false}) {
            Simulation sim;
            sim.setDetectorParameters(3, 0.1 * deg, 1.0 * deg, 5, 0.0, 4.0 * step, points);
            sim.setBeamParameters(0.1, -0.2 * deg, 0.0);
            sim.setSample(*sample);
            sim.runSimulation();
            const OutputData<double>& map = *sim.getOutputData();
            for (size_t ip = 0; ip < 3; ++ip) {
                const double* row = &map[ip * 5]; // alpha_f = 0, step, ..., 4 step
                const std::string where = (sample == smooth.get() ? "smooth" : "rough")
                                          + std::string(points ? " points" : " bins") + " phi "
                                          + std::to_string(ip);
                ASSERT_GT(row[1], 0.0) << where;
                EXPECT_LT(row[0], 1e-12 * row[1]) << where;
                EXPECT_NEAR(row[1] / row[2], 0.25, 1e-2) << where;
                EXPECT_NEAR(row[2] / row[4], 0.25, 1e-2) << where;
            }
        }
}

// Incidence at 0 and cells at 0 give finite numbers, with substrate, buried layers and roughness.
TEST(DWBAPhysicsTest, GrazingAnglesZeroAreFinite)
{
    std::unique_ptr<MultiLayer> sample = sampleOver(cylinderDecoration(), {{C(1.0, 0.0), 10.0}, {n_substrate, 0.0}});
    for (double ai : {0.0, 0.2 * deg}) {
        const std::vector<double> v = simulate(*sample, 9, ai);
        for (double x : v)
            EXPECT_TRUE(std::isfinite(x) && x >= 0.0) << ai;
    }
}

// A particle at the bottom of a film of index 1 is a particle on the substrate: the phase
// reference of a buried layer's amplitudes is consistent with the top layer's.
TEST(DWBAPhysicsTest, BuriedParticleInAnIndexMatchedFilm)
{
    std::unique_ptr<MultiLayer> on_top = sampleOver(cylinderDecoration(), {{n_substrate, 0.0}});
    MultiLayer buried;
    buried.addLayer(Layer(material("PhysAir", 1.0)));
    ParticleDecoration at_bottom(new Particle(n_particle, new FormFactorCylinder(5.0, 5.0)), 30.0, 1.0);
    buried.addLayer(LayerDecorator(Layer(material("PhysFilm", 1.0), 30.0), at_bottom));
    buried.addLayer(Layer(material("PhysBuriedSubstrate", n_substrate)));
    expectClose(simulate(buried, 15), simulate(*on_top, 15), 1e-9);
}

// Two equal particles 10 nm apart along x in the morphology mode: the coherent sum gives
// |F|^2 (1 + cos(q_x d)), zero where q_x d = pi.
TEST(DWBAPhysicsTest, CoherentSumOfPositionedParticles)
{
    SafePointerVector<FormFactorInfo> infos;
    for (double x : {0.0, 10.0}) {
        FormFactorInfo* info = new FormFactorInfo();
        info->m_pos_x = x;
        info->m_abundance = 0.5;
        infos.push_back(info);
    }
    CoherentSumStrategy strategy;
    strategy.init(infos, SafePointerVector<IInterferenceFunction>());
    const C amplitudes[2] = {C(2.0, 1.0), C(2.0, 1.0)};
    for (double qx : {0.0, 0.1, M_PI / 10.0, 0.5})
        EXPECT_NEAR(strategy.evaluate(amplitudes, cvector_t(qx, 0.0, 0.0)), 5.0 * (1.0 + std::cos(10.0 * qx)), 1e-12);

    // Turning the boxes of a cluster changes its map.
    auto cluster = [](double angle) {
        ParticleDecoration d;
        for (int i = 0; i < 2; ++i) {
            Particle* p = new Particle(n_particle, FormFactorBox(1.0, 4.0, 1.0));
            Geometry::Transform3D* t = i == 0 ? nullptr : new Geometry::RotateZ3D(angle);
            d.addParticleInfo(PositionParticleInfo(p, t, kvector_t(5.0 * i, 5.0 * i, 0.0), 0.5));
        }
        return d;
    };
    std::unique_ptr<MultiLayer> straight = sampleOver(cluster(0.0), {});
    std::unique_ptr<MultiLayer> turned = sampleOver(cluster(40 * deg), {});
    EXPECT_NE(simulate(*straight, 10, 0.0, SimulationParameters(0, 3, 0)),
              simulate(*turned, 10, 0.0, SimulationParameters(0, 3, 0)));
}

// The off-specular map of a rough multilayer at phi_f = 0 is the diffuse reflection of the same
// stack for the same two angles.
TEST(DWBAPhysicsTest, RoughMultilayerMapIsItsDiffuseReflection)
{
    MultiLayer ml;
    const LayerRoughness r(1.0, 0.3, 500.0);
    ml.addLayer(Layer(material("PhysAir", 1.0)));
    for (int i = 0; i < 3; ++i) {
        ml.addLayerWithTopRoughness(Layer(material("PhysA", C(0.999995, 0.0)), 5.0), r);
        ml.addLayerWithTopRoughness(Layer(material("PhysB", C(0.99999, 0.0)), 10.0), r);
    }
    ml.addLayerWithTopRoughness(Layer(material("PhysSub", C(0.999985, 0.0))), r);
    ml.setCrossCorrLength(1e10);
    const double ai = 0.3 * deg, lambda = 0.154, K = 2.0 * M_PI / lambda;
    Simulation sim;
    sim.setDetectorParameters(2, 0.0, 1e-7, 6, 0.0, 1.0 * deg, false);
    sim.setBeamParameters(lambda, -ai, 0.0);
    sim.setSample(ml);
    sim.runSimulation();
    const OutputData<double>& map = *sim.getOutputData();
    DWBADiffuseReflection diffuse;
    for (size_t ia = 0; ia < 6; ++ia) {
        const double af = (*map.getAxes()[1])[ia];
        diffuse.execute(ml, kvector_t(K * std::cos(ai), 0, -K * std::sin(ai)),
                        kvector_t(K * std::cos(af), 0, K * std::sin(af)));
        EXPECT_NEAR(map[ia], diffuse.getDiffuse(), 1e-9 * diffuse.getDiffuse() + 1e-300) << af;
    }
    EXPECT_GT(map[3], 0.0);
}

// The absolute scale: in the Born approximation one cylinder (radius R, height H) in vacuum gives
// per unit surface density (k^2 / 4 pi)^2 |(1 - n^2) F(q)|^2, with the closed form
// |F(q)| = 2 pi R^2 H |J1(q_par R) / (q_par R)| |sin(q_z H / 2) / (q_z H / 2)|.
TEST(DWBAPhysicsTest, BornIntensityOfOneCylinderHasItsAbsoluteScale)
{
    const double radius = 4.0, height = 7.0, density = 3.5e-4;
    ParticleDecoration decoration = cylinderDecoration(radius, height);
    decoration.setTotalParticleSurfaceDensity(density);
    std::unique_ptr<MultiLayer> sample = sampleOver(decoration, {});
    LayerDWBASimulation layer(*sample, 0);
    DWBASimulationContext ctx;
    const double wavelength = 0.1, k = 2.0 * M_PI / wavelength, ai = -0.2 * deg;
    ctx.wavelength = wavelength;
    ctx.alpha_i = ai;
    ctx.k_i = kvector_t(k * std::cos(ai), 0.0, k * std::sin(ai));
    ctx.alpha_f = {0.1 * deg, 0.6 * deg, 1.7 * deg};
    layer.init(ctx);

    const double contrast2 = std::norm(1.0 - n_particle * n_particle);
    const double prefactor = std::pow(k * k / (4.0 * M_PI), 2);
    for (size_t ia = 0; ia < ctx.alpha_f.size(); ++ia)
        for (double phi : {0.05 * deg, 0.4 * deg, 1.3 * deg}) {
            const double af = ctx.alpha_f[ia];
            const DetectorPixel px = pointPixel(k, af, phi, ia);
            const double qx = ctx.k_i.x - px.k_f_mid.x.real(), qy = -px.k_f_mid.y.real();
            const double qz = ctx.k_i.z - k * std::sin(af);
            const double qr = std::hypot(qx, qy) * radius, half = 0.5 * qz * height;
            const double F = 2.0 * M_PI * radius * radius * height * std::cyl_bessel_j(1.0, qr) / qr
                             * std::sin(half) / half;
            const double expected = prefactor * density * contrast2 * F * F;
            EXPECT_NEAR(layer.evaluate(px), expected, 1e-12 * expected) << af << " " << phi;
        }
}
