// The builders of the standard samples: one static function per sample, each building a new
// MultiLayer through the core library's sample model and returning it as ISample*. The sample
// catalogue (SampleFactory) registers them by name; tests ask the catalogue, not these functions.
#ifndef STANDARDSAMPLES_H
#define STANDARDSAMPLES_H

class ISample;

//! A collection of static builders; no state. Every builder registers its materials with the
//! MaterialManager afresh on every call, adds the layers from the top (ambient) layer down to the
//! substrate, and returns a new, independent sample that belongs to the caller.
class StandardSamples {
public:
    // Layer stacks without particles: reference samples for reflection and off-specular scattering.
    static ISample* AirOnSubstrate();
    static ISample* SubstrateOnSubstrate();
    static ISample* SimpleMultilayer();
    static ISample* MultilayerOffspecTestcase1a();
    static ISample* MultilayerOffspecTestcase1b();
    static ISample* MultilayerOffspecTestcase2a();
    static ISample* MultilayerOffspecTestcase2b();

    // Cylindrical islands: size distributions, paracrystals and two-dimensional lattices.
    static ISample* IsGISAXS2_CylindersMixture();
    static ISample* IsGISAXS3_CylinderDWBA();
    static ISample* IsGISAXS3_CylinderBA();
    static ISample* IsGISAXS3_CylinderBASize();
    static ISample* IsGISAXS4_1DDL();
    static ISample* IsGISAXS4_2DDL();
    static ISample* IsGISAXS6_lattice();
    static ISample* IsGISAXS6_centered();
    static ISample* IsGISAXS6_rotated();

    // Turned boxes, 2D paracrystals, pyramids, core-shell islands, spheres, size-spacing correlation.
    static ISample* IsGISAXS7_morphology();
    static ISample* IsGISAXS8_2DDL_lattice();
    static ISample* IsGISAXS8_2DDL_lattice2();
    static ISample* IsGISAXS9_Pyramid();
    static ISample* IsGISAXS9_RotatedPyramid();
    static ISample* IsGISAXS10_CylindersParacrystal1D();
    static ISample* IsGISAXS11_CoreShellParticles();
    static ISample* IsGISAXS14_LayeredSpheresOnGradedInterface();
    //! Prints "Number of replacements: " and the number of heights tied to their radii.
    static ISample* IsGISAXS15_SSCA();

    // Meso-crystals: particles cut from a crystal of small spheres.
    static ISample* MesoCrystal1();
    static ISample* MesoCrystal2();

    // One particle shape each, without interference.
    static ISample* FormFactor_Box();
    static ISample* FormFactor_Cone();
    static ISample* FormFactor_Sphere();
    static ISample* FormFactor_Ellipsoid();
    static ISample* FormFactor_FullSpheroid();
    static ISample* FormFactor_HemiSpheroid();
    static ISample* FormFactor_Parallelpiped();
    static ISample* FormFactor_Cylinder();
    static ISample* FormFactor_Pyramid();
    static ISample* FormFactor_FullSphere();
    static ISample* FormFactor_Prism3();
};

#endif // STANDARDSAMPLES_H
