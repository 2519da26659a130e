// Layers.
#include "Layer.h"

#include <cmath>
#include <ostream>
#include <sstream>

namespace {
// Zero passes, while negative numbers, infinities and NaN throw. isfinite() is needed for NaN,
// which the comparison alone would let through.
void checkThickness(double thickness)
{
    if (!std::isfinite(thickness) || thickness < 0) {
        std::ostringstream message;
        message << "Layer::setThickness() -> Error! The thickness " << thickness
                << " nm is not valid: it must be a finite number >= 0.";
        throw Exceptions::LogicErrorException(message.str());
    }
}
} // namespace

Layer::Layer() : mp_material(nullptr), m_thickness(0)
{
    setName("Layer");
    init_parameters();
}

Layer::Layer(const IMaterial* p_material, double thickness) : mp_material(nullptr), m_thickness(0)
{
    setName("Layer");
    setMaterial(p_material, thickness);
    init_parameters();
}

// The copy shares the material with its source, as just the pointer is copied. The thickness
// parameter is registered anew so that it points at this layer's own member.
Layer::Layer(const Layer& other)
    : ICompositeSample(other), mp_material(other.mp_material), m_thickness(other.m_thickness)
{
    init_parameters();
}

Layer& Layer::operator=(const Layer& other)
{
    if (this != &other) {
        ISample::operator=(other);
        mp_material = other.mp_material;
        m_thickness = other.m_thickness;
    }
    return *this;
}

Layer::~Layer() {}

Layer* Layer::clone() const
{
    return new Layer(*this);
}

void Layer::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("thickness", &m_thickness);
}

// The thickness is checked before the material is set, so a bad thickness leaves both as they
// were.
void Layer::setMaterial(const IMaterial* p_material, double thickness)
{
    checkThickness(thickness);
    setMaterial(p_material);
    m_thickness = thickness;
}

void Layer::setThickness(double thickness)
{
    checkThickness(thickness);
    m_thickness = thickness;
}

// The index is asked of the material at each call and not stored here. A layer built without a
// material throws.
complex_t Layer::getRefractiveIndex() const
{
    if (!mp_material)
        throw Exceptions::NullPointerException(
            "Layer::getRefractiveIndex() -> Error! The layer has no material.");
    return mp_material->getRefractiveIndex();
}

void Layer::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " material="
         << (mp_material ? mp_material->getName() : std::string("none"))
         << " thickness=" << m_thickness;
}
