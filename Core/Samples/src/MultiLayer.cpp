// Multilayers: the stack, its interfaces, deep copies and the roughness cross-correlation.
#include "MultiLayer.h"

#include "Exceptions.h"

#include <cmath>
#include <ostream>
#include <sstream>

// Manages a stack of layers from the top down with one interface between each pair of neighbours.
// For n layers there are n - 1 interfaces, and interface i joins layer i to layer i + 1; the
// lookups, depths and cross-correlation rest on this numbering. Layers come in as clones through
// addLayer() or addLayerWithTopRoughness(), which prepare layer and interface and then commit both
// in addLayerAndInterface(). The stack owns both lists and registers their entries as children.
MultiLayer::MultiLayer() : m_crossCorrLength(0)
{
    setName("MultiLayer");
    init_parameters();
}

MultiLayer::MultiLayer(const MultiLayer& other) : ICompositeSample(other), m_crossCorrLength(0)
{
    m_crossCorrLength = other.m_crossCorrLength;
    for (const auto& layer : other.m_layers)
        addAndRegisterLayer(std::unique_ptr<Layer>(layer->clone()));
    // Interfaces are built anew and not cloned, since those of the source point at its layers. The
    // new layers must be in place first, as interface i needs layers i and i + 1.
    for (size_t i = 0; i < other.m_interfaces.size(); ++i) {
        const LayerRoughness* roughness = other.m_interfaces[i]->getRoughness();
        const Layer* p_top = m_layers[i].get();
        const Layer* p_bottom = m_layers[i + 1].get();
        addAndRegisterInterface(std::unique_ptr<LayerInterface>(
            roughness ? LayerInterface::createRoughInterface(p_top, p_bottom, *roughness)
                      : LayerInterface::createSmoothInterface(p_top, p_bottom)));
    }
    init_parameters();
}

MultiLayer::~MultiLayer()
{
    clear();
}

MultiLayer* MultiLayer::clone() const
{
    return new MultiLayer(*this);
}

// Each child is deregistered while it still exists. Interfaces go first, because they point at the
// layers.
void MultiLayer::clear()
{
    for (const auto& interface : m_interfaces)
        deregisterChild(interface.get());
    m_interfaces.clear();
    for (const auto& layer : m_layers)
        deregisterChild(layer.get());
    m_layers.clear();
}

void MultiLayer::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("crossCorrLength", &m_crossCorrLength);
}

void MultiLayer::addAndRegisterLayer(std::unique_ptr<Layer> p_layer)
{
    m_layers.push_back(std::move(p_layer));
    registerChild(m_layers.back().get());
}

void MultiLayer::addLayerAndInterface(std::unique_ptr<Layer> p_layer,
                                      std::unique_ptr<LayerInterface> p_interface)
{
    // Room in both lists first, so that a layer never goes in without the interface above it.
    const bool below_another = static_cast<bool>(p_interface);
    m_layers.reserve(m_layers.size() + 1);
    if (below_another)
        m_interfaces.reserve(m_interfaces.size() + 1);
    // Moving the unique_ptr does not move the layer itself, so the pointer already held by the
    // interface stays right.
    m_layers.push_back(std::move(p_layer));
    if (below_another)
        m_interfaces.push_back(std::move(p_interface));
    registerChild(m_layers.back().get());
    if (below_another)
        registerChild(m_interfaces.back().get());
}

void MultiLayer::addAndRegisterInterface(std::unique_ptr<LayerInterface> p_interface)
{
    m_interfaces.push_back(std::move(p_interface));
    registerChild(m_interfaces.back().get());
}

void MultiLayer::addLayer(const Layer& layer)
{
    std::unique_ptr<Layer> p_new(layer.clone());
    std::unique_ptr<LayerInterface> interface;
    // The first layer has none above it and so gets no interface.
    if (!m_layers.empty())
        interface.reset(LayerInterface::createSmoothInterface(m_layers.back().get(), p_new.get()));
    addLayerAndInterface(std::move(p_new), std::move(interface));
}

void MultiLayer::addLayerWithTopRoughness(const Layer& layer, const LayerRoughness& roughness)
{
    if (m_layers.empty())
        throw Exceptions::LogicErrorException(
            "MultiLayer::addLayerWithTopRoughness() -> Error! The top layer has no interface above "
            "it to carry a roughness; add it with addLayer().");
    LayerRoughness roughness_copy(roughness);
    // A bad roughness throws here, before the stack has changed.
    roughness_copy.checkValues();
    std::unique_ptr<Layer> p_new(layer.clone());
    std::unique_ptr<LayerInterface> interface(
        LayerInterface::createRoughInterface(m_layers.back().get(), p_new.get(), roughness_copy));
    addLayerAndInterface(std::move(p_new), std::move(interface));
}

void MultiLayer::checkLayerIndex(size_t i_layer) const
{
    if (i_layer >= m_layers.size())
        throw Exceptions::OutOfBoundsException("Layer index is out of bounds");
}

const Layer* MultiLayer::getLayer(size_t i_layer) const
{
    checkLayerIndex(i_layer);
    return m_layers[i_layer].get();
}

const LayerInterface* MultiLayer::getLayerInterface(size_t i_interface) const
{
    if (i_interface >= m_interfaces.size())
        throw Exceptions::OutOfBoundsException(
            "MultiLayer::getLayerInterface() -> Error! Interface index is out of bounds");
    return m_interfaces[i_interface].get();
}

// In a stack of three, layer 1 has interface 0 above and interface 1 below. The top layer gives
// null here, as the last layer does in getLayerBottomInterface().
const LayerInterface* MultiLayer::getLayerTopInterface(size_t i_layer) const
{
    checkLayerIndex(i_layer);
    return i_layer == 0 ? nullptr : m_interfaces[i_layer - 1].get();
}

const LayerInterface* MultiLayer::getLayerBottomInterface(size_t i_layer) const
{
    checkLayerIndex(i_layer);
    return i_layer + 1 < m_layers.size() ? m_interfaces[i_layer].get() : nullptr;
}

double MultiLayer::getLayerBottomZ(size_t i_layer) const
{
    checkLayerIndex(i_layer);
    // Computed afresh: thicknesses may have been written through the parameter tree.
    double z = 0;
    // The bottom of layer 0 is z = 0 and its thickness never counts, so the loop starts at 1. With
    // thicknesses of 10 and 5 for layers 1 and 2, the bottoms lie at 0, -10 and -15.
    for (size_t i = 1; i <= i_layer; ++i)
        z -= m_layers[i]->getThickness();
    return z;
}

double MultiLayer::getLayerThickness(size_t i_layer) const
{
    return getLayer(i_layer)->getThickness();
}

void MultiLayer::setLayerThickness(size_t i_layer, double thickness)
{
    checkLayerIndex(i_layer);
    m_layers[i_layer]->setThickness(thickness);
}

namespace {
// Zero is allowed and means no correlation between different interfaces.
void checkCrossCorrLength(double length)
{
    if (!std::isfinite(length) || length < 0) {
        std::ostringstream message;
        message << "MultiLayer -> Error! The cross-correlation length " << length
                << " nm is not valid: it must be a finite number >= 0.";
        throw Exceptions::LogicErrorException(message.str());
    }
}
} // namespace

double MultiLayer::getCrossCorrLength() const
{
    checkCrossCorrLength(m_crossCorrLength);
    return m_crossCorrLength;
}

void MultiLayer::setCrossCorrLength(double crossCorrLength)
{
    checkCrossCorrLength(crossCorrLength);
    m_crossCorrLength = crossCorrLength;
}

double MultiLayer::getCrossCorrSpectralFun(const kvector_t& kvec, size_t j, size_t k) const
{
    const LayerRoughness* rough_j = getLayerInterface(j)->getRoughness();
    const LayerRoughness* rough_k = getLayerInterface(k)->getRoughness();
    if (!rough_j || !rough_k)
        return 0.0;
    // An interface is fully correlated with itself, so the cross-correlation length is neither
    // used nor checked.
    if (j == k)
        return rough_j->getSpectralFun(kvec);
    double length = getCrossCorrLength();
    double sigma_j = rough_j->getSigma();
    double sigma_k = rough_k->getSigma();
    // Guards the divisions below, by either sigma and by the length.
    if (length == 0 || sigma_j == 0 || sigma_k == 0)
        return 0.0;
    // Interface i lies at the bottom of layer i.
    double dz = std::fabs(getLayerBottomZ(j) - getLayerBottomZ(k));
    // The sigma ratios make both terms scale with sigma_j * sigma_k. With sigma_j = 1, sigma_k = 2
    // and otherwise equal roughness, the spectra are S and 4S, and their weighted mean is 0.5 (2S
    // + 2S) = 2S. A distance equal to the cross-correlation length then reduces it by exp(-1) to
    // about 0.74S.
    return 0.5 * ((sigma_k / sigma_j) * rough_j->getSpectralFun(kvec) +
                  (sigma_j / sigma_k) * rough_k->getSpectralFun(kvec)) *
           std::exp(-dz / length);
}

void MultiLayer::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " crossCorrLength="
         << m_crossCorrLength;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        ostr << "\n    " << *m_layers[i];
        // The last layer has no interface below it.
        if (i < m_interfaces.size())
            ostr << "\n    " << *m_interfaces[i];
    }
}
