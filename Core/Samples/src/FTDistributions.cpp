// Fourier-transformed two-dimensional distributions.
#include "FTDistributions.h"

#include "Exceptions.h"

#include <cmath>
#include <sstream>

// Models a Cauchy decay in Fourier space with one length per axis: evaluate() gives the peak
// scaled to 1 at q = 0, evaluateLog() its logarithm, and getIntegral() the factor that restores
// the absolute scale. Lengths must be finite and not negative, which is checked on construction
// only. Both lengths are registered as parameters by address, so each copy registers its own.
FTDistribution2DCauchy::FTDistribution2DCauchy(double coherence_length_x, double coherence_length_y)
    : m_coherence_length_x(coherence_length_x), m_coherence_length_y(coherence_length_y), m_gamma(0)
{
    setName("FTDistribution2DCauchy");
    if (!std::isfinite(coherence_length_x) || !std::isfinite(coherence_length_y) ||
        coherence_length_x < 0 || coherence_length_y < 0) {
        std::ostringstream message;
        message << "FTDistribution2DCauchy::FTDistribution2DCauchy() -> Error! The lengths "
                << coherence_length_x << " and " << coherence_length_y
                << " are not valid: both must be finite and >= 0.";
        throw Exceptions::LogicErrorException(message.str());
    }
    init_parameters();
}

FTDistribution2DCauchy::FTDistribution2DCauchy(const FTDistribution2DCauchy& other)
    : IFTDistribution2D(other), m_coherence_length_x(other.m_coherence_length_x),
      m_coherence_length_y(other.m_coherence_length_y), m_gamma(other.m_gamma)
{
    init_parameters();
}

FTDistribution2DCauchy& FTDistribution2DCauchy::operator=(const FTDistribution2DCauchy& other)
{
    if (this != &other) {
        IFTDistribution2D::operator=(other);
        m_coherence_length_x = other.m_coherence_length_x;
        m_coherence_length_y = other.m_coherence_length_y;
        m_gamma = other.m_gamma;
    }
    return *this;
}

FTDistribution2DCauchy* FTDistribution2DCauchy::clone() const
{
    return new FTDistribution2DCauchy(*this);
}

// Clearing first drops earlier entries before this object's own fields are registered.
void FTDistribution2DCauchy::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("coherence_length_x", &m_coherence_length_x);
    m_parameters.registerParameter("coherence_length_y", &m_coherence_length_y);
}

// A zero length removes the dependence on its axis. With qx = 0.1, length x = 10 and qy = 0,
// sum_sq is 1 and the result 2^-1.5, about 0.354.
double FTDistribution2DCauchy::evaluate(double qx, double qy) const
{
    double sum_sq = qx * qx * m_coherence_length_x * m_coherence_length_x +
                    qy * qy * m_coherence_length_y * m_coherence_length_y;
    return std::pow(1.0 + sum_sq, -1.5);
}

double FTDistribution2DCauchy::evaluateLog(double qx, double qy) const
{
    double sum_sq = qx * qx * m_coherence_length_x * m_coherence_length_x +
                    qy * qy * m_coherence_length_y * m_coherence_length_y;
    // log1p keeps precision when sum_sq is tiny, where 1 + sum_sq would round to 1.
    return -1.5 * std::log1p(sum_sq);
}

// Lengths 20 and 10 give 2 pi * 200, about 1257; a zero length gives 0.
double FTDistribution2DCauchy::getIntegral() const
{
    // The integral of exp(-sqrt((x/lx)^2 + (y/ly)^2)) over the plane.
    return 2.0 * M_PI * m_coherence_length_x * m_coherence_length_y;
}
