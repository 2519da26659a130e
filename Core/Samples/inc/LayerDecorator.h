// LayerDecorator: a layer that carries particles, i.e. a Layer (material and thickness, copied from
// the given layer) together with its own deep copy of a ParticleDecoration. It is added to a
// MultiLayer like any layer.
//
// Copies are deep (the decoration is cloned).
#ifndef KORVANE_LAYERDECORATOR_H
#define KORVANE_LAYERDECORATOR_H

#include "Layer.h"
#include "ParticleDecoration.h"

#include <memory>

class LayerDecorator : public Layer {
public:
    //! Copies the material and thickness of the layer and clones the decoration.
    LayerDecorator(const Layer& layer, const ParticleDecoration& decoration);
    LayerDecorator(const LayerDecorator& other);
    virtual ~LayerDecorator();

    virtual LayerDecorator* clone() const;

    virtual const ParticleDecoration* getDecoration() const { return mp_decoration.get(); }
    ParticleDecoration* getDecoration() { return mp_decoration.get(); }

    //! Writes "LayerDecorator", the address, the layer's values and the decoration.
    virtual void print(std::ostream& ostr) const;

private:
    LayerDecorator& operator=(const LayerDecorator&) = delete;

    std::unique_ptr<ParticleDecoration> mp_decoration;
};

#endif // KORVANE_LAYERDECORATOR_H
