// FormFactorPyramid: the shape's amplitude, volume and parameters (see FormFactorPyramid.h).
#include "FormFactorPyramid.h"

#include "Exceptions.h"
#include "FormFactorShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Describes a square pyramid with a flat top by its height, the half side of its base and the
// angle alpha of its sides, and passes these to FormFactorShapes for amplitudes and volume.
// Besides checking each number alone, it requires that the sides do not cross below the top. The
// three values are registered as parameters whose callbacks check the whole shape again, since a
// change of one can break its relation to the others.
FormFactorPyramid::FormFactorPyramid(double height, double half_side, double alpha)
    : m_height(height), m_half_side(half_side), m_alpha(alpha)
{
    setName("FormFactorPyramid");
    check();
    init_parameters();
}

FormFactorPyramid::FormFactorPyramid(const FormFactorPyramid& other)
    : IFormFactorBorn(other), m_height(other.m_height), m_half_side(other.m_half_side), m_alpha(other.m_alpha)
{
    // The base class is copied first, then the parameters are registered anew, so that they point
    // at the members of this copy.
    init_parameters();
}

FormFactorPyramid* FormFactorPyramid::clone() const
{
    return new FormFactorPyramid(*this);
}

void FormFactorPyramid::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("height", &m_height, [this] { check(); });
    m_parameters.registerParameter("half_side", &m_half_side, [this] { check(); });
    m_parameters.registerParameter("alpha", &m_alpha, [this] { check(); });
}

bool FormFactorPyramid::isValid() const
{
    // The last condition asks for a top half side that is not negative. With half_side 5 and alpha
    // pi/4, a height of 6 gives -1 and fails, while a height of 5 gives a full pyramid; the
    // tolerance of 1e-12 half_side lets that case pass despite rounding in the tangent. Above pi/2
    // the tangent is negative and the shape widens upwards, which is allowed.
    return (std::isfinite(m_height) && m_height >= 0.0)
        && (std::isfinite(m_half_side) && m_half_side >= 0.0)
        && (m_alpha > 0.0 && m_alpha < M_PI)
        && (m_half_side - m_height / std::tan(m_alpha) >= -1e-12 * m_half_side);
}

void FormFactorPyramid::throwInvalid() const
{
    std::ostringstream message;
    // The tests follow the order of isValid and the first one that fails is reported, so the
    // tangent is used only after alpha is known to lie in range.
    if (!(std::isfinite(m_height) && m_height >= 0.0))
        message << "the height " << m_height << " nm is negative or not finite";
    else if (!(std::isfinite(m_half_side) && m_half_side >= 0.0))
        message << "the half_side " << m_half_side << " nm is negative or not finite";
    else if (!(m_alpha > 0.0 && m_alpha < M_PI))
        message << "the angle alpha " << m_alpha << " rad is not between 0 and pi";
    else if (m_half_side - m_height / std::tan(m_alpha) < -1e-12 * m_half_side)
        message << "the height " << m_height << " nm exceeds half_side * tan(alpha) = "
                << m_half_side * std::tan(m_alpha) << " nm, where the sides meet";
    throw Exceptions::LogicErrorException(getName() + " -> Error! Invalid shape: " + message.str() + ".");
}

complex_t FormFactorPyramid::evaluate_for_q(const cvector_t& q) const
{
    return FormFactorShapes::Pyramid(q, m_height, m_half_side, m_alpha);
}

void FormFactorPyramid::evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                     const complex_t& b, complex_t result[4]) const
{
    FormFactorShapes::PyramidChannels(qx, qy, a, b, m_height, m_half_side, m_alpha, result);
}

double FormFactorPyramid::getVolume() const
{
    return FormFactorShapes::PyramidVolume(m_height, m_half_side, m_alpha);
}

double FormFactorPyramid::getHeight() const
{
    return m_height;
}

double FormFactorPyramid::getRadius() const
{
    return m_half_side;
}
