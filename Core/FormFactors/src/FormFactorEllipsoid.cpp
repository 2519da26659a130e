// FormFactorEllipsoid: the shape's amplitude, volume and parameters (see FormFactorEllipsoid.h).
#include "FormFactorEllipsoid.h"

#include "Exceptions.h"
#include "FormFactorShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Describes a shape with two base lengths, a height and a side angle alpha in radians, and hands
// all four to the EllipticCone functions for amplitude and volume. The four values are not
// independent: isValid() also demands that the sides do not meet below the height. The same stored
// fields serve the constructor's check, the registered parameters and the evaluation, so a change
// to one takes effect in the next call.
FormFactorEllipsoid::FormFactorEllipsoid(double radius, double width, double height, double alpha)
    : m_radius(radius), m_width(width), m_height(height), m_alpha(alpha)
{
    setName("FormFactorEllipsoid");
    check();
    init_parameters();
}

FormFactorEllipsoid::FormFactorEllipsoid(const FormFactorEllipsoid& other)
    : IFormFactorBorn(other), m_radius(other.m_radius), m_width(other.m_width), m_height(other.m_height), m_alpha(other.m_alpha)
{
    init_parameters();
}

FormFactorEllipsoid* FormFactorEllipsoid::clone() const
{
    return new FormFactorEllipsoid(*this);
}

// Each callback checks the whole shape, not just its own value, so the order of several changes
// matters. From radius 5, height 5 and alpha pi/4, raising the radius to 6 and then the height to
// 6 stays valid throughout; raising the height first passes through 5 - 6 = -1, which isValid()
// rejects.
void FormFactorEllipsoid::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("radius", &m_radius, [this] { check(); });
    m_parameters.registerParameter("width", &m_width, [this] { check(); });
    m_parameters.registerParameter("height", &m_height, [this] { check(); });
    m_parameters.registerParameter("alpha", &m_alpha, [this] { check(); });
}

// The last condition keeps the top from shrinking past a point: with radius 5 and alpha pi/4,
// height 5 leaves about 0 and passes, height 6 leaves -1 and fails. The relative tolerance admits
// a cone that closes exactly, where rounding can give a tiny negative number. Above pi/2 the
// tangent is negative, so the sides widen and no height is too large. A NaN alpha fails its range
// test.
bool FormFactorEllipsoid::isValid() const
{
    // A radius of 0 leaves no shape: the sides' scale 1 - z / (radius tan(alpha)) is undefined.
    return (std::isfinite(m_radius) && m_radius > 0.0)
        && (std::isfinite(m_width) && m_width >= 0.0)
        && (std::isfinite(m_height) && m_height >= 0.0)
        && (m_alpha > 0.0 && m_alpha < M_PI)
        && (m_radius - m_height / std::tan(m_alpha) >= -1e-12 * m_radius);
}

void FormFactorEllipsoid::throwInvalid() const
{
    std::ostringstream message;
    if (!(std::isfinite(m_radius) && m_radius > 0.0))
        message << "the radius " << m_radius << " nm is not a finite number above 0";
    else if (!(std::isfinite(m_width) && m_width >= 0.0))
        message << "the width " << m_width << " nm is negative or not finite";
    else if (!(std::isfinite(m_height) && m_height >= 0.0))
        message << "the height " << m_height << " nm is negative or not finite";
    else if (!(m_alpha > 0.0 && m_alpha < M_PI))
        message << "the angle alpha " << m_alpha << " rad is not between 0 and pi";
    else if (m_radius - m_height / std::tan(m_alpha) < -1e-12 * m_radius)
        message << "the height " << m_height << " nm exceeds radius * tan(alpha) = "
                << m_radius * std::tan(m_alpha) << " nm, where the sides meet";
    throw Exceptions::LogicErrorException(getName() + " -> Error! Invalid shape: " + message.str() + ".");
}

complex_t FormFactorEllipsoid::evaluate_for_q(const cvector_t& q) const
{
    return FormFactorShapes::EllipticCone(q, m_radius, m_width, m_height, m_alpha);
}

double FormFactorEllipsoid::getVolume() const
{
    return FormFactorShapes::EllipticConeVolume(m_radius, m_width, m_height, m_alpha);
}

double FormFactorEllipsoid::getHeight() const
{
    return m_height;
}

// Reports the larger of the two base lengths, so radius 3 with width 5 gives 5, and the result can
// switch from one field to the other when a parameter changes.
double FormFactorEllipsoid::getRadius() const
{
    return std::max(m_radius, m_width);
}
