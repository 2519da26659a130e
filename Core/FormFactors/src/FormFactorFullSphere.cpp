// FormFactorFullSphere: the shape's amplitude, volume and parameters (see FormFactorFullSphere.h).
#include "FormFactorFullSphere.h"

#include "Exceptions.h"
#include "FormFactorShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Describes a shape by one length, its radius, from which the amplitude, the volume and the height
// are all derived. The constructor names the object, checks the radius and then registers it in
// m_parameters, while a copy takes over the radius and registers its own address. The channel
// method passes qx and qy once with a and b and has four amplitudes written into the caller's
// array.
FormFactorFullSphere::FormFactorFullSphere(double radius)
    : m_radius(radius)
{
    // The name comes before check() because throwInvalid() starts its message with getName().
    setName("FormFactorFullSphere");
    check();
    init_parameters();
}

FormFactorFullSphere::FormFactorFullSphere(const FormFactorFullSphere& other)
    : IFormFactorBorn(other), m_radius(other.m_radius)
{
    init_parameters();
}

FormFactorFullSphere* FormFactorFullSphere::clone() const
{
    return new FormFactorFullSphere(*this);
}

void FormFactorFullSphere::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("radius", &m_radius, [this] { check(); });
}

// Zero is a valid radius. The isfinite() test is needed for infinity, which would pass the
// comparison with 0; NaN fails either test.
bool FormFactorFullSphere::isValid() const
{
    return (std::isfinite(m_radius) && m_radius >= 0.0);
}

void FormFactorFullSphere::throwInvalid() const
{
    std::ostringstream message;
    if (!(std::isfinite(m_radius) && m_radius >= 0.0))
        message << "the radius " << m_radius << " nm is negative or not finite";
    throw Exceptions::LogicErrorException(getName() + " -> Error! Invalid shape: " + message.str() + ".");
}

complex_t FormFactorFullSphere::evaluate_for_q(const cvector_t& q) const
{
    return FormFactorShapes::FullSphere(q, m_radius);
}

void FormFactorFullSphere::evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                     const complex_t& b, complex_t result[4]) const
{
    FormFactorShapes::FullSphereChannels(qx, qy, a, b, m_radius, result);
}

double FormFactorFullSphere::getVolume() const
{
    return FormFactorShapes::FullSphereVolume(m_radius);
}

// The height is the diameter and has no field or parameter of its own: radius 5 gives 10, and a
// changed radius changes both extents together.
double FormFactorFullSphere::getHeight() const
{
    return 2.0 * m_radius;
}

double FormFactorFullSphere::getRadius() const
{
    return m_radius;
}
