// FormFactorParallelepiped: the shape's amplitude, volume and parameters (see FormFactorParallelepiped.h).
#include "FormFactorParallelepiped.h"

#include "Exceptions.h"
#include "FormFactorMath.h"
#include "FormFactorShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Describes an upright box with a square base, where the radius is half the side of the base. The
// amplitude comes either whole, for one q or for four channels, or in two parts: evaluateInPlane()
// depends on the radius and evaluateVerticalChannels() on the height. All of them read the two
// fields that init_parameters() registers, so they follow parameter changes without any cached
// state in the object.
FormFactorParallelepiped::FormFactorParallelepiped(double height, double radius)
    : m_height(height), m_radius(radius)
{
    setName("FormFactorParallelepiped");
    check();
    init_parameters();
}

FormFactorParallelepiped::FormFactorParallelepiped(const FormFactorParallelepiped& other)
    : IFormFactorBorn(other), m_height(other.m_height), m_radius(other.m_radius)
{
    init_parameters();
}

FormFactorParallelepiped* FormFactorParallelepiped::clone() const
{
    return new FormFactorParallelepiped(*this);
}

// The registered pointers and lambdas refer to this object, so they are valid just as long as it
// lives at this address.
void FormFactorParallelepiped::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("height", &m_height, [this] { check(); });
    m_parameters.registerParameter("radius", &m_radius, [this] { check(); });
}

bool FormFactorParallelepiped::isValid() const
{
    return (std::isfinite(m_height) && m_height >= 0.0)
        && (std::isfinite(m_radius) && m_radius >= 0.0);
}

void FormFactorParallelepiped::throwInvalid() const
{
    std::ostringstream message;
    if (!(std::isfinite(m_height) && m_height >= 0.0))
        message << "the height " << m_height << " nm is negative or not finite";
    else if (!(std::isfinite(m_radius) && m_radius >= 0.0))
        message << "the radius " << m_radius << " nm is negative or not finite";
    throw Exceptions::LogicErrorException(getName() + " -> Error! Invalid shape: " + message.str() + ".");
}

complex_t FormFactorParallelepiped::evaluate_for_q(const cvector_t& q) const
{
    return FormFactorShapes::Parallelepiped(q, m_height, m_radius);
}

void FormFactorParallelepiped::evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                     const complex_t& b, complex_t result[4]) const
{
    FormFactorShapes::ParallelepipedChannels(qx, qy, a, b, m_height, m_radius, result);
}

// The base has side 2 * radius, hence the factor 4: radius 5 and height 10 give 4 * 25 * 10 = 1000
// nm^3, a cube of side 10. A zero in either field gives volume 0.
double FormFactorParallelepiped::getVolume() const
{
    return 4.0 * m_radius * m_radius * m_height;
}

double FormFactorParallelepiped::getHeight() const
{
    return m_height;
}

// This is the half side, not the distance to a corner: for radius 5 the corners of the base lie
// about 7.07 from its centre.
double FormFactorParallelepiped::getRadius() const
{
    return m_radius;
}

complex_t FormFactorParallelepiped::evaluateInPlane(const complex_t& qx, const complex_t& qy) const
{
    return FormFactorShapes::ParallelepipedInPlane(qx, qy, m_radius);
}

// SegmentIntegralChannels() keeps its last result per thread and reuses it when a, b and the
// height are all equal, so calls that vary just qx and qy between them cost little. The height is
// part of that comparison, so a changed m_height is never answered with the old result. Height 0
// gives four zeros.
void FormFactorParallelepiped::evaluateVerticalChannels(const complex_t& a, const complex_t& b, complex_t result[4]) const
{
    FormFactorMath::SegmentIntegralChannels(a, b, m_height, result);
}
