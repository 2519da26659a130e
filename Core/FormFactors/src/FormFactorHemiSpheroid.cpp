// FormFactorHemiSpheroid: the shape's amplitude, volume and parameters (see FormFactorHemiSpheroid.h).
#include "FormFactorHemiSpheroid.h"

#include "Exceptions.h"
#include "FormFactorShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Describes a shape by a radius, a width and a height, each free to vary without regard to the
// other two. The HemiSpheroid functions receive them in that order for both amplitude and volume,
// so the two results always refer to the same stored dimensions. Copies and clones carry the
// values over and then bind m_parameters to their own fields.
FormFactorHemiSpheroid::FormFactorHemiSpheroid(double radius, double width, double height)
    : m_radius(radius), m_width(width), m_height(height)
{
    setName("FormFactorHemiSpheroid");
    check();
    init_parameters();
}

// The values are taken over without a check() here; ranges are tested when an object is built from
// numbers and in the parameter callbacks.
FormFactorHemiSpheroid::FormFactorHemiSpheroid(const FormFactorHemiSpheroid& other)
    : IFormFactorBorn(other), m_radius(other.m_radius), m_width(other.m_width), m_height(other.m_height)
{
    init_parameters();
}

FormFactorHemiSpheroid* FormFactorHemiSpheroid::clone() const
{
    return new FormFactorHemiSpheroid(*this);
}

void FormFactorHemiSpheroid::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("radius", &m_radius, [this] { check(); });
    m_parameters.registerParameter("width", &m_width, [this] { check(); });
    m_parameters.registerParameter("height", &m_height, [this] { check(); });
}

// The three tests are independent, so radius 4, width 0 and height 7 is accepted, while an
// infinite or negative value in one place rejects the whole shape.
bool FormFactorHemiSpheroid::isValid() const
{
    return (std::isfinite(m_radius) && m_radius >= 0.0)
        && (std::isfinite(m_width) && m_width >= 0.0)
        && (std::isfinite(m_height) && m_height >= 0.0);
}

void FormFactorHemiSpheroid::throwInvalid() const
{
    std::ostringstream message;
    if (!(std::isfinite(m_radius) && m_radius >= 0.0))
        message << "the radius " << m_radius << " nm is negative or not finite";
    else if (!(std::isfinite(m_width) && m_width >= 0.0))
        message << "the width " << m_width << " nm is negative or not finite";
    else if (!(std::isfinite(m_height) && m_height >= 0.0))
        message << "the height " << m_height << " nm is negative or not finite";
    throw Exceptions::LogicErrorException(getName() + " -> Error! Invalid shape: " + message.str() + ".");
}

complex_t FormFactorHemiSpheroid::evaluate_for_q(const cvector_t& q) const
{
    return FormFactorShapes::HemiSpheroid(q, m_radius, m_width, m_height);
}

double FormFactorHemiSpheroid::getVolume() const
{
    return FormFactorShapes::HemiSpheroidVolume(m_radius, m_width, m_height);
}

double FormFactorHemiSpheroid::getHeight() const
{
    return m_height;
}

// One number has to stand for two lateral lengths, so the larger is given: radius 4 and width 6
// return 6. Code that needs the width itself cannot recover it from here.
double FormFactorHemiSpheroid::getRadius() const
{
    return std::max(m_radius, m_width);
}
