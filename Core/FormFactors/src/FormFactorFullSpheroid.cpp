// FormFactorFullSpheroid: the shape's amplitude, volume and parameters (see FormFactorFullSpheroid.h).
#include "FormFactorFullSpheroid.h"

#include "Exceptions.h"
#include "FormFactorShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Describes a shape by a radius and a separately stored height, and passes both, in that order, to
// the FullSpheroid functions for amplitude and volume. Construction checks the pair before
// registering it, and the registered callbacks run the same check() on the object that owns the
// fields.
FormFactorFullSpheroid::FormFactorFullSpheroid(double radius, double height)
    : m_radius(radius), m_height(height)
{
    setName("FormFactorFullSpheroid");
    check();
    init_parameters();
}

FormFactorFullSpheroid::FormFactorFullSpheroid(const FormFactorFullSpheroid& other)
    : IFormFactorBorn(other), m_radius(other.m_radius), m_height(other.m_height)
{
    init_parameters();
}

// The caller owns the returned object and must delete it. Going through the copy constructor gives
// the clone parameters bound to its own fields, so changing them leaves the source as it was.
FormFactorFullSpheroid* FormFactorFullSpheroid::clone() const
{
    return new FormFactorFullSpheroid(*this);
}

void FormFactorFullSpheroid::init_parameters()
{
    // Clearing first means that the pool holds just this object's two entries afterwards, whatever
    // the base class copy brought along.
    m_parameters.clear();
    m_parameters.registerParameter("radius", &m_radius, [this] { check(); });
    m_parameters.registerParameter("height", &m_height, [this] { check(); });
}

bool FormFactorFullSpheroid::isValid() const
{
    return (std::isfinite(m_radius) && m_radius >= 0.0)
        && (std::isfinite(m_height) && m_height >= 0.0);
}

// The negated conditions also catch NaN, which a plain test for radius < 0 would let through to
// the next branch. With a valid shape no branch matches and the exception would carry no reason.
void FormFactorFullSpheroid::throwInvalid() const
{
    std::ostringstream message;
    if (!(std::isfinite(m_radius) && m_radius >= 0.0))
        message << "the radius " << m_radius << " nm is negative or not finite";
    else if (!(std::isfinite(m_height) && m_height >= 0.0))
        message << "the height " << m_height << " nm is negative or not finite";
    throw Exceptions::LogicErrorException(getName() + " -> Error! Invalid shape: " + message.str() + ".");
}

complex_t FormFactorFullSpheroid::evaluate_for_q(const cvector_t& q) const
{
    return FormFactorShapes::FullSpheroid(q, m_radius, m_height);
}

double FormFactorFullSpheroid::getVolume() const
{
    return FormFactorShapes::FullSpheroidVolume(m_radius, m_height);
}

double FormFactorFullSpheroid::getHeight() const
{
    return m_height;
}

double FormFactorFullSpheroid::getRadius() const
{
    return m_radius;
}
