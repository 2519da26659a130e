// FormFactorSphere: the shape's amplitude, volume and parameters (see FormFactorSphere.h).
#include "FormFactorSphere.h"

#include "Exceptions.h"
#include "FormFactorShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Describes a ball cut off by a plane at its bottom, given by the ball's radius and the height
// that remains above the cut. Amplitudes and volume come from the truncated sphere functions of
// FormFactorShapes, which take radius before height, as this constructor does. The shape is
// checked before its parameters are registered, and each parameter's callback checks it again.
FormFactorSphere::FormFactorSphere(double radius, double height)
    : m_radius(radius), m_height(height)
{
    setName("FormFactorSphere");
    check();
    init_parameters();
}

FormFactorSphere::FormFactorSphere(const FormFactorSphere& other)
    : IFormFactorBorn(other), m_radius(other.m_radius), m_height(other.m_height)
{
    // Registration is repeated because the entries must refer to the radius and height of this
    // copy.
    init_parameters();
}

FormFactorSphere* FormFactorSphere::clone() const
{
    return new FormFactorSphere(*this);
}

void FormFactorSphere::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("radius", &m_radius, [this] { check(); });
    m_parameters.registerParameter("height", &m_height, [this] { check(); });
}

bool FormFactorSphere::isValid() const
{
    // A height of exactly twice the radius is the full ball and passes; there is no tolerance
    // above it. A height of zero passes too.
    return (std::isfinite(m_radius) && m_radius >= 0.0)
        && (std::isfinite(m_height) && m_height >= 0.0)
        && (m_height <= 2.0 * m_radius);
}

void FormFactorSphere::throwInvalid() const
{
    std::ostringstream message;
    // The diameter is compared last, once both lengths are known to be finite and not negative, so
    // the message names the more basic cause first.
    if (!(std::isfinite(m_radius) && m_radius >= 0.0))
        message << "the radius " << m_radius << " nm is negative or not finite";
    else if (!(std::isfinite(m_height) && m_height >= 0.0))
        message << "the height " << m_height << " nm is negative or not finite";
    else if (m_height > 2.0 * m_radius)
        message << "the height " << m_height << " nm exceeds the diameter " << 2.0 * m_radius << " nm";
    throw Exceptions::LogicErrorException(getName() + " -> Error! Invalid shape: " + message.str() + ".");
}

complex_t FormFactorSphere::evaluate_for_q(const cvector_t& q) const
{
    return FormFactorShapes::TruncatedSphere(q, m_radius, m_height);
}

void FormFactorSphere::evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                     const complex_t& b, complex_t result[4]) const
{
    FormFactorShapes::TruncatedSphereChannels(qx, qy, a, b, m_radius, m_height, result);
}

double FormFactorSphere::getVolume() const
{
    return FormFactorShapes::TruncatedSphereVolume(m_radius, m_height);
}

double FormFactorSphere::getHeight() const
{
    return m_height;
}

double FormFactorSphere::getRadius() const
{
    // This is the radius of the ball, which can exceed that of the widest section. With radius 5
    // and height 2 the base, which is then the widest part, has radius 4.
    return m_radius;
}
