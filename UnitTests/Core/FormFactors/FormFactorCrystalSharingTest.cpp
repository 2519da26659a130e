// The meso-crystal amplitude through the parts its evaluations share equals the plain evaluation,
// term by term, whatever the order of the evaluations: turned crystals, the four distorted-wave
// channels with absorbing layers, detector bins large against the outer shape, and crystals of
// other sizes evaluated in between with the same inputs.
#include "FormFactorCrystal.h"
#include "FormFactorCylinder.h"
#include "FormFactorDecoratorDebyeWaller.h"
#include "FormFactorDecoratorRefractiveIndex.h"
#include "FormFactorDecoratorTransformation.h"
#include "FormFactorSphereGaussianRadius.h"
#include "ISelectionRule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

//! The crystal of the meso-crystal tests: trigonal, a = 2 length, c = 2.3 a, rhombohedral rule,
//! three spheres of a Gaussian radius distribution per cell, cut by a damped cylinder.
std::unique_ptr<FormFactorCrystal> mesoCrystal(double length, double height, double radius,
                                               double sphere_radius, bool sharing)
{
    Lattice lattice = Lattice::createTrigonalLattice(2 * length, 2.3 * 2 * length);
    lattice.setSelectionRule(new SimpleSelectionRule(-1, 1, 1, 3));
    const kvector_t a1 = lattice.getBasisVectorA(), a2 = lattice.getBasisVectorB(),
                    a3 = lattice.getBasisVectorC();
    const FormFactorDecoratorDebyeWaller outer(new FormFactorCylinder(height, radius), 50.0, 50.0);
    std::unique_ptr<FormFactorCrystal> crystal(new FormFactorCrystal(lattice, outer, 0.93));
    crystal->setSharingEnabled(sharing);
    IFormFactor* sphere = new FormFactorDecoratorRefractiveIndex(
        new FormFactorSphereGaussianRadius(sphere_radius, 0.068688), complex_t(0.99996803894, 5.2893e-7));
    sphere->setAmbientRefractiveIndex(complex_t(0.99999643904, 5.8931e-8));
    crystal->addBasisFormFactor(sphere, {kvector_t(), (2.0 * a1 + a2 + a3) * 0.3333333333333333,
                                         (a1 + 2.0 * a2 + 2.0 * a3) * 0.3333333333333333});
    return crystal;
}

//! The crystal turned about z, as a decoration entry turns it.
std::unique_ptr<IFormFactor> turned(const FormFactorCrystal& crystal, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return std::unique_ptr<IFormFactor>(new FormFactorDecoratorTransformation(
        crystal.clone(), new Geometry::Transform3D(c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0)));
}

//! One evaluation as the distorted-wave engine makes it: k_i and the bin of k_f in the layer,
//! with the signs of the channel on the z components.
struct Input {
    cvector_t k_i;
    Bin1DCVector k_f;
};

std::vector<Input> detectorInputs()
{
    const double k = 2 * M_PI / 0.177, alpha_i = 0.4 * M_PI / 180, step = 1.835e-4;
    const complex_t n2(0.99999287808, 1.1786e-7); // the layer's index squared, absorbing
    auto kz = [&](double alpha) { return k * std::sqrt(n2 - std::cos(alpha) * std::cos(alpha)); };
    auto wave = [&](double phi, double alpha, double sign) {
        return cvector_t(k * std::cos(alpha) * std::cos(phi), k * std::cos(alpha) * std::sin(phi),
                         sign * kz(alpha));
    };
    std::vector<Input> inputs;
    for (double phi : {0.0215, 0.0284539, 0.0329, 0.0434, 0.0497})
        for (double alpha : {0.0012, 0.0069, 0.0122, 0.0245, 0.0371})
            for (int channel = 0; channel < 4; ++channel) {
                const double sign_i = channel & 1 ? 1.0 : -1.0, sign_f = channel & 2 ? -1.0 : 1.0;
                const cvector_t k_i(k * std::cos(alpha_i), 0.0, sign_i * kz(alpha_i));
                inputs.push_back(Input{k_i, Bin1DCVector(wave(phi - step / 2, alpha - step / 2, sign_f),
                                                         wave(phi + step / 2, alpha + step / 2, sign_f))});
                // a bin of no extent: the outer shape is evaluated at its mid point, term by term
                if (phi == 0.0329)
                    inputs.push_back(Input{k_i, Bin1DCVector(wave(phi, alpha, sign_f), wave(phi, alpha, sign_f))});
            }
    return inputs;
}

} // namespace

TEST(FormFactorCrystalSharing, EqualsThePlainEvaluationInAnyOrder)
{
    // four crystals take turns with the same inputs, so every shared part is asked for by
    // crystals that must not get each other's values: the second differs in its outer shape
    // only, the third in its lattice only, the fourth in its spheres only
    const double lengths[4] = {6.212, 6.212, 6.5677, 6.212}, heights[4] = {124.7, 112.21, 124.7, 124.7},
                 radii[4] = {946.39, 945.67, 946.39, 946.39}, spheres[4] = {5.947, 5.947, 5.947, 4.6976};
    const std::vector<double> angles = {0.0, 0.011635528346628862, 0.7, 2.0};
    std::vector<std::unique_ptr<IFormFactor>> shared, plain;
    for (int c = 0; c < 4; ++c) {
        const std::unique_ptr<FormFactorCrystal> s = mesoCrystal(lengths[c], heights[c], radii[c], spheres[c], true);
        const std::unique_ptr<FormFactorCrystal> p = mesoCrystal(lengths[c], heights[c], radii[c], spheres[c], false);
        for (double angle : angles) {
            shared.push_back(turned(*s, angle));
            plain.push_back(turned(*p, angle));
        }
    }
    const std::vector<Input> inputs = detectorInputs();
    // the engine's order (crystal by crystal, the channels of a bin in turn) and two others
    std::vector<std::pair<size_t, size_t>> order; // (form factor, input)
    for (size_t i = 0; i < inputs.size(); i += 4)
        for (size_t f = 0; f < shared.size(); ++f)
            for (size_t m = 0; m < 4; ++m)
                order.push_back({f, i + m});
    for (size_t f = shared.size(); f-- > 0;)
        for (size_t i = 0; i < inputs.size(); ++i)
            order.push_back({f, i});
    for (size_t i = 0; i < inputs.size(); ++i) // the unturned crystals, one after the other
        for (size_t f = 0; f < shared.size(); f += angles.size())
            order.push_back({f, i});
    for (size_t n = 0; n < 2000; ++n)
        order.push_back({(n * 7) % shared.size(), (n * 13 + n / 5) % inputs.size()});

    double largest = 0.0;
    for (const Input& in : inputs)
        largest = std::max(largest, std::abs(plain[0]->evaluate(in.k_i, in.k_f, 0, 0)));
    size_t n_significant = 0;
    for (const auto& fi : order) {
        const Input& in = inputs[fi.second];
        const complex_t expected = plain[fi.first]->evaluate(in.k_i, in.k_f, 0, 0);
        const complex_t found = shared[fi.first]->evaluate(in.k_i, in.k_f, 0, 0);
        EXPECT_LE(std::abs(found - expected), 1e-10 * std::abs(expected) + 1e-14 * largest)
            << "form factor " << fi.first << ", input " << fi.second << ": " << found << " against "
            << expected;
        if (std::abs(expected) > 1e-9 * largest)
            ++n_significant;
    }
    EXPECT_GT(n_significant, order.size() / 2); // most evaluations carry weight
}
