/*
 * Builds multilayer samples from plain numbers, so that sizes and mixture can vary from call to
 * call. Materials go into layers, particles and an interference function into a decoration, and
 * the decorated air layer into a new MultiLayer. The caller receives that raw pointer and has to
 * delete it.
 */
#include "FittingSamples.h"

#include "FormFactorCylinder.h"
#include "FormFactorPrism3.h"
#include "InterferenceFunctionNone.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"

#include <complex>

namespace {

// Shared by the cylinders and the prisms, so a change here affects both samples.
const std::complex<double> particle_index(0.9994, 2e-8);

} // namespace

// The decorated air layer is the whole sample; no substrate lies below it.
MultiLayer* FittingSamples::createCylindersInAir(double height, double radius)
{
    MultiLayer* multi_layer = new MultiLayer();
    const IMaterial* air =
        MaterialManager::instance().addHomogeneousMaterial("Air", std::complex<double>(1.0, 0.0));
    Layer air_layer;
    air_layer.setMaterial(air);
    ParticleDecoration decoration(new Particle(particle_index, new FormFactorCylinder(height, radius)),
                                  0.0, 1.0);
    decoration.addInterferenceFunction(new InterferenceFunctionNone());
    multi_layer->addLayer(LayerDecorator(air_layer, decoration));
    return multi_layer;
}

// The arguments are all doubles, with the height first for each shape, so swapped values would
// compile unnoticed.
MultiLayer* FittingSamples::createCylindersAndPrisms(double cylinder_height, double cylinder_radius,
                                                     double prism_height, double prism_half_side,
                                                     double cylinder_ratio)
{
    MultiLayer* multi_layer = new MultiLayer();
    MaterialManager& materials = MaterialManager::instance();
    const IMaterial* air = materials.addHomogeneousMaterial("Air", std::complex<double>(1.0, 0.0));
    const IMaterial* substrate =
        materials.addHomogeneousMaterial("Substrate", std::complex<double>(0.999994, 2e-8));
    Layer air_layer;
    air_layer.setMaterial(air);
    Layer substrate_layer;
    substrate_layer.setMaterial(substrate);

    ParticleDecoration decoration;
    decoration.addParticle(
        new Particle(particle_index, new FormFactorCylinder(cylinder_height, cylinder_radius)), 0.0,
        cylinder_ratio);
    // The two shares add up to 1: a cylinder_ratio of 0.2 gives the cylinders 0.2 and the prisms
    // 0.8. A ratio from 0 to 1 keeps both non-negative.
    decoration.addParticle(new Particle(particle_index, new FormFactorPrism3(prism_height, prism_half_side)),
                           0.0, 1.0 - cylinder_ratio);
    decoration.addInterferenceFunction(new InterferenceFunctionNone());

    multi_layer->addLayer(LayerDecorator(air_layer, decoration));
    multi_layer->addLayer(substrate_layer);
    return multi_layer;
}
