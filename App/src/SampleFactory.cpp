/*
 * Fills a registry that maps sample names to the builder functions of StandardSamples. All work
 * happens in the constructor: it first brings the material manager to life, then declares the
 * registry the owner of its items, then stores one function address per name. No sample is built
 * during registration, so an entry costs nothing until it is asked for. The string is the lookup
 * key and need not equal the function's name.
 */
#include "SampleFactory.h"

#include "MaterialManager.h"
#include "StandardSamples.h"

SampleFactory::SampleFactory()
{
    // Singletons die in reverse order of construction: creating the material manager before this
    // registry is complete makes it outlive every sample the registry deletes at exit.
    MaterialManager::instance();

    // Samples obtained through the registry belong to it, so whoever asks for one must not delete
    // it. This ownership is why the order of destruction described above matters.
    m_owns_items = true;

    registerItem("AirOnSubstrate", &StandardSamples::AirOnSubstrate);
    registerItem("SubstrateOnSubstrate", &StandardSamples::SubstrateOnSubstrate);
    registerItem("SimpleMultilayer", &StandardSamples::SimpleMultilayer);
    registerItem("MultilayerOffspecTestcase1a", &StandardSamples::MultilayerOffspecTestcase1a);
    // The 1b and 2b builders call the 1a and 2a functions directly and not through this registry,
    // so the order of these registrations is free.
    registerItem("MultilayerOffspecTestcase1b", &StandardSamples::MultilayerOffspecTestcase1b);
    registerItem("MultilayerOffspecTestcase2a", &StandardSamples::MultilayerOffspecTestcase2a);
    registerItem("MultilayerOffspecTestcase2b", &StandardSamples::MultilayerOffspecTestcase2b);

    registerItem("IsGISAXS2_CylindersMixture", &StandardSamples::IsGISAXS2_CylindersMixture);
    registerItem("IsGISAXS3_CylinderDWBA", &StandardSamples::IsGISAXS3_CylinderDWBA);
    registerItem("IsGISAXS3_CylinderBA", &StandardSamples::IsGISAXS3_CylinderBA);
    registerItem("IsGISAXS3_CylinderBASize", &StandardSamples::IsGISAXS3_CylinderBASize);
    registerItem("IsGISAXS4_1DDL", &StandardSamples::IsGISAXS4_1DDL);
    registerItem("IsGISAXS4_2DDL", &StandardSamples::IsGISAXS4_2DDL);
    registerItem("IsGISAXS6_lattice", &StandardSamples::IsGISAXS6_lattice);
    registerItem("IsGISAXS6_centered", &StandardSamples::IsGISAXS6_centered);
    registerItem("IsGISAXS6_rotated", &StandardSamples::IsGISAXS6_rotated);
    // The key is shorter than the function's name; a lookup has to use "IsGISAXS7_mor".
    registerItem("IsGISAXS7_mor", &StandardSamples::IsGISAXS7_morphology);
    registerItem("IsGISAXS8_2DDL_lattice", &StandardSamples::IsGISAXS8_2DDL_lattice);
    registerItem("IsGISAXS8_2DDL_lattice2", &StandardSamples::IsGISAXS8_2DDL_lattice2);
    registerItem("IsGISAXS9_Pyramid", &StandardSamples::IsGISAXS9_Pyramid);
    registerItem("IsGISAXS9_RotatedPyramid", &StandardSamples::IsGISAXS9_RotatedPyramid);
    registerItem("IsGISAXS10_CylindersParacrystal1D",
                 &StandardSamples::IsGISAXS10_CylindersParacrystal1D);
    // The key is singular and the function plural, so a lookup with the function's name would not
    // match this entry.
    registerItem("IsGISAXS11_CoreShellParticle", &StandardSamples::IsGISAXS11_CoreShellParticles);
    registerItem("IsGISAXS14_LayeredSpheresOnGradedInterface",
                 &StandardSamples::IsGISAXS14_LayeredSpheresOnGradedInterface);
    registerItem("IsGISAXS15_SSCA", &StandardSamples::IsGISAXS15_SSCA);

    registerItem("MesoCrystal1", &StandardSamples::MesoCrystal1);
    registerItem("MesoCrystal2", &StandardSamples::MesoCrystal2);

    registerItem("FormFactor_Box", &StandardSamples::FormFactor_Box);
    registerItem("FormFactor_Cone", &StandardSamples::FormFactor_Cone);
    registerItem("FormFactor_Sphere", &StandardSamples::FormFactor_Sphere);
    registerItem("FormFactor_Ellipsoid", &StandardSamples::FormFactor_Ellipsoid);
    registerItem("FormFactor_FullSpheroid", &StandardSamples::FormFactor_FullSpheroid);
    registerItem("FormFactor_HemiSpheroid", &StandardSamples::FormFactor_HemiSpheroid);
    // Builds the same core-shell sample as the "IsGISAXS11_CoreShellParticle" entry, under a
    // second key.
    registerItem("FormFactor_Parallelpiped", &StandardSamples::FormFactor_Parallelpiped);
    registerItem("FormFactor_Cylinder", &StandardSamples::FormFactor_Cylinder);
    registerItem("FormFactor_Pyramid", &StandardSamples::FormFactor_Pyramid);
    registerItem("FormFactor_FullSphere", &StandardSamples::FormFactor_FullSphere);
    registerItem("FormFactor_Prism3", &StandardSamples::FormFactor_Prism3);
}
