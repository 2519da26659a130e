// Decorated layers.
#include "LayerDecorator.h"

#include <ostream>

// Extends a layer with a particle decoration, which it clones, owns and registers as a child.
// Copying clones the decoration again, so the copy has its own, and print() writes it after the
// plain layer.
LayerDecorator::LayerDecorator(const Layer& layer, const ParticleDecoration& decoration)
    : Layer(layer), mp_decoration(decoration.clone())
{
    setName("LayerDecorator");
    registerChild(mp_decoration.get());
}

LayerDecorator::LayerDecorator(const LayerDecorator& other)
    : Layer(other), mp_decoration(other.mp_decoration->clone())
{
    registerChild(mp_decoration.get());
}

LayerDecorator::~LayerDecorator() = default;

LayerDecorator* LayerDecorator::clone() const
{
    return new LayerDecorator(*this);
}

void LayerDecorator::print(std::ostream& ostr) const
{
    Layer::print(ostr);
    ostr << " " << *mp_decoration;
}
