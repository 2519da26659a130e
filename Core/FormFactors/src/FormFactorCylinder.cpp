// FormFactorCylinder: the shape's amplitude, volume and parameters (see FormFactorCylinder.h).
#include "FormFactorCylinder.h"

#include "Exceptions.h"
#include "FormFactorMath.h"
#include "FormFactorShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Gives the amplitude, volume and extents of a shape set by a height and a radius in nm, leaving
// the formulas to FormFactorShapes and FormFactorMath. Both constructors end in init_parameters(),
// which registers the addresses of the object's own fields, so a value written through
// m_parameters is the one the next evaluation reads. isValid() holds the ranges those fields must
// keep, and throwInvalid() names the value that breaks them.
FormFactorCylinder::FormFactorCylinder(double height, double radius)
    : m_height(height), m_radius(radius)
{
    setName("FormFactorCylinder");
    check();
    init_parameters();
}

// The copy registers its parameters anew because the pointers and the captured this must refer to
// the new object; otherwise a change meant for the copy would write to other and check other.
FormFactorCylinder::FormFactorCylinder(const FormFactorCylinder& other)
    : IFormFactorBorn(other), m_height(other.m_height), m_radius(other.m_radius)
{
    init_parameters();
}

FormFactorCylinder* FormFactorCylinder::clone() const
{
    return new FormFactorCylinder(*this);
}

void FormFactorCylinder::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("height", &m_height, [this] { check(); });
    m_parameters.registerParameter("radius", &m_radius, [this] { check(); });
}

bool FormFactorCylinder::isValid() const
{
    return (std::isfinite(m_height) && m_height >= 0.0)
        && (std::isfinite(m_radius) && m_radius >= 0.0);
}

// Throws whatever the state, so it belongs after a failed isValid(). The tests keep the order of
// isValid() and stop at the first failure: height -1 with radius -2 reports just the height.
void FormFactorCylinder::throwInvalid() const
{
    std::ostringstream message;
    if (!(std::isfinite(m_height) && m_height >= 0.0))
        message << "the height " << m_height << " nm is negative or not finite";
    else if (!(std::isfinite(m_radius) && m_radius >= 0.0))
        message << "the radius " << m_radius << " nm is negative or not finite";
    throw Exceptions::LogicErrorException(getName() + " -> Error! Invalid shape: " + message.str() + ".");
}

complex_t FormFactorCylinder::evaluate_for_q(const cvector_t& q) const
{
    return FormFactorShapes::Cylinder(q, m_height, m_radius);
}

void FormFactorCylinder::evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                     const complex_t& b, complex_t result[4]) const
{
    FormFactorShapes::CylinderChannels(qx, qy, a, b, m_height, m_radius, result);
}

double FormFactorCylinder::getVolume() const
{
    return FormFactorShapes::CylinderVolume(m_height, m_radius);
}

double FormFactorCylinder::getHeight() const
{
    return m_height;
}

double FormFactorCylinder::getRadius() const
{
    return m_radius;
}

complex_t FormFactorCylinder::evaluateInPlane(const complex_t& qx, const complex_t& qy) const
{
    return FormFactorShapes::CylinderInPlane(qx, qy, m_radius);
}

// Fills result with the integrals of exp(i qz z) over 0 <= z <= height for qz = a - b, -a - b, a +
// b, -a + b, in that order. For a = b = 0.5 and height 10, qz is 0, -1, 1, 0, so result[0] and
// result[3] equal 10.
void FormFactorCylinder::evaluateVerticalChannels(const complex_t& a, const complex_t& b, complex_t result[4]) const
{
    FormFactorMath::SegmentIntegralChannels(a, b, m_height, result);
}
