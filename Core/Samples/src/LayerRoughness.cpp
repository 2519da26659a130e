// Interface roughness: the correlation function and its spectrum.
#include "LayerRoughness.h"

#include "Exceptions.h"

#include <cmath>
#include <ostream>
#include <sstream>

namespace {
void throwBadValue(const std::string& what, double value, const std::string& expected)
{
    std::ostringstream message;
    message << "LayerRoughness -> Error! The " << what << " " << value << " is not valid: "
            << expected << ".";
    throw Exceptions::LogicErrorException(message.str());
}

void checkSigma(double sigma)
{
    if (!std::isfinite(sigma) || sigma < 0)
        throwBadValue("sigma", sigma, "it must be a finite number >= 0 (nm)");
}
// At 0.5 the correlation is a plain exponential, at 1 a Gaussian. Zero is excluded, since the
// exponent 2H would vanish and the correlation would no longer fall with distance.
void checkHurst(double hurst)
{
    if (!std::isfinite(hurst) || hurst <= 0 || hurst > 1)
        throwBadValue("Hurst parameter", hurst, "it must lie in (0, 1]");
}
// Zero is refused because getCorrFun() divides by the length.
void checkCorrLength(double length)
{
    if (!std::isfinite(length) || length <= 0)
        throwBadValue("lateral correlation length", length, "it must be a finite number > 0 (nm)");
}
} // namespace

// The default is a flat interface: with sigma 0 both the correlation function and the spectrum are
// 0, while the other two values lie within their allowed ranges.
LayerRoughness::LayerRoughness() : m_sigma(0), m_hurstParameter(0.5), m_latteralCorrLength(1.0)
{
    setName("LayerRoughness");
    init_parameters();
}

LayerRoughness::LayerRoughness(double sigma, double hurstParameter, double latteralCorrLength)
    : m_sigma(sigma), m_hurstParameter(hurstParameter), m_latteralCorrLength(latteralCorrLength)
{
    setName("LayerRoughness");
    checkValues();
    init_parameters();
}

// The values are copied without a check; a bad one throws at the first getter or evaluation that
// needs it.
LayerRoughness::LayerRoughness(const LayerRoughness& other)
    : IRoughness(other), m_sigma(other.m_sigma), m_hurstParameter(other.m_hurstParameter),
      m_latteralCorrLength(other.m_latteralCorrLength)
{
    init_parameters();
}

LayerRoughness& LayerRoughness::operator=(const LayerRoughness& other)
{
    if (this != &other) {
        IRoughness::operator=(other);
        m_sigma = other.m_sigma;
        m_hurstParameter = other.m_hurstParameter;
        m_latteralCorrLength = other.m_latteralCorrLength;
    }
    return *this;
}

LayerRoughness* LayerRoughness::clone() const
{
    return new LayerRoughness(*this);
}

void LayerRoughness::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("sigma", &m_sigma);
    m_parameters.registerParameter("hurst", &m_hurstParameter);
    m_parameters.registerParameter("corrlength", &m_latteralCorrLength);
}

// The registered parameters can be written without a setter, so the getters and both functions
// check at each use. The first bad value, in this order, decides the message.
void LayerRoughness::checkValues() const
{
    checkSigma(m_sigma);
    checkHurst(m_hurstParameter);
    checkCorrLength(m_latteralCorrLength);
}

// Takes k as a lateral distance vector and ignores k.z. With sigma 2, H 0.5 and a correlation
// length of 10, a distance of 10 gives 4 exp(-1), about 1.47.
double LayerRoughness::getCorrFun(const kvector_t& k) const
{
    checkValues();
    if (m_sigma == 0)
        return 0.0;
    double r = std::sqrt(k.x * k.x + k.y * k.y);
    return m_sigma * m_sigma * std::exp(-std::pow(r / m_latteralCorrLength, 2 * m_hurstParameter));
}

// Depends only on the in-plane length of k. For sigma 1, H 0.5 and a correlation length of 10, k =
// 0 gives 2 pi * 100, about 628. An in-plane k of 0.1 makes q2 * xi2 equal to 1, and the factor
// 2^-1.5 brings this down to about 222.
double LayerRoughness::getSpectralFun(const kvector_t& k) const
{
    checkValues();
    double q2 = k.x * k.x + k.y * k.y;
    double xi2 = m_latteralCorrLength * m_latteralCorrLength;
    return 4.0 * M_PI * m_hurstParameter * m_sigma * m_sigma * xi2 *
           std::pow(1.0 + q2 * xi2, -1.0 - m_hurstParameter);
}

double LayerRoughness::getSigma() const
{
    checkSigma(m_sigma);
    return m_sigma;
}

double LayerRoughness::getHurstParameter() const
{
    checkHurst(m_hurstParameter);
    return m_hurstParameter;
}

double LayerRoughness::getLatteralCorrLength() const
{
    checkCorrLength(m_latteralCorrLength);
    return m_latteralCorrLength;
}

// Checked before it is stored, so a refused value leaves the old one in place; the other two
// setters work the same way.
void LayerRoughness::setSigma(double sigma)
{
    checkSigma(sigma);
    m_sigma = sigma;
}

void LayerRoughness::setHurstParameter(double hurstParameter)
{
    checkHurst(hurstParameter);
    m_hurstParameter = hurstParameter;
}

void LayerRoughness::setLatteralCorrLength(double latteralCorrLength)
{
    checkCorrLength(latteralCorrLength);
    m_latteralCorrLength = latteralCorrLength;
}

void LayerRoughness::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " sigma=" << m_sigma
         << " H=" << m_hurstParameter << " L_c=" << m_latteralCorrLength;
}
