// FormFactorBox: the shape's amplitude, volume and parameters (see FormFactorBox.h).
#include "FormFactorBox.h"

#include "Exceptions.h"
#include "FormFactorMath.h"
#include "FormFactorShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

FormFactorBox::FormFactorBox(double length, double width, double height)
    : m_length(length), m_width(width), m_height(height)
{
    // The name is set before the check because throwInvalid() starts its message with getName().
    setName("FormFactorBox");
    check();
    init_parameters();
}

FormFactorBox::FormFactorBox(const FormFactorBox& other)
    : IFormFactorBorn(other), m_length(other.m_length), m_width(other.m_width), m_height(other.m_height)
{
    // Registers afresh because each registration holds a member's address and a callback capturing
    // this; entries taken from the source would act on the source's sides.
    init_parameters();
}

FormFactorBox* FormFactorBox::clone() const
{
    return new FormFactorBox(*this);
}

void FormFactorBox::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("length", &m_length, [this] { check(); });
    m_parameters.registerParameter("width", &m_width, [this] { check(); });
    m_parameters.registerParameter("height", &m_height, [this] { check(); });
}

// Zero sides pass, giving a box of volume 0. NaN and infinity fail through isfinite, negative
// values through the comparison.
bool FormFactorBox::isValid() const
{
    return (std::isfinite(m_length) && m_length >= 0.0)
        && (std::isfinite(m_width) && m_width >= 0.0)
        && (std::isfinite(m_height) && m_height >= 0.0);
}

// Tests in the order of isValid() and names only the first bad side: length -1 with width -2
// reports the length alone. A new condition in isValid() needs its branch here, or the message
// gives no reason.
void FormFactorBox::throwInvalid() const
{
    std::ostringstream message;
    if (!(std::isfinite(m_length) && m_length >= 0.0))
        message << "the length " << m_length << " nm is negative or not finite";
    else if (!(std::isfinite(m_width) && m_width >= 0.0))
        message << "the width " << m_width << " nm is negative or not finite";
    else if (!(std::isfinite(m_height) && m_height >= 0.0))
        message << "the height " << m_height << " nm is negative or not finite";
    throw Exceptions::LogicErrorException(getName() + " -> Error! Invalid shape: " + message.str() + ".");
}

complex_t FormFactorBox::evaluate_for_q(const cvector_t& q) const
{
    return FormFactorShapes::Box(q, m_length, m_width, m_height);
}

void FormFactorBox::evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                     const complex_t& b, complex_t result[4]) const
{
    FormFactorShapes::BoxChannels(qx, qy, a, b, m_length, m_width, m_height, result);
}

double FormFactorBox::getVolume() const
{
    return m_length * m_width * m_height;
}

double FormFactorBox::getHeight() const
{
    return m_height;
}

// Half the longer side stands in for a radius, so the longer side sets the in-plane limit pi / (2
// radius) of useLargeBinApproximation(): sides of 10 and 20 nm give 10 nm and a limit of about
// 0.157 per nm.
double FormFactorBox::getRadius() const
{
    return 0.5 * std::max(m_length, m_width);
}

// Takes no height: that enters only through evaluateVerticalChannels(), so one in-plane value can
// serve all four channels.
complex_t FormFactorBox::evaluateInPlane(const complex_t& qx, const complex_t& qy) const
{
    return FormFactorShapes::BoxInPlane(qx, qy, m_length, m_width);
}

void FormFactorBox::evaluateVerticalChannels(const complex_t& a, const complex_t& b, complex_t result[4]) const
{
    FormFactorMath::SegmentIntegralChannels(a, b, m_height, result);
}
