// Particles with the library's shapes: the contrast against the ambient medium, the prototype path
// of the size distributions, and the meso-crystal's amplitude built from its crystal.
#include "Crystal.h"
#include "FormFactorCylinder.h"
#include "FormFactorFullSphere.h"
#include "MesoCrystal.h"
#include "Particle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
complex_t evaluateAt(const IFormFactor& ff, const cvector_t& q)
{
    // q = k_i - k_f with a bin of one point.
    cvector_t k_f = cvector_t() - q;
    return ff.evaluate(cvector_t(), Bin1DCVector(k_f, k_f), 0, 0);
}
} // namespace

TEST(ParticleFormFactorTest, ContrastAgainstAmbientIndex)
{
    const complex_t n_particle(0.9994, 2e-8), n_ambient(0.99999, 1e-9);
    Particle particle(n_particle, new FormFactorCylinder(5, 5));
    std::unique_ptr<ParameterPool> tree(particle.createParameterTree());
    EXPECT_TRUE(tree->hasParameter("/Particle/FormFactorCylinder/radius"));
    std::unique_ptr<IFormFactor> ff(particle.createFormFactor(n_ambient));
    complex_t value = evaluateAt(*ff, cvector_t());
    complex_t expected = (n_ambient * n_ambient - n_particle * n_particle) * (M_PI * 25.0 * 5.0);
    EXPECT_LT(std::abs(value - expected), 1e-12 * std::abs(expected));
}

TEST(ParticleFormFactorTest, MesoCrystalAmplitudeCountsTheParticlesOfItsCells)
{
    // At q = 0 the crystal's amplitude is the number of particles in the outer shape times one
    // particle's amplitude: 3 V_outer / V_cell spheres, up to the contributions of G != 0.
    const double a = 10.8, c = 24.84, radius = a / 2;
    Lattice lattice = Lattice::createTrigonalLattice(a, c);
    lattice.setSelectionRule(new SimpleSelectionRule(-1, 1, 1, 3));
    kvector_t a1 = lattice.getBasisVectorA(), a2 = lattice.getBasisVectorB(), a3 = lattice.getBasisVectorC();
    std::vector<kvector_t> positions = {kvector_t(0, 0, 0), (2.0 * a1 + a2 + a3) * 0.3333333333333333,
                                        (a1 + 2.0 * a2 + 2.0 * a3) * 0.3333333333333333};
    const complex_t n_sphere(0.99998, 1.6e-6), n_ambient(1.0, 0.0);
    Particle sphere(n_sphere, new FormFactorFullSphere(radius));
    Crystal crystal(LatticeBasis(sphere, positions), lattice);
    MesoCrystal meso(crystal.clone(), new FormFactorCylinder(100, 150));
    std::unique_ptr<MesoCrystal> copy(meso.clone());
    std::unique_ptr<IFormFactor> ff(copy->createFormFactor(n_ambient));

    const double v_outer = M_PI * 150 * 150 * 100, v_sphere = 4.0 / 3.0 * M_PI * std::pow(radius, 3);
    complex_t contrast = n_ambient * n_ambient - n_sphere * n_sphere;
    complex_t expected = 3.0 * v_outer / lattice.getVolume() * v_sphere * contrast;
    complex_t value = evaluateAt(*ff, cvector_t(complex_t(1e-6, 0), complex_t(0, 0), complex_t(1e-6, 0)));
    EXPECT_NEAR(std::abs(value) / std::abs(expected), 1.0, 0.02);
    // A reciprocal point removed by the selection rule gives (almost) nothing; a kept one gives a
    // peak of the same height as at q = 0, damped by the sphere's form factor only.
    kvector_t b1, b2, b3;
    lattice.getReciprocalLatticeBasis(b1, b2, b3);
    kvector_t kept = -1.0 * b1 + 1.0 * b2 + 1.0 * b3; // -h+k+l = 3
    kvector_t removed = 1.0 * b3;                     // -h+k+l = 1
    auto at = [&](const kvector_t& g) {
        return std::abs(evaluateAt(*ff, cvector_t(complex_t(g.x, 0), complex_t(g.y, 0), complex_t(g.z, 0))));
    };
    EXPECT_LT(at(removed), 1e-3 * std::abs(value));
    EXPECT_GT(at(kept), 0.05 * std::abs(value));
}
