// LayerInterface: the interface between two neighbouring layers of a multilayer, with its
// roughness (owned, may be absent for a smooth interface). The two layers are not owned: they are
// the multilayer's, which rebuilds its interfaces whenever it is copied.
//
// Copies are deleted: a multilayer makes new interfaces for its own layers.
#ifndef KORVANE_LAYERINTERFACE_H
#define KORVANE_LAYERINTERFACE_H

#include "ICompositeSample.h"
#include "LayerRoughness.h"

#include <memory>

class Layer;

class LayerInterface : public ICompositeSample {
public:
    virtual ~LayerInterface();

    //! An interface without roughness.
    static LayerInterface* createSmoothInterface(const Layer* p_layer_top, const Layer* p_layer_bottom);
    //! An interface with a copy of the roughness.
    static LayerInterface* createRoughInterface(const Layer* p_layer_top, const Layer* p_layer_bottom,
                                                const LayerRoughness& roughness);

    //! Not supported: interfaces are copied by their multilayer. Throws NotImplementedException.
    virtual LayerInterface* clone() const;

    //! Replaces the roughness by a copy of the given one.
    void setRoughness(const LayerRoughness& roughness);
    //! The roughness, or null for a smooth interface.
    const LayerRoughness* getRoughness() const { return mp_roughness.get(); }
    LayerRoughness* getRoughness() { return mp_roughness.get(); }
    //! The roughness sigma (0 for a smooth interface).
    double getSigma() const;

    const Layer* getLayerTop() const { return mp_layer_top; }
    const Layer* getLayerBottom() const { return mp_layer_bottom; }

    //! Writes "LayerInterface", the address, the two layers' addresses and the roughness.
    virtual void print(std::ostream& ostr) const;

private:
    LayerInterface(const Layer* p_layer_top, const Layer* p_layer_bottom);
    LayerInterface(const LayerInterface&) = delete;
    LayerInterface& operator=(const LayerInterface&) = delete;

    std::unique_ptr<LayerRoughness> mp_roughness; //!< null for a smooth interface
    const Layer* mp_layer_top;                    //!< not owned
    const Layer* mp_layer_bottom;                 //!< not owned
};

#endif // KORVANE_LAYERINTERFACE_H
