// Stochastic parameters: the uniform gate, the Gaussian and the sampled distribution.
#include "StochasticDoubleGate.h"
#include "StochasticGaussian.h"
#include "StochasticSampledParameter.h"

#include "Exceptions.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>

namespace {
//! The core's own normal generator, shared by every Gaussian parameter and never seeded here.
std::mt19937& coreGenerator()
{
    // Built on first use with the default seed, so a program making the same draws in the same
    // order gets the same numbers on each run. Sampled distributions draw from it too.
    static std::mt19937 generator;
    return generator;
}

// A Gaussian falls to half its peak at sqrt(2 ln 2) deviations on either side of the mean, so the
// full width is about 2.355 deviations.
const double fwhm_per_sigma = 2.0 * std::sqrt(2.0 * std::log(2.0));
} // namespace

// ---------------------------------------------------------------------------------------------

StochasticDoubleGate::StochasticDoubleGate(double min, double max)
    : StochasticParameter<double>((min + max) / 2.0), m_min(min), m_max(max)
{
    // Written as !(max > min), the test also refuses equal bounds.
    if (!std::isfinite(min) || !std::isfinite(max) || !(max > min)) {
        std::ostringstream message;
        message << "StochasticDoubleGate::StochasticDoubleGate() -> Error! The bounds [" << min
                << ", " << max << "] are not valid: both must be finite and max > min.";
        throw Exceptions::LogicErrorException(message.str());
    }
}

void StochasticDoubleGate::setToRandom()
{
    double r = double(std::rand()) / 2147483647.0;
    // Maps r linearly onto the gate: for bounds 2 and 6, an r of 0.25 gives 3.
    m_current = (m_max - m_min) * r + m_min;
}

// ---------------------------------------------------------------------------------------------

StochasticDoubleGaussian::StochasticDoubleGaussian(double average, double std_dev)
    : StochasticParameter<double>(average), m_std_dev(std_dev)
{
    // A deviation of 0 must be refused because probabilityDensity divides by it.
    if (!std::isfinite(average) || !std::isfinite(std_dev) || !(std_dev > 0)) {
        std::ostringstream message;
        message << "StochasticDoubleGaussian::StochasticDoubleGaussian() -> Error! Mean " << average
                << " and standard deviation " << std_dev
                << " are not valid: both must be finite and the deviation > 0.";
        throw Exceptions::LogicErrorException(message.str());
    }
}

StochasticDoubleGaussian* StochasticDoubleGaussian::clone() const
{
    StochasticDoubleGaussian* result = new StochasticDoubleGaussian(m_average, m_std_dev);
    // The constructor is given only the mean and deviation, so the latest draw has to be carried
    // over separately.
    result->m_current = m_current;
    return result;
}

void StochasticDoubleGaussian::setToRandom()
{
    // The distribution is rebuilt for each draw and keeps nothing between calls; only the shared
    // generator moves on.
    std::normal_distribution<double> normal(m_average, m_std_dev);
    m_current = normal(coreGenerator());
}

double StochasticDoubleGaussian::probabilityDensity(double value) const
{
    double t = (value - m_average) / m_std_dev;
    // The density peaks at the mean with 1 / (deviation * sqrt(2 pi)), about 0.399 for a deviation
    // of 1.
    return std::exp(-0.5 * t * t) / (m_std_dev * std::sqrt(2.0 * M_PI));
}

double StochasticDoubleGaussian::getFWHM() const
{
    return fwhm_per_sigma * m_std_dev;
}

// ---------------------------------------------------------------------------------------------

StochasticSampledParameter::StochasticSampledParameter(const StochasticParameter<double>& par,
                                                       size_t nbins, double nfwhm)
    : StochasticParameter<double>(par.getAverage()), mp_stochastic_parameter(par.clone()),
      m_nbins(0), m_xmin(0), m_xmax(0)
{
    // A factor of 0 would give a range of no width, and a negative one would swap its ends.
    if (!std::isfinite(nfwhm) || nfwhm <= 0) {
        std::ostringstream message;
        message << "StochasticSampledParameter::StochasticSampledParameter() -> Error! The "
                   "width factor "
                << nfwhm << " is not valid: it must be a finite number > 0.";
        throw Exceptions::LogicErrorException(message.str());
    }
    // The factor counts deviations, not full widths. For a Gaussian with mean 10 and deviation 2,
    // a factor of 3 samples from 4 to 16. For other distributions the deviation is the one a
    // Gaussian of the same full width would have.
    double sigma = par.getFWHM() / fwhm_per_sigma;
    init(nbins, par.getAverage() - nfwhm * sigma, par.getAverage() + nfwhm * sigma);
}

StochasticSampledParameter::StochasticSampledParameter(const StochasticParameter<double>& par,
                                                       size_t nbins, double xmin, double xmax)
    : StochasticParameter<double>(par.getAverage()), mp_stochastic_parameter(par.clone()),
      m_nbins(0), m_xmin(0), m_xmax(0)
{
    // init evaluates the density through the held clone, so the clone must be set before this
    // call, as the initialiser list does.
    init(nbins, xmin, xmax);
}

// Clones the held parameter so that each copy owns its own, and takes over the sample table
// without computing it again.
StochasticSampledParameter::StochasticSampledParameter(const StochasticSampledParameter& other)
    : StochasticParameter<double>(other), mp_stochastic_parameter(other.mp_stochastic_parameter->clone()),
      m_nbins(other.m_nbins), m_xmin(other.m_xmin), m_xmax(other.m_xmax), m_values(other.m_values),
      m_weights(other.m_weights)
{
}

StochasticSampledParameter&
StochasticSampledParameter::operator=(const StochasticSampledParameter& other)
{
    if (this != &other) {
        // The clone is made before reset lets go of the old parameter, so if cloning throws, this
        // object is still unchanged.
        mp_stochastic_parameter.reset(other.mp_stochastic_parameter->clone());
        m_current = other.m_current;
        m_average = other.m_average;
        m_nbins = other.m_nbins;
        m_xmin = other.m_xmin;
        m_xmax = other.m_xmax;
        m_values = other.m_values;
        m_weights = other.m_weights;
    }
    return *this;
}

StochasticSampledParameter::~StochasticSampledParameter() = default;

StochasticSampledParameter* StochasticSampledParameter::clone() const
{
    return new StochasticSampledParameter(*this);
}

// Builds the sample table in two passes: first the points and their raw densities, then the
// division by the total, which is known only after the last point.
void StochasticSampledParameter::init(size_t nbins, double xmin, double xmax)
{
    // With a single sample the spacing below would divide by zero.
    if (nbins < 2) {
        throw Exceptions::LogicErrorException(
            "StochasticSampledParameter -> Error! A sampled distribution needs at least 2 samples, "
            "got " + std::to_string(nbins) + ".");
    }
    if (!std::isfinite(xmin) || !std::isfinite(xmax) || !(xmax > xmin)) {
        std::ostringstream message;
        message << "StochasticSampledParameter -> Error! The sampling range [" << xmin << ", "
                << xmax << "] is not valid: both ends must be finite and xmax > xmin.";
        throw Exceptions::LogicErrorException(message.str());
    }
    m_nbins = nbins;
    m_xmin = xmin;
    m_xmax = xmax;
    m_values.resize(nbins);
    m_weights.resize(nbins);
    double total = 0;
    for (size_t i = 0; i < nbins; ++i) {
        // Both ends are sampled. Five samples from 4 to 16 lie at 4, 7, 10, 13 and 16.
        m_values[i] = xmin + (xmax - xmin) * double(i) / double(nbins - 1);
        m_weights[i] = mp_stochastic_parameter->probabilityDensity(m_values[i]);
        // Checked for each sample, so that a NaN or negative density is reported with its position
        // instead of being lost in the total.
        if (!std::isfinite(m_weights[i]) || m_weights[i] < 0) {
            std::ostringstream message;
            message << "StochasticSampledParameter -> Error! The density " << m_weights[i]
                    << " at " << m_values[i] << " is not a valid weight.";
            throw Exceptions::LogicErrorException(message.str());
        }
        total += m_weights[i];
    }
    // The total is 0 when the range lies so far out in the tails that each density underflows to
    // 0.
    if (!(total > 0)) {
        std::ostringstream message;
        message << "StochasticSampledParameter -> Error! The weights of the " << nbins
                << " samples over [" << xmin << ", " << xmax << "] add up to " << total
                << ": they cannot be normalised.";
        throw Exceptions::LogicErrorException(message.str());
    }
    // Afterwards the weights add up to 1, apart from rounding. They are probabilities of the
    // single samples, not densities.
    for (double& w : m_weights)
        w /= total;
}

void StochasticSampledParameter::check_index(size_t i) const
{
    // Valid indices run from 0 to m_nbins - 1. A negative number passed in wraps to a huge size_t
    // and is refused as well.
    if (i >= m_nbins)
        throw Exceptions::OutOfBoundsException(
            "StochasticSampledParameter -> Error! Sample index " + std::to_string(i) +
            " is out of range (" + std::to_string(m_nbins) + " samples).");
}

double StochasticSampledParameter::getBinValue(size_t i) const
{
    check_index(i);
    return m_values[i];
}

double StochasticSampledParameter::getNormalizedProbability(size_t i) const
{
    check_index(i);
    return m_weights[i];
}

void StochasticSampledParameter::setToRandom()
{
    // A draw from the sampled (discrete) distribution.
    std::discrete_distribution<size_t> discrete(m_weights.begin(), m_weights.end());
    // The distribution yields an index, chosen with that sample's weight, so a draw is one of the
    // table's points and not a value between them.
    m_current = m_values[discrete(coreGenerator())];
}

double StochasticSampledParameter::probabilityDensity(double value) const
{
    // Gives the density of the underlying parameter at any value, not the normalised weight of a
    // sample.
    return mp_stochastic_parameter->probabilityDensity(value);
}

double StochasticSampledParameter::getFWHM() const
{
    return mp_stochastic_parameter->getFWHM();
}
