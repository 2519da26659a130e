// The meso-crystal sample of the tests mesocrystal1 and mesocrystal2: 180 turned cylindrical
// meso-crystals, each a rhombohedral crystal of spherical nanoparticles, in a layer of averaged
// index on a rough substrate. Both test builders make it from their registered sizes through the
// functions below.
#ifndef MESOCRYSTALSAMPLES_H
#define MESOCRYSTALSAMPLES_H

#include "SampleTypes.h"

#include "OutputData.h"

#include <string>

class IFormFactor;
class Lattice;
class MesoCrystal;
class MultiLayer;

namespace MesoCrystalSamples {

//! The sizes and spreads of the sample (lengths in nm).
struct Parameters {
    double meso_radius;               //!< radius of the cylinder that cuts each meso-crystal
    double surface_filling_ratio;     //!< fraction f of the surface the meso-crystals cover
    double meso_height;               //!< height of that cylinder and thickness of its layer
    double sigma_meso_height;         //!< Debye-Waller sigma of the cylinder's height
    double sigma_meso_radius;         //!< Debye-Waller sigma of the cylinder's radius
    double lattice_length_a;          //!< half the in-plane lattice constant
    double lattice_length_c;          //!< the height constant is 2.3 times twice this
    double nanoparticle_radius;       //!< mean radius of the spheres
    double sigma_nanoparticle_radius; //!< Gaussian spread of that radius
    double sigma_lattice_length_a;    //!< its square over 6 is the crystal's Debye-Waller factor
    double roughness;                 //!< sigma of the substrate's top interface
};

//! The trigonal lattice of in-plane constant 2 length_a and height constant 2.3 * 2 length_c,
//! with the selection rule of its rhombohedral basis (-h + k + l a multiple of 3). New, for the
//! caller.
Lattice* createLattice(double length_a, double length_c);

//! A meso-crystal: three spheres of the Gaussian radius distribution per cell of
//! createLattice(length_a, length_c), at (0, 0, 0), (2 a1 + a2 + a3) / 3 and
//! (a1 + 2 a2 + 2 a3) / 3, with the index given, the Debye-Waller factor
//! sigma_lattice_length_a^2 / 6, cut by a clone of the outer form factor. New, for the caller.
MesoCrystal* createMesoCrystal(const Parameters& parameters, double length_a, double length_c,
                               const complex_t& particle_index,
                               const IFormFactor* meso_form_factor);

//! The refractive indices of the sample: the meso-crystal layer's average index and the index
//! given to the nanoparticles, whose contrast against that layer equals the particle material's
//! contrast against vacuum.
void computeIndices(double surface_filling_ratio, complex_t& n_average, complex_t& n_adapted);

//! The whole sample, air on top; new, for the caller. Each of the 180 meso-crystals comes from
//! createMesoCrystal(parameters, parameters.lattice_length_a, parameters.lattice_length_c, ...).
MultiLayer* buildSample(const Parameters& parameters);

//! The measured meso-crystal map below the home path.
const char* const measured_map_file =
    "Examples/MesoCrystals/ex02_fitspheres/004_230_P144_im_full_phitheta.txt.gz";

//! Reads the measured map from the path (new, for the caller). A file that cannot be read throws
//! the map reader's error, which names the path; a map that is not two-dimensional over "phi_f"
//! and "alpha_f" throws Exceptions::FormatErrorException naming the caller, the path and what
//! the map holds instead.
OutputData<double>* readMeasuredMap(const std::string& path, const std::string& caller);

//! The number of meso-crystal orientations and the step between them (2 pi / 3 / 180 rad).
const int number_of_orientations = 180;
const double orientation_step = 0.011635528346628862;

} // namespace MesoCrystalSamples

#endif // MESOCRYSTALSAMPLES_H
