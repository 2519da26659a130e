// MultiLayer: a stack of layers, the first added on top (the ambient medium the beam comes from),
// the last at the bottom (the substrate), with an interface between each pair of neighbours. The
// layers and interfaces are owned. Layer i lies between z = getLayerBottomZ(i) and
// getLayerBottomZ(i) + thickness; the top layer's bottom is z = 0 and z decreases downwards.
//
// Parameter tree: "/MultiLayer/crossCorrLength", "/MultiLayer/Layer<i>/thickness",
// "/MultiLayer/LayerInterface<i>/LayerRoughness/sigma" (the copy number only where several
// children share a name), so "/*/*/*/sigma" reaches the sigma of every rough interface.
//
// Copies (clone and the copy constructor) are deep: layers, decorations and roughness are copied
// and the interfaces are rebuilt on the new layers.
#ifndef KORVANE_MULTILAYER_H
#define KORVANE_MULTILAYER_H

#include "ICompositeSample.h"
#include "Layer.h"
#include "LayerInterface.h"
#include "LayerRoughness.h"

#include <memory>
#include <vector>

class MultiLayer : public ICompositeSample {
public:
    MultiLayer();
    MultiLayer(const MultiLayer& other);
    virtual ~MultiLayer();

    virtual MultiLayer* clone() const;

    //! Appends a copy of the layer (a decorated layer stays decorated) below the layers added
    //! before; the interface above it is smooth.
    void addLayer(const Layer& layer);
    //! Appends a copy of the layer with a copy of the roughness on its top interface. The first
    //! layer has no interface above it: giving it a roughness throws LogicErrorException.
    void addLayerWithTopRoughness(const Layer& layer, const LayerRoughness& roughness);

    size_t getNumberOfLayers() const { return m_layers.size(); }
    size_t getNumberOfInterfaces() const { return m_interfaces.size(); }

    //! Layer i, top = 0. Out of range throws Exceptions::OutOfBoundsException
    //! "Layer index is out of bounds".
    const Layer* getLayer(size_t i_layer) const;
    //! Interface i, between layers i and i + 1. Out of range throws OutOfBoundsException.
    const LayerInterface* getLayerInterface(size_t i_interface) const;
    //! The interface above layer i; null for the top layer.
    const LayerInterface* getLayerTopInterface(size_t i_layer) const;
    //! The interface below layer i; null for the bottom layer.
    const LayerInterface* getLayerBottomInterface(size_t i_layer) const;

    //! z of the bottom of layer i: 0 for the top layer, then minus the thicknesses of layers
    //! 1 to i.
    double getLayerBottomZ(size_t i_layer) const;
    //! The thickness of layer i.
    double getLayerThickness(size_t i_layer) const;
    //! Sets the thickness of layer i (top = 0), with the checks of Layer::setThickness.
    void setLayerThickness(size_t i_layer, double thickness);

    //! The vertical length over which the roughness of different interfaces is correlated
    //! (nm); 0 means uncorrelated interfaces. Negative or non-finite values throw
    //! LogicErrorException.
    double getCrossCorrLength() const;
    void setCrossCorrLength(double crossCorrLength);

    //! The cross-correlation spectral function of the roughness of interfaces j and k at the
    //! lateral wave vector (k.x, k.y): for j == k the interface's own spectral function; else
    //! 0.5 (sigma_k/sigma_j PSD_j + sigma_j/sigma_k PSD_k) exp(-|z_j - z_k| / crossCorrLength),
    //! and 0 when a sigma is 0 or the length is 0.
    double getCrossCorrSpectralFun(const kvector_t& kvec, size_t j, size_t k) const;

    //! Removes every layer and interface.
    void clear();

    //! Writes "MultiLayer", the address, and every layer and interface; no line end.
    virtual void print(std::ostream& ostr) const;

    double m_crossCorrLength; //!< see getCrossCorrLength(); builders may write it directly

protected:
    virtual void init_parameters();

private:
    MultiLayer& operator=(const MultiLayer&) = delete;
    void addAndRegisterLayer(std::unique_ptr<Layer> p_layer);
    void addAndRegisterInterface(std::unique_ptr<LayerInterface> p_interface);
    //! Appends the layer and the interface above it (null for the top layer) together.
    void addLayerAndInterface(std::unique_ptr<Layer> p_layer, std::unique_ptr<LayerInterface> p_interface);
    void checkLayerIndex(size_t i_layer) const;

    std::vector<std::unique_ptr<Layer>> m_layers;              //!< top first
    std::vector<std::unique_ptr<LayerInterface>> m_interfaces; //!< interface i below layer i
};

#endif // KORVANE_MULTILAYER_H
