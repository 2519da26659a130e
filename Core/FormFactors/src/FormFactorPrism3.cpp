// FormFactorPrism3: the shape's amplitude, volume and parameters (see FormFactorPrism3.h).
#include "FormFactorPrism3.h"

#include "Exceptions.h"
#include "FormFactorMath.h"
#include "FormFactorShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Describes an upright prism over an equilateral triangle by two lengths, and leaves amplitudes
// and volume to the functions of FormFactorShapes. Construction names the shape, checks it and
// then registers both lengths as parameters, each with a callback that runs check() again. The
// name comes first because throwInvalid puts getName() into its message.
FormFactorPrism3::FormFactorPrism3(double height, double half_side)
    : m_height(height), m_half_side(half_side)
{
    setName("FormFactorPrism3");
    check();
    init_parameters();
}

FormFactorPrism3::FormFactorPrism3(const FormFactorPrism3& other)
    : IFormFactorBorn(other), m_height(other.m_height), m_half_side(other.m_half_side)
{
    init_parameters();
}

FormFactorPrism3* FormFactorPrism3::clone() const
{
    return new FormFactorPrism3(*this);
}

void FormFactorPrism3::init_parameters()
{
    // The entries hold addresses of this object's members and callbacks that capture this, so they
    // fit one object only. A copy therefore starts from an empty list and registers its own
    // members; entries of the source would act on the source.
    m_parameters.clear();
    m_parameters.registerParameter("height", &m_height, [this] { check(); });
    m_parameters.registerParameter("half_side", &m_half_side, [this] { check(); });
}

bool FormFactorPrism3::isValid() const
{
    // Zero lengths pass. A NaN fails at isfinite, so it cannot slip through the comparison.
    return (std::isfinite(m_height) && m_height >= 0.0)
        && (std::isfinite(m_half_side) && m_half_side >= 0.0);
}

void FormFactorPrism3::throwInvalid() const
{
    std::ostringstream message;
    if (!(std::isfinite(m_height) && m_height >= 0.0))
        message << "the height " << m_height << " nm is negative or not finite";
    else if (!(std::isfinite(m_half_side) && m_half_side >= 0.0))
        message << "the half_side " << m_half_side << " nm is negative or not finite";
    throw Exceptions::LogicErrorException(getName() + " -> Error! Invalid shape: " + message.str() + ".");
}

complex_t FormFactorPrism3::evaluate_for_q(const cvector_t& q) const
{
    return FormFactorShapes::Prism3(q, m_height, m_half_side);
}

void FormFactorPrism3::evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                     const complex_t& b, complex_t result[4]) const
{
    FormFactorShapes::Prism3Channels(qx, qy, a, b, m_height, m_half_side, result);
}

double FormFactorPrism3::getVolume() const
{
    return FormFactorShapes::Prism3Volume(m_height, m_half_side);
}

double FormFactorPrism3::getHeight() const
{
    return m_height;
}

double FormFactorPrism3::getRadius() const
{
    // This is half a side of the triangle, not the distance from its centre to a vertex: 3 nm here
    // puts the vertices at about 3.46 nm.
    return m_half_side;
}

complex_t FormFactorPrism3::evaluateInPlane(const complex_t& qx, const complex_t& qy) const
{
    // Multiplied by channel m of evaluateVerticalChannels this gives result[m] of
    // evaluate_for_channels, as Prism3Channels forms the same product.
    return FormFactorShapes::Prism3InPlane(qx, qy, m_half_side);
}

void FormFactorPrism3::evaluateVerticalChannels(const complex_t& a, const complex_t& b, complex_t result[4]) const
{
    FormFactorMath::SegmentIntegralChannels(a, b, m_height, result);
}
