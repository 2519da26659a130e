// Interfaces between layers.
#include "LayerInterface.h"

#include "Exceptions.h"
#include "Layer.h"

#include <memory>
#include <ostream>

// Joins two neighbouring layers and, if rough, owns the roughness between them. The layers are
// held as plain pointers without ownership, so they must outlive the interface. The create
// functions hand a new object to the caller, and setRoughness() is the one place where a roughness
// is cloned and registered as a child. A smooth interface has no roughness object and reports a
// sigma of 0.
LayerInterface::LayerInterface(const Layer* p_layer_top, const Layer* p_layer_bottom)
    : mp_layer_top(p_layer_top), mp_layer_bottom(p_layer_bottom)
{
    setName("LayerInterface");
}

LayerInterface::~LayerInterface() = default;

LayerInterface* LayerInterface::createSmoothInterface(const Layer* p_layer_top,
                                                      const Layer* p_layer_bottom)
{
    return new LayerInterface(p_layer_top, p_layer_bottom);
}

LayerInterface* LayerInterface::createRoughInterface(const Layer* p_layer_top,
                                                     const Layer* p_layer_bottom,
                                                     const LayerRoughness& roughness)
{
    std::unique_ptr<LayerInterface> result(new LayerInterface(p_layer_top, p_layer_bottom));
    result->setRoughness(roughness);
    return result.release();
}

LayerInterface* LayerInterface::clone() const
{
    throw Exceptions::NotImplementedException(
        "LayerInterface::clone() -> Error! Interfaces are copied with their multilayer.");
}

void LayerInterface::setRoughness(const LayerRoughness& roughness)
{
    // Cloned first, so a clone() that throws changes nothing and the argument may even be the
    // roughness held now. The old child must be deregistered before the move below destroys it.
    std::unique_ptr<LayerRoughness> p_new(roughness.clone());
    if (mp_roughness)
        deregisterChild(mp_roughness.get());
    mp_roughness = std::move(p_new);
    registerChild(mp_roughness.get());
}

double LayerInterface::getSigma() const
{
    return mp_roughness ? mp_roughness->getSigma() : 0.0;
}

void LayerInterface::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " top="
         << static_cast<const void*>(mp_layer_top)
         << " bottom=" << static_cast<const void*>(mp_layer_bottom);
    if (mp_roughness)
        ostr << " " << *mp_roughness;
}
