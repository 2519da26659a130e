// The radial one-dimensional paracrystal.
#include "InterferenceFunction1DParaCrystal.h"

#include "Exceptions.h"
#include "InterferenceFunctionTools.h"

#include <cmath>
#include <ostream>
#include <sstream>

// Computes the interference of a radial paracrystal from the neighbour distance, its Gaussian
// spread and an optional damping length. evaluate() forms the logarithm of the neighbour
// distribution's transform and hands it to paracrystalSum(). Values are checked on construction
// and again on each evaluation, since the parameter tree can overwrite them in between.
InterferenceFunction1DParaCrystal::InterferenceFunction1DParaCrystal(double peak_distance, double width,
                                                                     double corr_length)
    : m_kappa(0.0), m_peak_distance(peak_distance), m_width(width), m_corr_length(corr_length)
{
    setName("InterferenceFunction1DParaCrystal");
    checkValues();
    init_parameters();
}

// Copies without checking: a bad value travels along and is reported when the copy is evaluated.
InterferenceFunction1DParaCrystal::InterferenceFunction1DParaCrystal(
    const InterferenceFunction1DParaCrystal& other)
    : IInterferenceFunction(other), m_kappa(other.m_kappa), m_peak_distance(other.m_peak_distance),
      m_width(other.m_width), m_corr_length(other.m_corr_length)
{
    init_parameters();
}

InterferenceFunction1DParaCrystal* InterferenceFunction1DParaCrystal::clone() const
{
    return new InterferenceFunction1DParaCrystal(*this);
}

void InterferenceFunction1DParaCrystal::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("peak_distance", &m_peak_distance);
    m_parameters.registerParameter("width", &m_width);
    m_parameters.registerParameter("corr_length", &m_corr_length);
    m_parameters.registerParameter("kappa", &m_kappa);
}

bool InterferenceFunction1DParaCrystal::valuesAreValid() const
{
    // A width or damping length of 0 is allowed, a peak distance of 0 is not.
    return std::isfinite(m_peak_distance) && m_peak_distance > 0 && std::isfinite(m_width) &&
           m_width >= 0 && std::isfinite(m_corr_length) && m_corr_length >= 0 && std::isfinite(m_kappa);
}

void InterferenceFunction1DParaCrystal::checkValues() const
{
    // Returns before the stream is built, which keeps the check cheap for every evaluated q.
    if (valuesAreValid())
        return;
    std::ostringstream problem; // only reached when a value is bad
    // Only the first bad value is named. These conditions mirror valuesAreValid(), so a change to
    // one must be made in both.
    if (!std::isfinite(m_peak_distance) || m_peak_distance <= 0)
        problem << "peak distance " << m_peak_distance << " (must be > 0)";
    else if (!std::isfinite(m_width) || m_width < 0)
        problem << "width " << m_width << " (must be >= 0)";
    else if (!std::isfinite(m_corr_length) || m_corr_length < 0)
        problem << "damping length " << m_corr_length << " (must be >= 0, 0 for none)";
    else if (!std::isfinite(m_kappa))
        problem << "kappa " << m_kappa << " (must be finite)";
    else
        return;
    throw Exceptions::LogicErrorException("InterferenceFunction1DParaCrystal -> Error! Invalid " +
                                          problem.str() + ".");
}

complex_t InterferenceFunction1DParaCrystal::FTGaussianCorrLength(double qpar) const
{
    checkValues();
    // A damping length of 0 means no damping and must not reach the division.
    double damping = m_corr_length > 0 ? m_peak_distance / m_corr_length : 0.0;
    // With distance 20, width 2, damping length 1000 and qpar 0.1, the exponent is -0.02 - 0.02 +
    // 2i, so the modulus is exp(-0.04), about 0.961.
    return std::exp(complex_t(-0.5 * qpar * qpar * m_width * m_width - damping, qpar * m_peak_distance));
}

double InterferenceFunction1DParaCrystal::evaluate(const cvector_t& q) const
{
    checkValues();
    double qx = q.x.real(), qy = q.y.real();
    // Only the real in-plane components count; q.z has no influence.
    double qpar = std::sqrt(qx * qx + qy * qy);
    double damping = m_corr_length > 0 ? m_peak_distance / m_corr_length : 0.0;
    // The same exponent as in FTGaussianCorrLength(), left unexponentiated; keep the two in step.
    // At qpar = 0 without damping it is exactly 0.
    complex_t log_phi(-0.5 * qpar * qpar * m_width * m_width - damping, qpar * m_peak_distance);
    return InterferenceFunctionTools::paracrystalSum(log_phi, 0.0);
}

void InterferenceFunction1DParaCrystal::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " peak_distance=" << m_peak_distance
         << " width=" << m_width << " corr_length=" << m_corr_length << " kappa=" << m_kappa;
}
