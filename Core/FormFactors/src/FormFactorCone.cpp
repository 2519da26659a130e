// FormFactorCone: the shape's amplitude, volume and parameters (see FormFactorCone.h).
#include "FormFactorCone.h"

#include "Exceptions.h"
#include "FormFactorShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

FormFactorCone::FormFactorCone(double radius, double height, double alpha)
    : m_radius(radius), m_height(height), m_alpha(alpha)
{
    setName("FormFactorCone");
    check();
    init_parameters();
}

FormFactorCone::FormFactorCone(const FormFactorCone& other)
    : IFormFactorBorn(other), m_radius(other.m_radius), m_height(other.m_height), m_alpha(other.m_alpha)
{
    // The registered addresses and callbacks must refer to this copy, so they are made anew
    // instead of being taken from the source.
    init_parameters();
}

FormFactorCone* FormFactorCone::clone() const
{
    return new FormFactorCone(*this);
}

// The three callbacks share one condition, since isValid() ties the values together: at alpha =
// pi/4 and height 4, a radius of 5 is valid but 3 is not.
void FormFactorCone::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("radius", &m_radius, [this] { check(); });
    m_parameters.registerParameter("height", &m_height, [this] { check(); });
    m_parameters.registerParameter("alpha", &m_alpha, [this] { check(); });
}

// The last test keeps the top radius, radius - height / tan(alpha), from going negative. Radius 5,
// height 4 and alpha pi/4 leave a top of 1. Height 5 gives a pointed cone, whose top may round to
// just below 0; the relative tolerance of 1e-12 accepts it. Above pi/2 the tangent is negative,
// the top is wider than the base and any finite height passes.
bool FormFactorCone::isValid() const
{
    return (std::isfinite(m_radius) && m_radius >= 0.0)
        && (std::isfinite(m_height) && m_height >= 0.0)
        && (m_alpha > 0.0 && m_alpha < M_PI)
        && (m_radius - m_height / std::tan(m_alpha) >= -1e-12 * m_radius);
}

// The last branch is reached only for alpha below pi/2, where tan(alpha) is positive and radius *
// tan(alpha) is the greatest possible height: radius 5 and alpha pi/4 with height 6 report a limit
// of about 5 nm.
void FormFactorCone::throwInvalid() const
{
    std::ostringstream message;
    if (!(std::isfinite(m_radius) && m_radius >= 0.0))
        message << "the radius " << m_radius << " nm is negative or not finite";
    else if (!(std::isfinite(m_height) && m_height >= 0.0))
        message << "the height " << m_height << " nm is negative or not finite";
    else if (!(m_alpha > 0.0 && m_alpha < M_PI))
        message << "the angle alpha " << m_alpha << " rad is not between 0 and pi";
    else if (m_radius - m_height / std::tan(m_alpha) < -1e-12 * m_radius)
        message << "the height " << m_height << " nm exceeds radius * tan(alpha) = "
                << m_radius * std::tan(m_alpha) << " nm, where the sides meet";
    throw Exceptions::LogicErrorException(getName() + " -> Error! Invalid shape: " + message.str() + ".");
}

complex_t FormFactorCone::evaluate_for_q(const cvector_t& q) const
{
    return FormFactorShapes::Cone(q, m_radius, m_height, m_alpha);
}

void FormFactorCone::evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                     const complex_t& b, complex_t result[4]) const
{
    FormFactorShapes::ConeChannels(qx, qy, a, b, m_radius, m_height, m_alpha, result);
}

double FormFactorCone::getVolume() const
{
    return FormFactorShapes::ConeVolume(m_radius, m_height, m_alpha);
}

double FormFactorCone::getHeight() const
{
    return m_height;
}

// The radius at the base, independent of alpha; 5 nm puts the in-plane limit of
// useLargeBinApproximation() at about 0.314 per nm.
double FormFactorCone::getRadius() const
{
    return m_radius;
}
