// Spheres with a Gaussian distribution of radii: the damped effective sphere and the expansion
// into plain spheres with weights.
#include "FormFactorFullSphere.h"
#include "FormFactorSphereGaussianRadius.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests a sphere whose radius is spread by a Gaussian, in its two uses. As a single form factor it
// must equal a plain sphere of an effective radius times a damping factor. As a distribution it
// appends plain spheres and weights to two parallel lists, which the Expansion helper owns and
// reads back. The expected weights are built from the normal density below and compared after
// normalisation. Zero spread, a count of one, negative radii and refused arguments cover the
// edges.
cvector_t realQ(double x, double y, double z)
{
    return cvector_t(complex_t(x), complex_t(y), complex_t(z));
}

// The normal density; sigma must not be 0. Its prefactor cancels once the weights are divided by
// their sum.
double gaussian(double x, double mean, double sigma)
{
    return std::exp(-0.5 * (x - mean) * (x - mean) / (sigma * sigma)) / (sigma * std::sqrt(2 * M_PI));
}

// Receives the output of createDistributedFormFactors, which appends to both lists at matching
// indices. It deletes the form factors at the end of the scope, also when an assertion leaves the
// test early, so it must not be copied.
struct Expansion {
    std::vector<IFormFactor*> form_factors;
    std::vector<double> weights;
    ~Expansion()
    {
        for (IFormFactor* ff : form_factors)
            delete ff;
    }
    // Usable only while the entries are FormFactorFullSphere objects, as the cast yields null for
    // another type.
    std::vector<double> radii() const
    {
        std::vector<double> r;
        for (IFormFactor* ff : form_factors)
            r.push_back(dynamic_cast<FormFactorFullSphere*>(ff)->getRadius());
        return r;
    }
};

TEST(FormFactorSphereGaussianRadius, EffectiveSphereAndDamping)
{
    const FormFactorSphereGaussianRadius ff(5, 1);
    EXPECT_EQ(ff.getName(), "FormFactorSphereGaussianRadius");
    // The effective radius is the cube root of the mean cube: mean^3 + 3 * mean * sigma^2 = 125 +
    // 15 = 140.
    EXPECT_NEAR(ff.getEffectiveRadius(), std::cbrt(140.0), 1e-14); // about 5.192
    EXPECT_NEAR(ff.getEffectiveRadius(), 5.192, 1e-3);
    EXPECT_DOUBLE_EQ(ff.getHeight(), 2 * std::cbrt(140.0));
    EXPECT_EQ(ff.getNumberOfStochasticParameters(), 2);
    EXPECT_TRUE(ff.isDistributedFormFactor());
    EXPECT_TRUE(ff.getParameterPool()->empty());
    const FormFactorFullSphere sphere(std::cbrt(140.0));
    for (const cvector_t& q : {realQ(0, 0, 0), realQ(0.3, 0.1, -0.2),
                               cvector_t(complex_t(0.5), complex_t(0.0), complex_t(0.4, -0.03))}) {
        // Sums squared moduli, so an imaginary part adds to the damping: the third q gives 0.25 +
        // 0.16 + 0.0009 = 0.4109 and a factor of about 0.81.
        const double q2 = std::norm(q.x) + std::norm(q.y) + std::norm(q.z);
        EXPECT_LT(std::abs(ff.evaluate_for_q(q) - sphere.evaluate_for_q(q) * std::exp(-0.5 * q2)), 1e-13 * sphere.getVolume());
    }
    // the defaults of volume and radius: |F(0)| and sqrt(V / H / pi)
    EXPECT_NEAR(ff.getVolume(), sphere.getVolume(), 1e-12);
    // For a sphere this reduces to R * sqrt(2 / 3), about 4.24, and not to the radius itself.
    EXPECT_NEAR(ff.getRadius(), std::sqrt(sphere.getVolume() / ff.getHeight() / M_PI), 1e-12);
    std::unique_ptr<FormFactorSphereGaussianRadius> copy(ff.clone());
    EXPECT_EQ(copy->getMeanRadius(), 5.0);
    EXPECT_EQ(copy->getSigma(), 1.0);
}

TEST(FormFactorSphereGaussianRadius, WithoutSpreadItIsThePlainSphere)
{
    const FormFactorSphereGaussianRadius ff(4, 0);
    const FormFactorFullSphere sphere(4);
    for (const cvector_t& q : {realQ(0.2, 0.4, 0.1), realQ(2, 0, 1)})
        EXPECT_LT(std::abs(ff.evaluate_for_q(q) - sphere.evaluate_for_q(q)), 1e-13 * sphere.getVolume());
    Expansion e;
    // With sigma 0 the density would divide by zero; the expected result is the mean radius three
    // times with equal weights.
    ff.createDistributedFormFactors(e.form_factors, e.weights, 3);
    EXPECT_EQ(e.radii(), (std::vector<double>{4, 4, 4}));
    for (double w : e.weights)
        EXPECT_DOUBLE_EQ(w, 1.0 / 3.0);
}

TEST(FormFactorSphereGaussianRadius, ExpansionIntoPlainSpheres)
{
    {
        Expansion e;
        // The radii fit a step of 4 sigma / (n - 1), here 1, starting n / 2 steps (integer
        // division) below the mean. The temporary is gone after this statement, so the spheres
        // must not depend on it.
        FormFactorSphereGaussianRadius(10, 1).createDistributedFormFactors(e.form_factors, e.weights, 5);
        EXPECT_EQ(e.radii(), (std::vector<double>{8, 9, 10, 11, 12}));
        double total = 0;
        for (double r : e.radii())
            total += gaussian(r, 10, 1);
        double sum = 0;
        for (size_t i = 0; i < 5; ++i) {
            // The relative densities 0.135, 0.607, 1, 0.607, 0.135 add up to about 2.484, so the
            // middle weight is about 0.403.
            EXPECT_NEAR(e.weights[i], gaussian(e.radii()[i], 10, 1) / total, 1e-15);
            sum += e.weights[i];
        }
        EXPECT_NEAR(sum, 1.0, 1e-15);
    }
    {
        // an even count starts half a step lower: step 2, radii 6, 8, 10, 12
        Expansion e;
        FormFactorSphereGaussianRadius(10, 1.5).createDistributedFormFactors(e.form_factors, e.weights, 4);
        EXPECT_EQ(e.radii(), (std::vector<double>{6, 8, 10, 12}));
    }
    {
        // entries already in the lists stay as they were; the new weights add up to 1
        Expansion e;
        e.form_factors.push_back(new FormFactorFullSphere(1));
        e.weights.push_back(0.25);
        FormFactorSphereGaussianRadius(10, 1).createDistributedFormFactors(e.form_factors, e.weights, 3);
        // An assertion, because the indices up to 3 are read next.
        ASSERT_EQ(e.weights.size(), 4u);
        EXPECT_EQ(e.weights[0], 0.25);
        EXPECT_NEAR(e.weights[1] + e.weights[2] + e.weights[3], 1.0, 1e-15);
    }
    {
        // a radius below 0 (here -1) gets no weight and the radius 0; a single sphere is the mean one
        Expansion e;
        // The raw radii are -1, 0, 1, 2, 3. The first is clamped rather than dropped, which keeps
        // the count at 5, and a radius of exactly 0 still has a weight.
        FormFactorSphereGaussianRadius(1, 1).createDistributedFormFactors(e.form_factors, e.weights, 5);
        EXPECT_EQ(e.radii(), (std::vector<double>{0, 0, 1, 2, 3}));
        EXPECT_EQ(e.weights[0], 0.0);
        EXPECT_GT(e.weights[1], 0.0);
        Expansion one;
        // With one sphere n - 1 is 0, so no step can be formed from it.
        FormFactorSphereGaussianRadius(7, 2).createDistributedFormFactors(one.form_factors, one.weights, 1);
        EXPECT_EQ(one.radii(), (std::vector<double>{7}));
        EXPECT_EQ(one.weights, (std::vector<double>{1}));
    }
}

TEST(FormFactorSphereGaussianRadius, FailuresNameTheirCause)
{
    Expansion e;
    try {
        FormFactorSphereGaussianRadius(5, 1).createDistributedFormFactors(e.form_factors, e.weights, 0);
        // Reached only when nothing was thrown.
        FAIL() << "a count of 0 was accepted";
    } catch (const Exceptions::LogicErrorException& error) {
        EXPECT_NE(std::string(error.what()).find("'total_prob'"), std::string::npos) << error.what();
    }
    // The failed call must leave the caller's lists untouched.
    EXPECT_TRUE(e.form_factors.empty());
    EXPECT_THROW(FormFactorSphereGaussianRadius(5, -1), Exceptions::LogicErrorException);
    EXPECT_THROW(FormFactorSphereGaussianRadius(INFINITY, 1), Exceptions::LogicErrorException);
}

} // namespace
