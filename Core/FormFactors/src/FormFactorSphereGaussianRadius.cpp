// Spheres with a Gaussian distribution of radii (see FormFactorSphereGaussianRadius.h).
#include "FormFactorSphereGaussianRadius.h"

#include "Exceptions.h"
#include "FormFactorFullSphere.h"

#include <cmath>
#include <sstream>

namespace {

// Models spheres with normally distributed radii in two ways. For direct evaluation a single full
// sphere with the mean cubed radius stands for all of them, and its amplitude is damped by a
// Gaussian in q. For an explicit sum, createDistributedFormFactors makes a list of full spheres
// with normalized weights. The lengths are checked as the members are initialized, before anything
// is derived from them.
double checkedLength(double value, const char* what)
{
    if (!(std::isfinite(value) && value >= 0.0)) {
        std::ostringstream message;
        message << "FormFactorSphereGaussianRadius::FormFactorSphereGaussianRadius() -> Error! The "
                << what << " " << value << " nm is negative or not finite.";
        throw Exceptions::LogicErrorException(message.str());
    }
    return value;
}

//! The normal probability density at x.
double gaussianDensity(double x, double mean, double sigma)
{
    // Sigma must be positive here; the caller treats zero separately.
    const double t = (x - mean) / sigma;
    return std::exp(-0.5 * t * t) / (sigma * std::sqrt(2.0 * M_PI));
}

[[noreturn]] void failTotalProbability(std::size_t count, double total)
{
    std::ostringstream message;
    message << "FormFactorSphereGaussianRadius::createDistributedFormFactors() -> Error! Condition "
               "'total_prob' failed: the weights of "
            << count << " spheres add up to " << total << ".";
    throw Exceptions::LogicErrorException(message.str());
}

} // namespace

FormFactorSphereGaussianRadius::FormFactorSphereGaussianRadius(double mean, double sigma)
    : m_mean(checkedLength(mean, "mean radius")), m_sigma(checkedLength(sigma, "sigma")),
      m_mean_r3(0.0), m_volume(0.0), m_radius(0.0)
{
    setName("FormFactorSphereGaussianRadius");
    // The mean of r^3 for a normal distribution is mean^3 + 3 mean sigma^2, so this sphere has the
    // mean volume. Mean 5 and sigma 1 give the cube root of 140, about 5.19.
    m_mean_r3 = std::cbrt((mean * mean + 3.0 * sigma * sigma) * mean);
    // The sphere must exist before the next steps, as evaluate_for_q and getHeight both go through
    // it.
    p_ff_sphere.reset(new FormFactorFullSphere(m_mean_r3));
    // as IFormFactorBorn::getVolume and IFormFactor::getRadius form them
    m_volume = std::abs(evaluate_for_q(cvector_t()));
    const double height = getHeight();
    // This is the radius of a cylinder with the same volume and height; the test avoids a division
    // by zero.
    m_radius = height > 0.0 ? std::sqrt(m_volume / height / M_PI) : 0.0;
}

FormFactorSphereGaussianRadius::~FormFactorSphereGaussianRadius() = default;

FormFactorSphereGaussianRadius* FormFactorSphereGaussianRadius::clone() const
{
    // The copy is built from mean and sigma alone, so it gets its own sphere and forms the derived
    // values again.
    return new FormFactorSphereGaussianRadius(m_mean, m_sigma);
}

complex_t FormFactorSphereGaussianRadius::evaluate_for_q(const cvector_t& q) const
{
    // The modulus is used, not the analytic square, so the damping stays real and at most 1 for
    // complex q as well.
    const double q2 = std::norm(q.x) + std::norm(q.y) + std::norm(q.z); // |q|^2
    const double damping = std::exp(-q2 * m_sigma * m_sigma * 0.5);
    return p_ff_sphere->evaluate_for_q(q) * damping;
}

double FormFactorSphereGaussianRadius::getHeight() const
{
    return p_ff_sphere->getHeight();
}

void FormFactorSphereGaussianRadius::createDistributedFormFactors(std::vector<IFormFactor*>& form_factors,
                                                                  std::vector<double>& weights,
                                                                  std::size_t count) const
{
    if (count == 0)
        failTotalProbability(count, 0.0);
    // A single sphere has no spacing, as step would divide by count - 1 = 0. It takes the plain
    // mean radius, not m_mean_r3.
    if (count == 1) {
        std::unique_ptr<IFormFactor> sphere(new FormFactorFullSphere(m_mean));
        // Reserving first means that the later push_back of the weight cannot fail and leave the
        // lists with different lengths.
        weights.reserve(weights.size() + 1);
        form_factors.push_back(sphere.get());
        sphere.release();
        weights.push_back(1.0);
        return;
    }
    // The radii span four sigma, and integer division puts entry count / 2 on the mean. Mean 5 and
    // sigma 1 give 3, 4, 5, 6, 7 for count 5, and about 2.33, 3.67, 5, 6.33 for count 4.
    const double step = 4.0 * m_sigma / double(count - 1);
    const double first = m_mean - double(count / 2) * step;
    std::vector<double> radii, new_weights;
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double r = double(i) * step + first;
        double w;
        // Negative radii keep their place as spheres of radius 0 with weight 0, so the list still
        // has count entries. For sigma 0 the radii coincide and share the weight equally.
        if (r < 0.0)
            w = 0.0;
        else if (m_sigma == 0.0)
            w = 1.0;
        else
            w = gaussianDensity(r, m_mean, m_sigma);
        radii.push_back(r < 0.0 ? 0.0 : r);
        new_weights.push_back(w);
        total += w;
    }
    // Written as a negation so that a NaN total fails as well.
    if (!(total > 0.0))
        failTotalProbability(count, total);
    // Every sphere is made before the caller's lists grow, so that a failure adds none.
    std::vector<std::unique_ptr<IFormFactor>> spheres;
    spheres.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        spheres.emplace_back(new FormFactorFullSphere(radii[i]));
    // With the space reserved, the loop below cannot throw, and each released pointer lands in the
    // caller's list, which owns it from then on.
    form_factors.reserve(form_factors.size() + count);
    weights.reserve(weights.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        form_factors.push_back(spheres[i].release());
        weights.push_back(new_weights[i] / total);
    }
}
