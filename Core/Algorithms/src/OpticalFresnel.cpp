// OpticalFresnel and the optics of a multilayer sample.
#include "OpticalFresnel.h"

#include "Exceptions.h"
#include "MultiLayer.h"

#include <cmath>
#include <sstream>

// Turns a multilayer into a flat stack of squared indices, thicknesses and roughnesses, then
// solves it for one wave vector. The execute method checks its input first, so a rejected call
// leaves coeff untouched. It builds a new stack on each call, and addLayer checks every layer's
// values.
OpticalLayerStack OpticalLayerStack::create(const MultiLayer& sample)
{
    const size_t n_layers = sample.getNumberOfLayers();
    if (n_layers == 0)
        throw Exceptions::LogicErrorException(
            "OpticalLayerStack::create() -> Error! The multilayer has no layers.");
    OpticalLayerStack result;
    result.m_n2.reserve(n_layers);
    result.m_thickness.reserve(n_layers);
    result.m_sigma.reserve(n_layers);
    result.m_z_ref.reserve(n_layers);
    for (size_t i = 0; i < n_layers; ++i) {
        const Layer* layer = sample.getLayer(i);
        double sigma = 0.0;
        // Interface i - 1 is the top of layer i. The first layer has none: its 0.0 passes
        // addLayer's check but is not stored, so three layers give two sigmas.
        if (i > 0)
            sigma = sample.getLayerInterface(i - 1)->getSigma();
        result.addLayer(layer->getRefractiveIndex(), layer->getThickness(), sigma);
    }
    return result;
}

void OpticalFresnel::execute(const MultiLayer& sample, const kvector_t& k, MultiLayerCoeff& coeff)
{
    // Grazing incidence with k.z = 0 passes, as long as another component is non-zero.
    if (!std::isfinite(k.x) || !std::isfinite(k.y) || !std::isfinite(k.z) || k.mag2() == 0.0) {
        std::ostringstream msg;
        msg << "OpticalFresnel::execute() -> Error! The wave vector " << k
            << " must be finite and of non-zero length.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    if (sample.getNumberOfLayers() < 2) {
        std::ostringstream msg;
        msg << "OpticalFresnel::execute() -> Error! The multilayer has "
            << sample.getNumberOfLayers()
            << " layer(s); Fresnel coefficients need at least two layers.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    OpticalLayerStack stack = OpticalLayerStack::create(sample);
    // Only k^2 and k.z matter, because the in-plane component is conserved across the layers.
    stack.computeCoefficients(k.mag2(), k.z, coeff.data());
}
