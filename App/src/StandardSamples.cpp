/*
 * Builds reference samples for scattering simulations: plain layer stacks, islands of many shapes
 * with or without a substrate, and meso-crystals. A builder registers its materials by name, fills
 * local layers, puts particles and mostly an interference function into a decoration, and adds the
 * layers to a MultiLayer from top to bottom. The helpers in the unnamed namespace hold the parts
 * that several samples share, and the public functions mainly supply numbers. Each public builder
 * gives up ownership with its last step, so the returned bare pointer belongs to the caller.
 */
#include "StandardSamples.h"

#include "Crystal.h"
#include "Exceptions.h"
#include "FTDistributions.h"
#include "FormFactorBox.h"
#include "FormFactorCone.h"
#include "FormFactorCylinder.h"
#include "FormFactorEllipsoid.h"
#include "FormFactorFullSphere.h"
#include "FormFactorFullSpheroid.h"
#include "FormFactorHemiSpheroid.h"
#include "FormFactorParallelepiped.h"
#include "FormFactorPrism3.h"
#include "FormFactorPyramid.h"
#include "FormFactorSphere.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "InterferenceFunction2DLattice.h"
#include "InterferenceFunction2DParaCrystal.h"
#include "InterferenceFunctionNone.h"
#include "Lattice.h"
#include "LatticeBasis.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "LayerRoughness.h"
#include "MaterialManager.h"
#include "MesoCrystal.h"
#include "MultiLayer.h"
#include "ParameterPool.h"
#include "Particle.h"
#include "ParticleBuilder.h"
#include "ParticleCoreShell.h"
#include "ParticleDecoration.h"
#include "PositionParticleInfo.h"
#include "StochasticGaussian.h"
#include "StochasticSampledParameter.h"
#include "Transform3D.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

// Every builder holds what it creates in owning pointers until it hands it over, so that a failure
// half-way (a material manager already destroyed at exit, a null material) leaks nothing.

namespace {

// Angles are passed in radians; this factor turns a value in degrees into one, so 54.73 * degree
// is about 0.9552.
const double degree = M_PI / 180.0;

//! The refractive index of the particles of most IsGISAXS samples.
const complex_t n_particle_standard(0.9994, 2e-8);

//! The in-plane radius path of a cylinder in a particle's own parameter tree, along which the
//! size distributions spread their prototypes.
const char* const cylinder_radius_path = "/Particle/FormFactorCylinder/radius";

// The manager is fetched anew at each use and no reference is kept between builds, so a call made
// late, during program exit, goes through instance() again.
MaterialManager& materials()
{
    return MaterialManager::instance();
}

//! The sample built by one of the builders, viewed as a MultiLayer.
std::unique_ptr<MultiLayer> asMultiLayer(ISample* p_sample)
{
    // Ownership is taken before the cast is tried, so an object of another type is deleted when
    // the exception leaves. A null argument ends in the same exception, because dynamic_cast of
    // null gives null.
    std::unique_ptr<ISample> p_owned(p_sample);
    MultiLayer* p_multilayer = dynamic_cast<MultiLayer*>(p_owned.get());
    if (!p_multilayer)
        throw Exceptions::LogicErrorException(
            "StandardSamples::asMultiLayer() -> Error! The sample is not a MultiLayer.");
    // Released only after the cast has succeeded. From here to the return p_multilayer is the sole
    // handle on the object, and the new unique_ptr takes it over at once.
    p_owned.release();
    return std::unique_ptr<MultiLayer>(p_multilayer);
}

//! A deep copy of the multilayer through ISample::clone(); the original is deleted.
std::unique_ptr<MultiLayer> cloneAndDeleteOriginal(ISample* p_sample)
{
    // The original lives until the end of this function, so it is still intact while clone() reads
    // it. The copy then passes the same type check as the original did.
    std::unique_ptr<MultiLayer> p_original = asMultiLayer(p_sample);
    const ISample& original = *p_original;
    return asMultiLayer(original.clone());
}

//! The basis of three spheres in a trigonal cell (rhombohedral stacking): (0, 0, 0),
//! (2 a1 + a2 + a3) / 3 and (a1 + 2 a2 + 2 a3) / 3, the sums multiplied by the double nearest
//! to 1/3.
std::vector<kvector_t> threeSphereBasisPositions(const Lattice& lattice)
{
    // In units of the three basis vectors the spheres sit at (0, 0, 0), (2/3, 1/3, 1/3) and (1/3,
    // 2/3, 2/3). The vectors come from the lattice itself, so the positions scale with it and need
    // no change when the lattice length does.
    const double one_third = 1.0 / 3.0;
    const kvector_t a1 = lattice.getBasisVectorA();
    const kvector_t a2 = lattice.getBasisVectorB();
    const kvector_t a3 = lattice.getBasisVectorC();
    std::vector<kvector_t> positions;
    positions.push_back(kvector_t(0.0, 0.0, 0.0));
    positions.push_back(kvector_t((2.0 * a1.x + a2.x + a3.x) * one_third,
                                  (2.0 * a1.y + a2.y + a3.y) * one_third,
                                  (2.0 * a1.z + a2.z + a3.z) * one_third));
    positions.push_back(kvector_t((a1.x + 2.0 * a2.x + 2.0 * a3.x) * one_third,
                                  (a1.y + 2.0 * a2.y + 2.0 * a3.y) * one_third,
                                  (a1.z + 2.0 * a2.z + 2.0 * a3.z) * one_third));
    return positions;
}

//! The crystal of a meso-crystal: a trigonal lattice (a, c = 2.3 a) with three spheres of
//! radius a / 2 and the given index per cell.
Crystal createThreeSphereCrystal(double lattice_length_a, const complex_t& n_sphere)
{
    // Both the cell and the spheres scale with the one length. For a = 12.2 the second length is
    // 28.06 and the sphere radius 6.1; for a = 10.8 they are 24.84 and 5.4. The share of the cell
    // filled by the spheres is therefore the same for every a, and MesoCrystal2() relies on that
    // share.
    const Lattice lattice = Lattice::createTrigonalLattice(lattice_length_a, 2.3 * lattice_length_a);
    const Particle nanoparticle(n_sphere, new FormFactorFullSphere(lattice_length_a / 2.0));
    // The basis positions must be computed from the same lattice object that goes into the
    // crystal, or the spheres would no longer sit at the intended fractions of the cell.
    const LatticeBasis basis(nanoparticle, threeSphereBasisPositions(lattice));
    return Crystal(basis, lattice);
}

//! A particle of one shape on a substrate, without interference: the decorated "Air" layer over
//! a "Substrate" layer of the given index.
ISample* particleOnSubstrate(const complex_t& n_substrate, const complex_t& n_particle,
                             std::unique_ptr<IFormFactor> p_form_factor)
{
    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());

    const IMaterial* p_air_material = materials().addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    const IMaterial* p_substrate_material =
        materials().addHomogeneousMaterial("Substrate", n_substrate);

    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);

    // release() hands the form factor to the particle, and the particle goes straight into the
    // decoration, so p_form_factor is empty afterwards and must not be used again.
    ParticleDecoration particle_decoration(new Particle(n_particle, p_form_factor.release()), 0, 1);
    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());

    // The decoration is completed, interference function included, before it goes into the
    // decorator. The order of the two addLayer() calls is the order of the stack, with the
    // decorated layer on top of the substrate.
    p_multilayer->addLayer(LayerDecorator(air_layer, particle_decoration));
    p_multilayer->addLayer(substrate_layer);
    return p_multilayer.release();
}

//! A core-shell particle alone in the ambient layer "Air11", without interference; shell and
//! core of one shape, of sizes (8, 8) and (7, 6).
ISample* coreShellInAir(std::unique_ptr<IFormFactor> p_shell_form_factor,
                        std::unique_ptr<IFormFactor> p_core_form_factor)
{
    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());

    const IMaterial* p_air_material =
        materials().addHomogeneousMaterial("Air11", complex_t(1.0, 0.0));
    Layer air_layer;
    air_layer.setMaterial(p_air_material);

    const complex_t n_shell(0.9999, 2e-8);
    const complex_t n_core(0.99994, 2e-8);
    const Particle shell_particle(n_shell, p_shell_form_factor.release());
    const Particle core_particle(n_core, p_core_form_factor.release());
    // The shell comes first and the core second. The zero vector means that the core is not
    // shifted relative to the shell.
    const ParticleCoreShell core_shell_particle(shell_particle, core_particle,
                                                kvector_t(0.0, 0.0, 0.0));

    // core_shell_particle is a local object that dies with this function, while the decoration
    // takes over a pointer. It therefore gets a clone on the heap.
    ParticleDecoration particle_decoration(core_shell_particle.clone(), 0, 1);
    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());

    // This is the only layer of the sample, so there is no interface at which the beam could be
    // reflected or refracted.
    p_multilayer->addLayer(LayerDecorator(air_layer, particle_decoration));
    return p_multilayer.release();
}

//! Cylinders (height 5, radius 5, the standard particle index) with the given interference
//! function, decorating the "Air" layer over the "Substrate" layer.
ISample* cylindersOnSubstrate(std::unique_ptr<IInterferenceFunction> p_interference_function)
{
    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());

    const IMaterial* p_air_material = materials().addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    const IMaterial* p_substrate_material =
        materials().addHomogeneousMaterial("Substrate", complex_t(0.999994, 2e-8));

    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);

    // Height and radius are both 5 in all samples built here, so those samples differ only in the
    // interference function passed in.
    ParticleDecoration particle_decoration(
        new Particle(n_particle_standard, new FormFactorCylinder(5.0, 5.0)), 0, 1);
    particle_decoration.addInterferenceFunction(p_interference_function.release());

    p_multilayer->addLayer(LayerDecorator(air_layer, particle_decoration));
    p_multilayer->addLayer(substrate_layer);
    return p_multilayer.release();
}

//! The record of the square lattice of the IsGISAXS example 6 (lengths 10, domains 20000, Cauchy
//! lengths 300/2pi and 100/2pi) at the orientation xi.
Lattice2DIFParameters squareLatticeRecord(double xi)
{
    // The record is filled in one place because the caller reads it twice: for the interference
    // function and for the lengths of the peak shape. The two lengths come out near 47.75 and
    // 15.92, so the peak shape is not round and its orientation matters.
    Lattice2DIFParameters lattice_params;
    lattice_params.m_length_1 = 10.0;
    lattice_params.m_length_2 = 10.0;
    lattice_params.m_angle = M_PI / 2.0;
    lattice_params.m_xi = xi;
    lattice_params.m_domain_size_1 = 20000.0;
    lattice_params.m_domain_size_2 = 20000.0;
    lattice_params.m_corr_length_1 = 300.0 / (2.0 * M_PI);
    lattice_params.m_corr_length_2 = 100.0 / (2.0 * M_PI);
    return lattice_params;
}

//! Cylinders on the square lattice of example 6, one entry per position, over the substrate;
//! the lattice and its Cauchy peak shape are turned by xi.
ISample* cylindersOnSquareLattice(const std::vector<kvector_t>& positions, double xi)
{
    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());

    const IMaterial* p_air_material = materials().addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    const IMaterial* p_substrate_material =
        materials().addHomogeneousMaterial("Substrate", complex_t(0.999994, 2e-8));

    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);

    const Lattice2DIFParameters lattice_params = squareLatticeRecord(xi);
    // Held under its concrete type because setProbabilityDistribution() is still to be called on
    // it; ownership passes on only once the function is complete.
    std::unique_ptr<InterferenceFunction2DLattice> p_interference_function(
        new InterferenceFunction2DLattice(lattice_params));
    FTDistribution2DCauchy pdf(lattice_params.m_corr_length_1, lattice_params.m_corr_length_2);
    // With unequal lengths a peak shape left at its old angle would no longer match a turned
    // lattice, so xi is applied here as well as in the lattice record. For IsGISAXS6_rotated()
    // both get 30 degrees, about 0.5236.
    pdf.m_gamma = xi; // the peak shape turns with the lattice
    p_interference_function->setProbabilityDistribution(pdf);

    ParticleDecoration particle_decoration;
    const FormFactorCylinder ff_cylinder(5.0, 5.0);
    // The null is given the type of a transform pointer, so overload resolution sees a transform
    // argument and not a bare zero. It stands for cylinders that are not turned.
    Geometry::Transform3D* const no_transform = nullptr;
    // positions must hold at least one entry, because front() of an empty vector is undefined. All
    // callers pass a list with one or two positions.
    PositionParticleInfo particle_info(new Particle(n_particle_standard, ff_cylinder.clone()),
                                       no_transform, positions.front(), 1.0);
    particle_decoration.addParticleInfo(particle_info);
    // Starts at 1, since the first position was added just above. One info object is reused and
    // only its position changes, so all cylinders share shape, index and weight. For the centered
    // lattice the loop runs once, with (5, 5, 0), the middle of the 10 by 10 cell.
    for (size_t i = 1; i < positions.size(); ++i) {
        particle_info.setPosition(positions[i]);
        particle_decoration.addParticleInfo(particle_info);
    }
    particle_decoration.addInterferenceFunction(p_interference_function.release());

    p_multilayer->addLayer(LayerDecorator(air_layer, particle_decoration));
    p_multilayer->addLayer(substrate_layer);
    return p_multilayer.release();
}

//! Cylinders of the square 2D paracrystal of example 8 (lengths 10, 90 degrees, domains 20000)
//! whose two Cauchy distributions have the lengths (0.5, second_length).
ISample* cylindersOnSquareParaCrystal(double second_length)
{
    // The concrete type is needed for the domain sizes and distributions set below; the finished
    // object is then moved into cylindersOnSubstrate() as a plain interference function.
    std::unique_ptr<InterferenceFunction2DParaCrystal> p_interference_function(
        new InterferenceFunction2DParaCrystal(10.0, 10.0, M_PI / 2.0, 0.0, 0.0));
    p_interference_function->m_domain_size_1 = 20000.0;
    p_interference_function->m_domain_size_2 = 20000.0;
    // Both distributions get the same pair of lengths. With second_length = 2.0 the pair is
    // unequal, and with 0.5 both lengths agree; that is the sole difference between the two
    // samples of example 8.
    const FTDistribution2DCauchy pdf1(0.5, second_length);
    const FTDistribution2DCauchy pdf2(0.5, second_length);
    p_interference_function->setProbabilityDistributions(pdf1, pdf2);
    return cylindersOnSubstrate(std::move(p_interference_function));
}

//! Pyramids (5, 5, 54.73 degrees) on the substrate, turned about z by the transform if any.
ISample* pyramidsOnSubstrate(std::unique_ptr<Geometry::Transform3D> p_transform)
{
    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());

    const IMaterial* p_air_material = materials().addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    const IMaterial* p_substrate_material =
        materials().addHomogeneousMaterial("Substrate", complex_t(0.999994, 2e-8));

    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);

    // The pyramid stays in an owning pointer until one of the two branches below takes it. Exactly
    // one of them runs, so it is released once.
    std::unique_ptr<Particle> p_pyramid(
        new Particle(n_particle_standard, new FormFactorPyramid(5.0, 5.0, 54.73 * degree)));
    std::unique_ptr<ParticleDecoration> p_particle_decoration;
    // A null transform is a valid argument and means no rotation. The particle then goes through
    // the constructor that takes no transform, while a given transform is handed over together
    // with the particle.
    if (p_transform) {
        p_particle_decoration.reset(new ParticleDecoration());
        p_particle_decoration->addParticle(p_pyramid.release(), p_transform.release(), 0, 1);
    } else {
        p_particle_decoration.reset(new ParticleDecoration(p_pyramid.release(), 0, 1));
    }
    p_particle_decoration->addInterferenceFunction(new InterferenceFunctionNone());

    p_multilayer->addLayer(LayerDecorator(air_layer, *p_particle_decoration));
    p_multilayer->addLayer(substrate_layer);
    return p_multilayer.release();
}

//! Particles in the "Air10" layer over the "Substrate10" layer, with a 1D paracrystal.
ISample* particlesOnSubstrate10(const complex_t& n_substrate, const complex_t& n_particle,
                                std::unique_ptr<IFormFactor> p_form_factor,
                                std::unique_ptr<IInterferenceFunction> p_interference_function)
{
    // This helper differs from cylindersOnSubstrate() in that the shape and both refractive
    // indices come from the caller, and in registering its materials under names of their own.
    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());

    const IMaterial* p_air_material =
        materials().addHomogeneousMaterial("Air10", complex_t(1.0, 0.0));
    const IMaterial* p_substrate_material =
        materials().addHomogeneousMaterial("Substrate10", n_substrate);

    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);

    // Both smart pointers are emptied here and on the next line; the decoration owns particle and
    // interference function from then on.
    ParticleDecoration particle_decoration(new Particle(n_particle, p_form_factor.release()), 0, 1);
    particle_decoration.addInterferenceFunction(p_interference_function.release());

    p_multilayer->addLayer(LayerDecorator(air_layer, particle_decoration));
    p_multilayer->addLayer(substrate_layer);
    return p_multilayer.release();
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Layer stacks without particles
// ------------------------------------------------------------------------------------------------

ISample* StandardSamples::AirOnSubstrate()
{
    const IMaterial* p_ambience = materials().addHomogeneousMaterial("ambience", complex_t(1.0, 0.0));
    const IMaterial* p_substrate =
        materials().addHomogeneousMaterial("substrate", complex_t(0.999985, 0.0));

    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());
    Layer layer;
    // One Layer object is refilled for every layer of the stack. This relies on addLayer() taking
    // over the state the layer has at the moment of the call, so each setMaterial() has to come
    // before its addLayer().
    layer.setMaterial(p_ambience, 0.0);
    p_multilayer->addLayer(layer);
    // This second layer has the same material as the one above it, so their interface has no
    // contrast. Optically the stack is a single interface between ambience and substrate, shifted
    // down by 10.
    layer.setMaterial(p_ambience, 10.0);
    p_multilayer->addLayer(layer);
    layer.setMaterial(p_substrate, 0.0);
    p_multilayer->addLayer(layer);
    return p_multilayer.release();
}

ISample* StandardSamples::SubstrateOnSubstrate()
{
    const IMaterial* p_ambience = materials().addHomogeneousMaterial("ambience", complex_t(1.0, 0.0));
    const IMaterial* p_substrate =
        materials().addHomogeneousMaterial("substrate", complex_t(0.999985, 0.0));

    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());
    Layer layer;
    layer.setMaterial(p_ambience, 0.0);
    p_multilayer->addLayer(layer);
    // The counterpart of AirOnSubstrate(): here the extra layer of thickness 10 is made of
    // substrate material, so the interface without contrast is the lower one, and the real
    // interface lies at the top.
    layer.setMaterial(p_substrate, 10.0);
    p_multilayer->addLayer(layer);
    layer.setMaterial(p_substrate, 0.0);
    p_multilayer->addLayer(layer);
    return p_multilayer.release();
}

ISample* StandardSamples::SimpleMultilayer()
{
    const IMaterial* p_ambience = materials().addHomogeneousMaterial("ambience", complex_t(1.0, 0.0));
    const IMaterial* p_ag1 = materials().addHomogeneousMaterial("ag1", complex_t(0.999995, 0.0));
    const IMaterial* p_cr1 = materials().addHomogeneousMaterial("cr1", complex_t(0.99999, 0.0));
    const IMaterial* p_substrate =
        materials().addHomogeneousMaterial("substrate2", complex_t(0.999985, 0.0));

    LayerRoughness roughness;
    // A roughness of zero height: the layers go through addLayerWithTopRoughness(), yet their
    // interfaces stay ideally smooth. The other two values describe the lateral shape and have no
    // height to act on.
    roughness.m_sigma = 0.0;
    roughness.m_hurstParameter = 0.3;
    roughness.m_latteralCorrLength = 5000.0;

    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());
    Layer layer;
    layer.setMaterial(p_ambience, 0.0);
    p_multilayer->addLayer(layer);
    // Two periods of 150 + 120 give 540 in total. Together with the ambience above and the
    // substrate below the stack has 6 layers and 5 interfaces.
    for (int i = 0; i < 2; ++i) {
        layer.setMaterial(p_ag1, 150.0);
        p_multilayer->addLayerWithTopRoughness(layer, roughness);
        layer.setMaterial(p_cr1, 120.0);
        p_multilayer->addLayerWithTopRoughness(layer, roughness);
    }
    layer.setMaterial(p_substrate, 0.0);
    p_multilayer->addLayerWithTopRoughness(layer, roughness);
    return p_multilayer.release();
}

ISample* StandardSamples::MultilayerOffspecTestcase1a()
{
    const IMaterial* p_ambience = materials().addHomogeneousMaterial("ambience", complex_t(1.0, 0.0));
    const IMaterial* p_part_a = materials().addHomogeneousMaterial("PartA", complex_t(0.999995, 0.0));
    const IMaterial* p_part_b = materials().addHomogeneousMaterial("PartB", complex_t(0.99999, 0.0));
    const IMaterial* p_substrate =
        materials().addHomogeneousMaterial("substrate", complex_t(0.999985, 0.0));

    LayerRoughness roughness;
    roughness.m_sigma = 1.0;
    roughness.m_hurstParameter = 0.3;
    roughness.m_latteralCorrLength = 500.0;

    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());
    Layer layer;
    layer.setMaterial(p_ambience, 0.0);
    // The topmost layer is added without roughness because it has no interface above it. Each
    // later layer brings the roughness of its own top, so every interface gets exactly one.
    p_multilayer->addLayer(layer);
    // Ten pairs of 5 + 10 make a stack 150 thick, with 22 layers and 21 rough interfaces once
    // ambience and substrate are counted.
    for (int i = 0; i < 10; ++i) {
        layer.setMaterial(p_part_a, 5.0);
        p_multilayer->addLayerWithTopRoughness(layer, roughness);
        layer.setMaterial(p_part_b, 10.0);
        p_multilayer->addLayerWithTopRoughness(layer, roughness);
    }
    layer.setMaterial(p_substrate, 0.0);
    p_multilayer->addLayerWithTopRoughness(layer, roughness);
    return p_multilayer.release();
}

ISample* StandardSamples::MultilayerOffspecTestcase1b()
{
    // The first builder returns an owned bare pointer, which the helper takes over, so nothing is
    // left to delete here. Any change to MultilayerOffspecTestcase1a() also changes this sample;
    // only the value set below is its own.
    std::unique_ptr<MultiLayer> p_multilayer = cloneAndDeleteOriginal(MultilayerOffspecTestcase1a());
    // Interfaces whose roughness is correlated over practically any distance.
    p_multilayer->m_crossCorrLength = 1e10;
    return p_multilayer.release();
}

ISample* StandardSamples::MultilayerOffspecTestcase2a()
{
    const IMaterial* p_ambience = materials().addHomogeneousMaterial("ambience", complex_t(1.0, 0.0));
    const IMaterial* p_substrate =
        materials().addHomogeneousMaterial("substrate", complex_t(0.999985, 0.0));

    LayerRoughness roughness;
    roughness.m_sigma = 0.5;
    roughness.m_hurstParameter = 0.3;
    roughness.m_latteralCorrLength = 500.0;

    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());
    Layer layer;
    layer.setMaterial(p_ambience, 0.0);
    p_multilayer->addLayer(layer);
    // Like the stack of AirOnSubstrate(), this has an interface between two layers of ambience,
    // now with a roughness attached. It lies 10 above the rough surface of the substrate.
    layer.setMaterial(p_ambience, 10.0);
    p_multilayer->addLayerWithTopRoughness(layer, roughness);
    layer.setMaterial(p_substrate, 0.0);
    p_multilayer->addLayerWithTopRoughness(layer, roughness);
    return p_multilayer.release();
}

ISample* StandardSamples::MultilayerOffspecTestcase2b()
{
    std::unique_ptr<MultiLayer> p_multilayer = cloneAndDeleteOriginal(MultilayerOffspecTestcase2a());
    // Counted from 0, layer 1 is the ambience layer in the middle. Its thickness drops from 10 to
    // 0.01, so the two rough interfaces nearly coincide. The index depends on the order in which
    // MultilayerOffspecTestcase2a() adds its layers.
    p_multilayer->setLayerThickness(1, 0.01);
    return p_multilayer.release();
}

// ------------------------------------------------------------------------------------------------
// Cylindrical islands
// ------------------------------------------------------------------------------------------------

ISample* StandardSamples::IsGISAXS2_CylindersMixture()
{
    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());

    const IMaterial* p_air_material = materials().addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    Layer air_layer;
    air_layer.setMaterial(p_air_material);

    ParticleDecoration particle_decoration;

    // Two populations of cylinders whose radii spread around 5 and 10 nm.
    const Particle cylinder1(n_particle_standard, new FormFactorCylinder(5.0, 5.0));
    // The second prototype is twice as high as well as twice as wide. The distributions act on the
    // radius alone, so the planted cylinders keep the heights 5 and 10 of their prototypes.
    const Particle cylinder2(n_particle_standard, new FormFactorCylinder(10.0, 10.0));
    const StochasticDoubleGaussian radius_distribution1(5.0, 1.0);
    const StochasticSampledParameter sampled_radius1(radius_distribution1, 150, 3.0);
    const StochasticDoubleGaussian radius_distribution2(10.0, 0.2);
    const StochasticSampledParameter sampled_radius2(radius_distribution2, 150, 3.0);

    ParticleBuilder particle_builder;
    // The builder holds one prototype at a time, so each setPrototype() must be followed by its
    // own plantParticles() before the next prototype is set. Both calls plant into the same
    // decoration, and the weights 0.95 and 0.05 add up to 1.
    particle_builder.setPrototype(cylinder1, cylinder_radius_path, sampled_radius1, 0.95);
    particle_builder.plantParticles(particle_decoration);
    particle_builder.setPrototype(cylinder2, cylinder_radius_path, sampled_radius2, 0.05);
    particle_builder.plantParticles(particle_decoration);

    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());

    // No substrate is added, so the cylinders are surrounded by a single medium.
    p_multilayer->addLayer(LayerDecorator(air_layer, particle_decoration));
    return p_multilayer.release();
}

ISample* StandardSamples::IsGISAXS3_CylinderDWBA()
{
    // With InterferenceFunctionNone the cylinders scatter without correlation between their
    // positions. The substrate below them is what sets this sample apart from
    // IsGISAXS3_CylinderBA().
    return cylindersOnSubstrate(
        std::unique_ptr<IInterferenceFunction>(new InterferenceFunctionNone()));
}

ISample* StandardSamples::IsGISAXS3_CylinderBA()
{
    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());

    const IMaterial* p_air_material = materials().addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    Layer air_layer;
    air_layer.setMaterial(p_air_material);

    // The same cylinder and index as in cylindersOnSubstrate(), but in one layer with nothing
    // below it. The scattering then has no reflected waves to account for, and the Born
    // approximation applies.
    ParticleDecoration particle_decoration(
        new Particle(n_particle_standard, new FormFactorCylinder(5.0, 5.0)), 0, 1);
    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());

    p_multilayer->addLayer(LayerDecorator(air_layer, particle_decoration));
    return p_multilayer.release();
}

ISample* StandardSamples::IsGISAXS3_CylinderBASize()
{
    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());

    const IMaterial* p_air_material = materials().addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    Layer air_layer;
    air_layer.setMaterial(p_air_material);

    ParticleDecoration particle_decoration;

    const Particle cylinder(n_particle_standard, new FormFactorCylinder(5.0, 5.0));
    const StochasticDoubleGaussian radius_distribution(5.0, 1.0);
    const StochasticSampledParameter sampled_radius(radius_distribution, 100, 2.0);
    ParticleBuilder particle_builder;
    // A single population, so it carries the full weight of 1.0. The radii spread around 5 with a
    // sigma of 1, and the height stays at the prototype's 5.
    particle_builder.setPrototype(cylinder, cylinder_radius_path, sampled_radius, 1.0);
    particle_builder.plantParticles(particle_decoration);

    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());

    p_multilayer->addLayer(LayerDecorator(air_layer, particle_decoration));
    return p_multilayer.release();
}

ISample* StandardSamples::IsGISAXS4_1DDL()
{
    // The same cylinders and layers as IsGISAXS3_CylinderDWBA(); only the interference function is
    // new.
    return cylindersOnSubstrate(std::unique_ptr<IInterferenceFunction>(
        new InterferenceFunction1DParaCrystal(20.0, 7.0, 1000.0)));
}

ISample* StandardSamples::IsGISAXS4_2DDL()
{
    // createHexagonal() returns a bare pointer, which is put under ownership at once, so that a
    // failure in the lines below would not leak it.
    std::unique_ptr<InterferenceFunction2DParaCrystal> p_interference_function(
        InterferenceFunction2DParaCrystal::createHexagonal(20.0, 0.0, 20000.0, 20000.0));
    // One distribution with equal lengths serves both arguments, in contrast to the square
    // paracrystal of example 8, where the two lengths may differ.
    const FTDistribution2DCauchy pdf(1.0, 1.0);
    p_interference_function->setProbabilityDistributions(pdf, pdf);
    return cylindersOnSubstrate(std::move(p_interference_function));
}

ISample* StandardSamples::IsGISAXS6_lattice()
{
    return cylindersOnSquareLattice({kvector_t(0.0, 0.0, 0.0)}, 0.0);
}

ISample* StandardSamples::IsGISAXS6_centered()
{
    // The second cylinder sits at half of both lattice lengths, (10 / 2, 10 / 2), which turns the
    // square cell into a centered one.
    return cylindersOnSquareLattice({kvector_t(0.0, 0.0, 0.0), kvector_t(5.0, 5.0, 0.0)}, 0.0);
}

ISample* StandardSamples::IsGISAXS6_rotated()
{
    // The angle goes to the lattice and to its peak shape alike. The single cylinder at the origin
    // looks the same after a turn about z, so it needs no transform.
    return cylindersOnSquareLattice({kvector_t(0.0, 0.0, 0.0)}, 30.0 * degree);
}

// ------------------------------------------------------------------------------------------------
// Boxes, 2D paracrystals, pyramids, core-shell islands, spheres, size-spacing correlation
// ------------------------------------------------------------------------------------------------

ISample* StandardSamples::IsGISAXS7_morphology()
{
    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());

    const IMaterial* p_air_material = materials().addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    Layer air_layer;
    air_layer.setMaterial(p_air_material);

    ParticleDecoration particle_decoration;

    // Ten boxes (1, 1..5, 1) twice, turned by 0, 10, ..., 90 degrees about z, at five positions
    // in turn; the first is not turned at all.
    const kvector_t positions[5] = {kvector_t(0.0, 0.0, 0.0), kvector_t(5.0, 5.0, 0.0),
                                    kvector_t(-5.0, -5.0, 0.0), kvector_t(5.0, -5.0, 0.0),
                                    kvector_t(-5.0, 5.0, 0.0)};
    for (int k = 0; k < 10; ++k) {
        // Step k = 7 gives the box (1, 3, 1), turned by 70 degrees and placed at positions[2] =
        // (-5, -5, 0). Steps k and k + 5 share size and position and differ by 50 degrees in their
        // angle.
        const FormFactorBox ff_box(1.0, double(k % 5 + 1), 1.0);
        Particle* p_particle = new Particle(n_particle_standard, ff_box);
        Geometry::Transform3D* p_rotation =
            k == 0 ? nullptr : new Geometry::RotateZ3D(k * 10.0 * degree);
        // The ten weights of 0.5 add up to 5, one for each of the five positions, since every
        // position is used by two boxes.
        const PositionParticleInfo particle_info(p_particle, p_rotation, positions[k % 5], 0.5);
        particle_decoration.addParticleInfo(particle_info);
    }

    p_multilayer->addLayer(LayerDecorator(air_layer, particle_decoration));
    return p_multilayer.release();
}

ISample* StandardSamples::IsGISAXS8_2DDL_lattice()
{
    // Unequal lengths 0.5 and 2.0 for both distributions, hence peaks that are broader in one
    // direction than in the other.
    return cylindersOnSquareParaCrystal(2.0);
}

ISample* StandardSamples::IsGISAXS8_2DDL_lattice2()
{
    return cylindersOnSquareParaCrystal(0.5);
}

ISample* StandardSamples::IsGISAXS9_Pyramid()
{
    // The null pointer selects the branch without a transform. FormFactor_Pyramid() arrives at the
    // same sample through particleOnSubstrate().
    return pyramidsOnSubstrate(nullptr);
}

ISample* StandardSamples::IsGISAXS9_RotatedPyramid()
{
    // A turn by 45 degrees about z, half the step of 90 degrees that would map a square base onto
    // itself, so the orientation differs from the plain sample as much as it can.
    return pyramidsOnSubstrate(
        std::unique_ptr<Geometry::Transform3D>(new Geometry::RotateZ3D(M_PI / 4.0)));
}

ISample* StandardSamples::IsGISAXS10_CylindersParacrystal1D()
{
    // The indices are this sample's own and not the standard ones. The first two interference
    // values equal those of IsGISAXS4_1DDL(), while the third is 1e7 instead of 1000.
    return particlesOnSubstrate10(
        complex_t(0.999995, 2e-8), complex_t(0.99995, 2e-8),
        std::unique_ptr<IFormFactor>(new FormFactorCylinder(5.0, 5.0)),
        std::unique_ptr<IInterferenceFunction>(
            new InterferenceFunction1DParaCrystal(20.0, 7.0, 1e7)));
}

ISample* StandardSamples::IsGISAXS11_CoreShellParticles()
{
    // The first form factor is the shell and the second the core; swapping them would put the
    // larger body inside the smaller one.
    return coreShellInAir(std::unique_ptr<IFormFactor>(new FormFactorParallelepiped(8.0, 8.0)),
                          std::unique_ptr<IFormFactor>(new FormFactorParallelepiped(7.0, 6.0)));
}

ISample* StandardSamples::IsGISAXS14_LayeredSpheresOnGradedInterface()
{
    // Plain spheres on a flat substrate, in spite of the name.
    return particlesOnSubstrate10(
        complex_t(0.999994, 2e-8), complex_t(0.99994, 2e-8),
        std::unique_ptr<IFormFactor>(new FormFactorSphere(5.0, 10.0)),
        std::unique_ptr<IInterferenceFunction>(
            new InterferenceFunction1DParaCrystal(15.0, 5.0, 1e7)));
}

ISample* StandardSamples::IsGISAXS15_SSCA()
{
    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());

    const IMaterial* p_air_material = materials().addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    Layer air_layer;
    air_layer.setMaterial(p_air_material);

    // Kept under its concrete type because m_kappa is set on the next line; the decoration takes
    // it over only near the end.
    std::unique_ptr<InterferenceFunction1DParaCrystal> p_interference_function(
        new InterferenceFunction1DParaCrystal(15.0, 5.0, 1000.0));
    p_interference_function->m_kappa = 4.02698;

    ParticleDecoration particle_decoration;
    const Particle cylinder(n_particle_standard, new FormFactorCylinder(5.0, 5.0));
    const StochasticDoubleGaussian radius_distribution(5.0, 1.25);
    const StochasticSampledParameter sampled_radius(radius_distribution, 30, 2.0);
    ParticleBuilder particle_builder;
    particle_builder.setPrototype(cylinder, cylinder_radius_path, sampled_radius, 1.0);
    particle_builder.plantParticles(particle_decoration);

    // Every cylinder as high as it is wide in radius: the heights follow the planted radii.
    const std::unique_ptr<ParameterPool> p_pool(particle_decoration.createParameterTree());
    // With a ratio of 1.0 a cylinder planted with radius 6.25 also gets the height 6.25, in place
    // of the prototype's 5. The returned number is printed on every build and shows whether the
    // two names matched anything.
    const int number_of_replacements = p_pool->fixRatioBetweenParameters("height", "radius", 1.0);
    std::cout << "Number of replacements: " << number_of_replacements << std::endl;

    particle_decoration.addInterferenceFunction(p_interference_function.release());

    p_multilayer->addLayer(LayerDecorator(air_layer, particle_decoration));
    return p_multilayer.release();
}

// ------------------------------------------------------------------------------------------------
// Meso-crystals
// ------------------------------------------------------------------------------------------------

ISample* StandardSamples::MesoCrystal1()
{
    // One crystal serves both outer shapes: the spheres have the radius 6.1, and each meso-crystal
    // gets its own clone, because it takes over a pointer while crystal is a local object.
    const Crystal crystal = createThreeSphereCrystal(12.2, complex_t(0.999985, 1.3e-6));

    const MesoCrystal meso_cylinder(crystal.clone(), new FormFactorCylinder(200.0, 300.0));
    const MesoCrystal meso_pyramid(crystal.clone(),
                                     new FormFactorPyramid(200.0, 300.0, 84.0 * degree));

    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());
    const IMaterial* p_air_material =
        materials().addHomogeneousMaterial("Air2", complex_t(1.0, 0.0));
    const IMaterial* p_substrate_material =
        materials().addHomogeneousMaterial("Substrate2", complex_t(0.9999965, 7.8e-8));
    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);

    std::unique_ptr<IInterferenceFunction> p_interference_function(
        new InterferenceFunction1DParaCrystal(800.0, 50.0, 1e7));
    ParticleDecoration particle_decoration;
    // The two shapes enter with equal last arguments of 0.5, which together make the 1 that a
    // single kind of particle passes in the other samples.
    particle_decoration.addParticle(meso_cylinder.clone(), 0, 0.5);
    particle_decoration.addParticle(meso_pyramid.clone(), 0, 0.5);
    particle_decoration.addInterferenceFunction(p_interference_function.release());

    p_multilayer->addLayer(LayerDecorator(air_layer, particle_decoration));
    p_multilayer->addLayer(substrate_layer);
    return p_multilayer.release();
}

ISample* StandardSamples::MesoCrystal2()
{
    // The meso-crystals fill the fraction f of the surface: the layer they sit in gets the
    // average squared index, and the spheres an index whose contrast against that average layer
    // equals their contrast against vacuum, n_adapted^2 - n_avg^2 = n_p^2 - 1.
    const complex_t n_particle(0.9999845, 1.37e-6);
    const double surface_filling_ratio = 0.25;
    // 0.7886 is the part of the cell filled by three spheres of radius a / 2, 4 pi (a / 2)^3
    // divided by a * a * sin(120 degrees) * 2.3 a, or 1.5708 / 1.9919. The remaining 0.2114 is
    // vacuum with a squared index of 1. Both numbers must be updated if createThreeSphereCrystal()
    // gets another axis ratio or sphere radius.
    const complex_t avg_n_squared_meso = (0.7886 * n_particle) * n_particle + 0.2114;
    // Averages the squared index a second time, now over the surface: a quarter meso-crystal and
    // three quarters vacuum. The real part of n_avg comes out near 0.99999694. The complex square
    // root has a non-negative real part, so the result lies near +1 and not near -1.
    const complex_t n_avg =
        std::sqrt(surface_filling_ratio * avg_n_squared_meso + 1.0 - surface_filling_ratio);
    // Solves the equation above for the adapted index. Its real part is near 0.99998144, lower
    // than the 0.9999845 of the bare spheres, by about as much as n_avg lies below 1.
    const complex_t n_particle_adapted = std::sqrt(n_avg * n_avg + n_particle * n_particle - 1.0);

    const double meso_height = 200.0;
    const double meso_radius = 300.0;
    const FormFactorCylinder ff_meso(meso_height, meso_radius);

    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());
    const IMaterial* p_air_material = materials().addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    const IMaterial* p_average_layer_material =
        materials().addHomogeneousMaterial("Averagelayer", n_avg);
    const IMaterial* p_substrate_material =
        materials().addHomogeneousMaterial("Substrate", complex_t(0.99999243, 1.73e-7));
    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    Layer avg_layer;
    avg_layer.setMaterial(p_average_layer_material);
    // The average layer is exactly as thick as the meso-crystals are high, and the same constant
    // is passed to addParticle() below. A change to meso_height thus keeps layer and particles
    // matched.
    avg_layer.setThickness(meso_height);
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);

    std::unique_ptr<IInterferenceFunction> p_interference_function(new InterferenceFunctionNone());
    ParticleDecoration particle_decoration;

    // The spheres must get the adapted index and not n_particle, because the crystal is embedded
    // in the average layer and not in vacuum.
    const Crystal crystal = createThreeSphereCrystal(10.8, n_particle_adapted);
    particle_decoration.addParticle(new MesoCrystal(crystal.clone(), ff_meso.clone()),
                                    meso_height, 1.0);
    // The number of particles per unit area at which circles of radius 300 cover a quarter of the
    // surface: 0.25 / (pi * 300 * 300) is about 8.84e-7. It shares surface_filling_ratio with
    // n_avg, so density and average index can't drift apart.
    particle_decoration.m_total_particle_surface_density =
        surface_filling_ratio / M_PI / meso_radius / meso_radius;
    particle_decoration.addInterferenceFunction(p_interference_function.release());

    // Here the plain air layer is on top and the decoration belongs to the middle layer, unlike in
    // the island samples, where the air layer itself carries the particles.
    p_multilayer->addLayer(air_layer);
    p_multilayer->addLayer(LayerDecorator(avg_layer, particle_decoration));
    p_multilayer->addLayer(substrate_layer);
    return p_multilayer.release();
}

// ------------------------------------------------------------------------------------------------
// Single form factors
// ------------------------------------------------------------------------------------------------

ISample* StandardSamples::FormFactor_Box()
{
    // The form factor samples built by this helper differ only in shape and, in some cases, in the
    // two indices passed first; the layers and the missing interference are common to all of them.
    return particleOnSubstrate(complex_t(0.999994, 2e-8), n_particle_standard,
                               std::unique_ptr<IFormFactor>(new FormFactorBox(5.0, 5.0, 5.0)));
}

ISample* StandardSamples::FormFactor_Cone()
{
    return particleOnSubstrate(
        complex_t(0.999994, 2e-8), n_particle_standard,
        std::unique_ptr<IFormFactor>(new FormFactorCone(5.0, 5.0, 54.73 * degree)));
}

ISample* StandardSamples::FormFactor_Sphere()
{
    return particleOnSubstrate(complex_t(0.999994, 2e-8), n_particle_standard,
                               std::unique_ptr<IFormFactor>(new FormFactorSphere(5.0, 5.0)));
}

ISample* StandardSamples::FormFactor_Ellipsoid()
{
    return particleOnSubstrate(
        complex_t(0.999994, 2e-8), n_particle_standard,
        std::unique_ptr<IFormFactor>(new FormFactorEllipsoid(5.0, 5.0, 5.0, 54.73 * degree)));
}

ISample* StandardSamples::FormFactor_FullSpheroid()
{
    return particleOnSubstrate(complex_t(0.99994, 2e-8), n_particle_standard,
                               std::unique_ptr<IFormFactor>(new FormFactorFullSpheroid(5.0, 7.0)));
}

ISample* StandardSamples::FormFactor_HemiSpheroid()
{
    return particleOnSubstrate(
        complex_t(0.9999994, 2e-8), complex_t(0.99994, 2e-8),
        std::unique_ptr<IFormFactor>(new FormFactorHemiSpheroid(5.0, 4.0, 2.0)));
}

ISample* StandardSamples::FormFactor_Parallelpiped()
{
    // The same call as in IsGISAXS11_CoreShellParticles(), so a change to coreShellInAir() affects
    // both samples as well as FormFactor_Cylinder().
    return coreShellInAir(std::unique_ptr<IFormFactor>(new FormFactorParallelepiped(8.0, 8.0)),
                          std::unique_ptr<IFormFactor>(new FormFactorParallelepiped(7.0, 6.0)));
}

ISample* StandardSamples::FormFactor_Cylinder()
{
    // Not a plain cylinder but a core-shell one in air: a shell of height 8 and radius 8 around a
    // core of height 7 and radius 6.
    return coreShellInAir(std::unique_ptr<IFormFactor>(new FormFactorCylinder(8.0, 8.0)),
                          std::unique_ptr<IFormFactor>(new FormFactorCylinder(7.0, 6.0)));
}

ISample* StandardSamples::FormFactor_Pyramid()
{
    return particleOnSubstrate(
        complex_t(0.999994, 2e-8), n_particle_standard,
        std::unique_ptr<IFormFactor>(new FormFactorPyramid(5.0, 5.0, 54.73 * degree)));
}

ISample* StandardSamples::FormFactor_FullSphere()
{
    return particleOnSubstrate(complex_t(0.999994, 2e-8), n_particle_standard,
                               std::unique_ptr<IFormFactor>(new FormFactorFullSphere(5.0)));
}

ISample* StandardSamples::FormFactor_Prism3()
{
    // This sample brings its own pair of indices. The particle's 0.9992 lies further from 1 than
    // the standard 0.9994, so the prism scatters with a somewhat stronger contrast.
    return particleOnSubstrate(complex_t(0.999993, 2e-8), complex_t(0.9992, 2e-8),
                               std::unique_ptr<IFormFactor>(new FormFactorPrism3(5.0, 5.0)));
}
