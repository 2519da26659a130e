// The meso-crystal sample of mesocrystal1 and mesocrystal2 (see MesoCrystalSamples.h).
#include "MesoCrystalSamples.h"

#include "Crystal.h"
#include "Exceptions.h"
#include "NDetector2d.h"
#include "OutputDataIOFactory.h"
#include "FormFactorCylinder.h"
#include "FormFactorDecoratorDebyeWaller.h"
#include "FormFactorSphereGaussianRadius.h"
#include "ISelectionRule.h"
#include "InterferenceFunctionNone.h"
#include "Lattice.h"
#include "LatticeBasis.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "LayerRoughness.h"
#include "MaterialManager.h"
#include "MesoCrystal.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "Transform3D.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace {
const double pi = 3.141592653589793;
const double one_third = 0.3333333333333333;

//! The particle material: delta 2.84e-5, beta 4.7e-7.
const complex_t n_particle(0.9999716, 4.7e-7);
} // namespace

// The caller owns the lattice. Both lengths are doubled, and the second is also stretched by 2.3:
// length_a = length_c = 6 gives the lattice constants 12 and 27.6.
Lattice* MesoCrystalSamples::createLattice(double length_a, double length_c)
{
    Lattice* p_lattice = new Lattice(Lattice::createTrigonalLattice(2.0 * length_a, 2.0 * length_c * 2.3));
    // The numbers match the three positions set in createMesoCrystal, whose waves cancel unless -h
    // + k + l is a multiple of 3. For (1, 0, 1) the sum is 0 and they add up; for (1, 0, 0) it is
    // -1 and they cancel. Changing the positions means changing this rule as well.
    p_lattice->setSelectionRule(new SimpleSelectionRule(-1, 1, 1, 3));
    return p_lattice;
}

// Puts three equal particles into each lattice cell and cuts the crystal to the shape of
// meso_form_factor. That form factor is cloned and remains the caller's, so one object can serve
// several calls; the caller owns the returned meso-crystal.
MesoCrystal* MesoCrystalSamples::createMesoCrystal(const Parameters& parameters, double length_a,
                                                   double length_c, const complex_t& particle_index,
                                                   const IFormFactor* meso_form_factor)
{
    const std::unique_ptr<Lattice> p_lattice(createLattice(length_a, length_c));
    const kvector_t a1 = p_lattice->getBasisVectorA();
    const kvector_t a2 = p_lattice->getBasisVectorB();
    const kvector_t a3 = p_lattice->getBasisVectorC();

    const Particle particle(particle_index,
                            new FormFactorSphereGaussianRadius(parameters.nanoparticle_radius,
                                                               parameters.sigma_nanoparticle_radius));
    // In units of the three basis vectors the particles sit at (0, 0, 0), (2/3, 1/3, 1/3) and
    // (1/3, 2/3, 2/3).
    std::vector<kvector_t> positions;
    positions.push_back(kvector_t(0.0, 0.0, 0.0));
    positions.push_back(one_third * (2.0 * a1 + a2 + a3));
    positions.push_back(one_third * (a1 + 2.0 * a2 + 2.0 * a3));

    const LatticeBasis basis(particle, positions);
    Crystal crystal(basis, *p_lattice);
    crystal.m_dw_factor = parameters.sigma_lattice_length_a * parameters.sigma_lattice_length_a / 6.0;

    // Both clones are held by smart pointers first, so that a failure of the second does not leak
    // the first.
    std::unique_ptr<Crystal> p_crystal(crystal.clone());
    std::unique_ptr<IFormFactor> p_outer(meso_form_factor->clone());
    // The meso-crystal takes both over; a refusal deletes them.
    return new MesoCrystal(p_crystal.release(), p_outer.release());
}

// Derives both indices from squares, averaged by the covered fraction. With a fraction of 0 the
// average is 1 and the adapted index is n_particle itself; with 0.5 the real parts are about
// 0.9999888 and 0.9999604.
void MesoCrystalSamples::computeIndices(double surface_filling_ratio, complex_t& n_average,
                                        complex_t& n_adapted)
{
    // The mean squared index inside a meso-crystal: 0.7886 of its volume is particle material.
    const complex_t mean_square_meso = 0.7886 * n_particle * n_particle + 0.2114;
    const double f = surface_filling_ratio;
    n_average = std::sqrt(f * mean_square_meso + 1.0 - f);
    // Chosen so that n_adapted squared minus n_average squared equals n_particle squared minus 1.
    // The particles thus keep the contrast they would have in vacuum, although the layer around
    // them has the average index.
    n_adapted = std::sqrt(n_average * n_average + n_particle * n_particle - 1.0);
}

// Stacks air, the layer holding the meso-crystals and the substrate, and gives the sample to the
// caller. The pieces stay in smart pointers until they are handed over, so an exception on the way
// frees them.
MultiLayer* MesoCrystalSamples::buildSample(const Parameters& p)
{
    complex_t n_average, n_adapted;
    computeIndices(p.surface_filling_ratio, n_average, n_adapted);
    // The covered fraction divided by the area of one disc gives discs per unit area: 0.25 with a
    // radius of 1000 is about 7.96e-8. The radius must not be 0.
    const double surface_density = p.surface_filling_ratio / pi / p.meso_radius / p.meso_radius;

    // The outer shape of every meso-crystal, its height and radius damped by their spreads.
    const FormFactorCylinder cylinder(p.meso_height, p.meso_radius);
    const FormFactorDecoratorDebyeWaller meso_form_factor(
        cylinder.clone(), p.sigma_meso_height * p.sigma_meso_height / 2.0,
        p.sigma_meso_radius * p.sigma_meso_radius / 2.0);

    std::unique_ptr<MultiLayer> p_multilayer(new MultiLayer());
    MaterialManager& materials = MaterialManager::instance();
    const IMaterial* p_air = materials.addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    const IMaterial* p_average = materials.addHomogeneousMaterial("Averagelayer", n_average);
    const IMaterial* p_substrate =
        materials.addHomogeneousMaterial("Substrate", complex_t(0.99999243, 1.73e-7));

    Layer air_layer;
    air_layer.setMaterial(p_air);
    Layer meso_layer;
    meso_layer.setMaterial(p_average);
    // The layer is as thick as the meso-crystals are high, and addParticle below receives the same
    // height; the two belong together.
    meso_layer.setThickness(p.meso_height);
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate);

    std::unique_ptr<IInterferenceFunction> p_interference(new InterferenceFunctionNone());
    ParticleDecoration decoration;
    // One meso-crystal per orientation, built anew in each pass because the decoration receives
    // its pointer.
    for (int i = 0; i < number_of_orientations; ++i) {
        const double phi = i * orientation_step;
        // The numbers are the rows of a rotation about z, each followed by a shift of 0. A quarter
        // turn takes (1, 0) to (0, 1). The first orientation uses the identity.
        std::unique_ptr<Geometry::Transform3D> p_rotation(
            i == 0 ? new Geometry::Transform3D()
                   : new Geometry::Transform3D(std::cos(phi), -std::sin(phi), 0.0, 0.0, std::sin(phi),
                                               std::cos(phi), 0.0, 0.0, 0.0, 0.0, 1.0, 0.0));
        std::unique_ptr<MesoCrystal> p_meso(createMesoCrystal(p, p.lattice_length_a, p.lattice_length_c,
                                                              n_adapted, &meso_form_factor));
        decoration.addParticle(p_meso.release(), p_rotation.release(), p.meso_height, 1.0);
    }
    decoration.m_total_particle_surface_density = surface_density;
    decoration.addInterferenceFunction(p_interference.release());

    const LayerDecorator meso_layer_decorator(meso_layer, decoration);
    const LayerRoughness roughness(p.roughness, 0.3, 500.0);

    // Layers go in from top to bottom, and the roughness belongs to the upper face of the
    // substrate.
    p_multilayer->addLayer(air_layer);
    p_multilayer->addLayer(meso_layer_decorator);
    p_multilayer->addLayerWithTopRoughness(substrate_layer, roughness);
    return p_multilayer.release();
}

// Reads a map and accepts it only with phi first and alpha second; swapped axes are refused too.
// The caller owns the map, and on a refusal it is freed while the exception leaves.
OutputData<double>* MesoCrystalSamples::readMeasuredMap(const std::string& path,
                                                        const std::string& caller)
{
    std::unique_ptr<OutputData<double>> p_map(OutputDataIOFactory::getOutputData(path));
    // The rank is tested first, so the axes are not touched unless both exist.
    const bool two_angles = p_map->getRank() == 2
                            && p_map->getAxes()[0]->getName() == NDetector2d::PHI_AXIS_NAME
                            && p_map->getAxes()[1]->getName() == NDetector2d::ALPHA_AXIS_NAME;
    if (!two_angles) {
        std::ostringstream message;
        message << caller << " -> Error! The measured map '" << path << "' has " << p_map->getRank()
                << (p_map->getRank() == 1 ? " axis" : " axes");
        // Lists each axis found, as in "1 axis ('x' of 100 values)"; without axes the brackets are
        // left out too.
        for (size_t i = 0; i < p_map->getRank(); ++i)
            message << (i == 0 ? " (" : ", ") << "'" << p_map->getAxes()[i]->getName() << "' of "
                    << p_map->getAxes()[i]->getSize() << " values" << (i + 1 == p_map->getRank() ? ")" : "");
        message << "; expected a map over the two detector angles '" << NDetector2d::PHI_AXIS_NAME
                << "' and '" << NDetector2d::ALPHA_AXIS_NAME << "', in this order.";
        throw Exceptions::FormatErrorException(message.str());
    }
    return p_map.release();
}
