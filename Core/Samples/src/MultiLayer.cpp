// Multilayers: the stack, its interfaces, deep copies and the roughness cross-correlation.
#include "MultiLayer.h"

#include "Exceptions.h"

#include <cmath>
#include <ostream>
#include <sstream>

MultiLayer::MultiLayer() : m_crossCorrLength(0)
{
    setName("MultiLayer");
    init_parameters();
}

MultiLayer::MultiLayer(const MultiLayer& other) : ICompositeSample(other), m_crossCorrLength(0)
{
    m_crossCorrLength = other.m_crossCorrLength;
    for (const Layer* layer : other.m_layers)
        addAndRegisterLayer(layer->clone());
    for (size_t i = 0; i < other.m_interfaces.size(); ++i) {
        const LayerRoughness* roughness = other.m_interfaces[i]->getRoughness();
        LayerInterface* interface =
            roughness ? LayerInterface::createRoughInterface(m_layers[i], m_layers[i + 1], *roughness)
                      : LayerInterface::createSmoothInterface(m_layers[i], m_layers[i + 1]);
        addAndRegisterInterface(interface);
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

void MultiLayer::clear()
{
    for (LayerInterface* interface : m_interfaces) {
        deregisterChild(interface);
        delete interface;
    }
    m_interfaces.clear();
    for (Layer* layer : m_layers) {
        deregisterChild(layer);
        delete layer;
    }
    m_layers.clear();
}

void MultiLayer::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("crossCorrLength", &m_crossCorrLength);
}

void MultiLayer::addAndRegisterLayer(Layer* p_layer)
{
    m_layers.push_back(p_layer);
    registerChild(p_layer);
}

void MultiLayer::addAndRegisterInterface(LayerInterface* p_interface)
{
    m_interfaces.push_back(p_interface);
    registerChild(p_interface);
}

void MultiLayer::addLayer(const Layer& layer)
{
    Layer* p_new = layer.clone();
    if (!m_layers.empty()) {
        LayerInterface* interface = LayerInterface::createSmoothInterface(m_layers.back(), p_new);
        addAndRegisterLayer(p_new);
        addAndRegisterInterface(interface);
    } else {
        addAndRegisterLayer(p_new);
    }
}

void MultiLayer::addLayerWithTopRoughness(const Layer& layer, const LayerRoughness& roughness)
{
    if (m_layers.empty())
        throw Exceptions::LogicErrorException(
            "MultiLayer::addLayerWithTopRoughness() -> Error! The top layer has no interface above "
            "it to carry a roughness; add it with addLayer().");
    LayerRoughness roughness_copy(roughness);
    roughness_copy.checkValues();
    Layer* p_new = layer.clone();
    LayerInterface* interface =
        LayerInterface::createRoughInterface(m_layers.back(), p_new, roughness_copy);
    addAndRegisterLayer(p_new);
    addAndRegisterInterface(interface);
}

void MultiLayer::checkLayerIndex(size_t i_layer) const
{
    if (i_layer >= m_layers.size())
        throw Exceptions::OutOfBoundsException("Layer index is out of bounds");
}

const Layer* MultiLayer::getLayer(size_t i_layer) const
{
    checkLayerIndex(i_layer);
    return m_layers[i_layer];
}

const LayerInterface* MultiLayer::getLayerInterface(size_t i_interface) const
{
    if (i_interface >= m_interfaces.size())
        throw Exceptions::OutOfBoundsException(
            "MultiLayer::getLayerInterface() -> Error! Interface index is out of bounds");
    return m_interfaces[i_interface];
}

const LayerInterface* MultiLayer::getLayerTopInterface(size_t i_layer) const
{
    checkLayerIndex(i_layer);
    return i_layer == 0 ? nullptr : m_interfaces[i_layer - 1];
}

const LayerInterface* MultiLayer::getLayerBottomInterface(size_t i_layer) const
{
    checkLayerIndex(i_layer);
    return i_layer + 1 < m_layers.size() ? m_interfaces[i_layer] : nullptr;
}

double MultiLayer::getLayerBottomZ(size_t i_layer) const
{
    checkLayerIndex(i_layer);
    // Computed afresh: thicknesses may have been written through the parameter tree.
    double z = 0;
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
    if (j == k)
        return rough_j->getSpectralFun(kvec);
    double length = getCrossCorrLength();
    double sigma_j = rough_j->getSigma();
    double sigma_k = rough_k->getSigma();
    if (length == 0 || sigma_j == 0 || sigma_k == 0)
        return 0.0;
    // Interface i lies at the bottom of layer i.
    double dz = std::fabs(getLayerBottomZ(j) - getLayerBottomZ(k));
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
        if (i < m_interfaces.size())
            ostr << "\n    " << *m_interfaces[i];
    }
}
