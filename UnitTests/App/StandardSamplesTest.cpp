// The 38 standard samples: their layer stacks and materials, their particles and interference
// functions, deep copies, and the parameter paths that tests and builders address in them.
#include "StandardSamples.h"

#include "Crystal.h"
#include "FTDistributions.h"
#include "IFormFactor.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "InterferenceFunction2DLattice.h"
#include "InterferenceFunction2DParaCrystal.h"
#include "LayerDecorator.h"
#include "LayerInterface.h"
#include "MaterialManager.h"
#include "MesoCrystal.h"
#include "MultiLayer.h"
#include "ParameterPool.h"
#include "Particle.h"
#include "ParticleCoreShell.h"
#include "ParticleDecoration.h"
#include "PositionParticleInfo.h"
#include "SampleFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <iomanip>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

typedef ISample* (*Builder)();

// ------------------------------------------------------------------------------------------------
// A full description of a sample, free of addresses: two samples with equal descriptions have the
// same stack, materials, particles, transforms, interference functions and parameter values.
// ------------------------------------------------------------------------------------------------

void describeTree(std::ostream& out, const IParameterized& object)
{
    // The pool is created for the caller, who must delete it. Each line pairs a parameter's path
    // with its value, so a changed path shows up in a comparison just as a changed number does.
    const std::unique_ptr<ParameterPool> p_pool(object.createParameterTree());
    for (const auto& entry : *p_pool)
        out << "    " << entry.first << " = " << entry.second.getValue() << "\n";
}

// Writes three rows, each with the rotation elements followed by the displacement along that axis.
// The marker words and the single line matter: the pyramid test finds " no transform" and "
// transform (" and cuts from there to the end of the line.
void describeTransform(std::ostream& out, const Geometry::Transform3D* p_transform)
{
    if (!p_transform) {
        out << " no transform";
        return;
    }
    const Geometry::Transform3D& t = *p_transform;
    out << " transform (" << t.xx() << " " << t.xy() << " " << t.xz() << " " << t.dx() << " / "
        << t.yx() << " " << t.yy() << " " << t.yz() << " " << t.dy() << " / " << t.zx() << " "
        << t.zy() << " " << t.zz() << " " << t.dz() << ")";
}

// Writes the particle's own name, index and shape, then calls itself for what is nested inside:
// shell and core, or the basis particles of a crystal. The growing indent records the nesting, so
// equal particles at different depths give different text.
void describeParticle(std::ostream& out, const Particle& particle, const std::string& indent)
{
    out << indent << particle.getName() << " n=" << particle.getRefractiveIndex() << " shape "
        << particle.getSimpleFormFactor()->getName() << "\n";
    describeTree(out, *particle.getSimpleFormFactor());
    // A core-shell particle is also a Particle, so its own line has been written already; this
    // adds the core's offset and both parts, shell first.
    if (const auto* p_core_shell = dynamic_cast<const ParticleCoreShell*>(&particle)) {
        out << indent << " core at " << p_core_shell->getRelativeCorePosition() << "\n";
        describeParticle(out, *p_core_shell->getShellParticle(), indent + "  shell ");
        describeParticle(out, *p_core_shell->getCoreParticle(), indent + "  core ");
    }
    if (const auto* p_meso = dynamic_cast<const MesoCrystal*>(&particle)) {
        // The clustered particles are known here through their base type, and lattice and basis
        // can be read only from a Crystal. Anything else is noted in the text and ends the
        // description of this particle.
        const auto* p_crystal = dynamic_cast<const Crystal*>(p_meso->getClusteredParticles());
        if (!p_crystal) {
            out << indent << " no crystal\n";
            return;
        }
        const Lattice& lattice = p_crystal->getLatticeRef();
        out << indent << " lattice " << lattice.getBasisVectorA() << " " << lattice.getBasisVectorB()
            << " " << lattice.getBasisVectorC() << " dw " << p_crystal->getDWFactor() << "\n";
        const LatticeBasis* p_basis = p_crystal->getLatticeBasis();
        // One basis particle can sit at several positions, so its positions are written together
        // and the particle itself is described once.
        for (size_t i = 0; i < p_basis->getNbrParticles(); ++i) {
            out << indent << " basis particle " << i << " at";
            for (const kvector_t& position : p_basis->getParticlePositions(i))
                out << " " << position;
            out << "\n";
            describeParticle(out, *p_basis->getParticle(i), indent + "  ");
        }
    }
}

void describeInterference(std::ostream& out, const IInterferenceFunction& interference)
{
    // Parameters of the interference function, such as lengths and angles, aren't repeated here;
    // they reach the description through the parameter tree that describe() appends.
    out << "  " << interference.getName() << " kappa " << interference.getKappa();
    // The angle of a peak-shape distribution is not a parameter; write it out here.
    if (const auto* p_lattice = dynamic_cast<const InterferenceFunction2DLattice*>(&interference)) {
        const IFTDistribution2D* p_pdf = p_lattice->getProbabilityDistribution();
        if (p_pdf)
            out << " pdf " << p_pdf->getName() << " gamma " << p_pdf->getGamma();
    }
    // A two-dimensional paracrystal has two peak-shape distributions, and the index is written
    // with each so that swapping them changes the text.
    if (const auto* p_para = dynamic_cast<const InterferenceFunction2DParaCrystal*>(&interference)) {
        for (size_t i = 0; i < 2; ++i) {
            const IFTDistribution2D* p_pdf = p_para->getProbabilityDistribution(i);
            if (p_pdf)
                out << " pdf" << i << " " << p_pdf->getName() << " gamma " << p_pdf->getGamma();
        }
    }
    out << "\n";
}

// Entries are written in their stored order with their index, so two decorations that hold the
// same particles in a different order compare as different.
void describeDecoration(std::ostream& out, const ParticleDecoration& decoration)
{
    out << " decoration density " << decoration.getTotalParticleSurfaceDensity() << "\n";
    for (size_t i = 0; i < decoration.getNumberOfParticles(); ++i) {
        const ParticleInfo* p_info = decoration.getParticleInfo(i);
        out << "  entry " << i << " " << p_info->getName() << " depth " << p_info->getDepth()
            << " abundance " << p_info->getAbundance();
        // Plain ParticleInfo entries have no position to show; only the derived type does.
        if (const auto* p_pos = dynamic_cast<const PositionParticleInfo*>(p_info))
            out << " position " << p_pos->getPosition();
        describeTransform(out, p_info->getTransform3D());
        out << "\n";
        describeParticle(out, *p_info->getParticle(), "   ");
    }
    for (size_t i = 0; i < decoration.getNumberOfInterferenceFunctions(); ++i)
        describeInterference(out, *decoration.getInterferenceFunction(i));
}

// Turns a sample into text so that two samples can be compared with one string comparison. Any
// object that isn't a MultiLayer gives the same short sentence, so two of those would look equal;
// callers make sure of the type first.
std::string describe(const ISample& sample)
{
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart, so equal text means equal
    // values and not merely equal roundings.
    out << std::setprecision(17);
    const auto* p_multilayer = dynamic_cast<const MultiLayer*>(&sample);
    if (!p_multilayer)
        return "not a MultiLayer";
    out << "MultiLayer crossCorrLength " << p_multilayer->getCrossCorrLength() << "\n";
    for (size_t i = 0; i < p_multilayer->getNumberOfLayers(); ++i) {
        const Layer* p_layer = p_multilayer->getLayer(i);
        out << p_layer->getName() << " " << p_layer->getMaterial()->getName() << " "
            << p_layer->getMaterial()->getRefractiveIndex() << " thickness "
            << p_layer->getThickness();
        // Roughness belongs to the interface above a layer. A layer without such an interface, or
        // with a smooth one, adds nothing to its line.
        const LayerInterface* p_top = p_multilayer->getLayerTopInterface(i);
        if (p_top && p_top->getRoughness()) {
            const LayerRoughness& r = *p_top->getRoughness();
            out << " rough " << r.m_sigma << " " << r.m_hurstParameter << " "
                << r.m_latteralCorrLength;
        }
        out << "\n";
        if (p_layer->getDecoration())
            describeDecoration(out, *p_layer->getDecoration());
    }
    out << "tree\n";
    describeTree(out, sample);
    return out.str();
}

// Calls a builder and hands its sample to the caller as a MultiLayer. If the sample is of another
// type the result is null and the sample is deleted here.
std::unique_ptr<MultiLayer> build(Builder builder)
{
    std::unique_ptr<ISample> p_sample(builder());
    auto* p_multilayer = dynamic_cast<MultiLayer*>(p_sample.get());
    // Ownership is given up only after the cast has succeeded. Without release() two smart
    // pointers would delete the same object; releasing before the check would leak a sample of the
    // wrong type.
    if (p_multilayer)
        p_sample.release();
    return std::unique_ptr<MultiLayer>(p_multilayer);
}

// ------------------------------------------------------------------------------------------------
// The expected stack of every sample
// ------------------------------------------------------------------------------------------------

struct LayerCase {
    // The name under which MaterialManager must know the layer's material; the stack test looks it
    // up by this string.
    std::string material;
    complex_t index;
    // The helpers below leave this at 0 unless told otherwise, which is what the table expects of
    // the first and last layer of a stack.
    double thickness;
    bool decorated;
};

struct SampleCase {
    // The key is the name in the catalogue, which can differ from the builder's: IsGISAXS7_mor
    // stands for IsGISAXS7_morphology. It also names the generated test.
    const char* key;
    Builder builder;
    std::vector<LayerCase> layers; // top first
    // A 0 marks a sample without particles. The stack test then stops after the layers, so
    // interference and shape are not read for such a row.
    size_t entries;                // particle entries of the decorated layer
    const char* interference;      // name of its interference function, "" for none
    const char* shape;             // form factor of its first particle
};

// Has to come before decorated(), whose default argument uses it.
const complex_t one(1.0, 0.0);
const complex_t n_substrate(0.999994, 2e-8);

// Makes the row of a layer that must not carry particles; decorated() makes the opposite kind.
// Keeping the flag out of the argument list lets the table read as a stack from top to bottom.
LayerCase plain(const std::string& material, complex_t index, double thickness = 0.0)
{
    return LayerCase{material, index, thickness, false};
}
LayerCase decorated(const std::string& material, complex_t index = one, double thickness = 0.0)
{
    return LayerCase{material, index, thickness, true};
}

// The stack shared by the testcases 1a and 1b: 1 ambience, 10 pairs of PartA over PartB and 1
// substrate make 22 layers, and so the 21 interfaces that the roughness table expects.
std::vector<LayerCase> offspecPeriodicStack()
{
    std::vector<LayerCase> layers{plain("ambience", one)};
    for (int i = 0; i < 10; ++i) {
        layers.push_back(plain("PartA", complex_t(0.999995, 0.0), 5.0));
        layers.push_back(plain("PartB", complex_t(0.99999, 0.0), 10.0));
    }
    layers.push_back(plain("substrate", complex_t(0.999985, 0.0)));
    return layers;
}

// The index of "Averagelayer" is computed by the builder; the table gives it to the digits known.
const complex_t n_avg_approx(0.9999969442, 2.70092e-7);

// One row per builder, 38 in all. The vector is a function-local static, so it is filled on the
// first call, and the reference stays good until the program ends.
const std::vector<SampleCase>& sampleCases()
{
    static const std::vector<SampleCase> cases = {
        {"AirOnSubstrate", &StandardSamples::AirOnSubstrate,
         {plain("ambience", one), plain("ambience", one, 10.0),
          plain("substrate", complex_t(0.999985, 0.0))},
         0, "", ""},
        {"SubstrateOnSubstrate", &StandardSamples::SubstrateOnSubstrate,
         {plain("ambience", one), plain("substrate", complex_t(0.999985, 0.0), 10.0),
          plain("substrate", complex_t(0.999985, 0.0))},
         0, "", ""},
        {"SimpleMultilayer", &StandardSamples::SimpleMultilayer,
         {plain("ambience", one), plain("ag1", complex_t(0.999995, 0.0), 150.0),
          plain("cr1", complex_t(0.99999, 0.0), 120.0), plain("ag1", complex_t(0.999995, 0.0), 150.0),
          plain("cr1", complex_t(0.99999, 0.0), 120.0), plain("substrate2", complex_t(0.999985, 0.0))},
         0, "", ""},
        {"MultilayerOffspecTestcase1a", &StandardSamples::MultilayerOffspecTestcase1a,
         offspecPeriodicStack(), 0, "", ""},
        {"MultilayerOffspecTestcase1b", &StandardSamples::MultilayerOffspecTestcase1b,
         offspecPeriodicStack(), 0, "", ""},
        {"MultilayerOffspecTestcase2a", &StandardSamples::MultilayerOffspecTestcase2a,
         {plain("ambience", one), plain("ambience", one, 10.0),
          plain("substrate", complex_t(0.999985, 0.0))},
         0, "", ""},
        {"MultilayerOffspecTestcase2b", &StandardSamples::MultilayerOffspecTestcase2b,
         {plain("ambience", one), plain("ambience", one, 0.01),
          plain("substrate", complex_t(0.999985, 0.0))},
         0, "", ""},
        {"IsGISAXS2_CylindersMixture", &StandardSamples::IsGISAXS2_CylindersMixture,
         {decorated("Air")}, 300, "InterferenceFunctionNone", "FormFactorCylinder"},
        {"IsGISAXS3_CylinderDWBA", &StandardSamples::IsGISAXS3_CylinderDWBA,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1, "InterferenceFunctionNone",
         "FormFactorCylinder"},
        {"IsGISAXS3_CylinderBA", &StandardSamples::IsGISAXS3_CylinderBA, {decorated("Air")}, 1,
         "InterferenceFunctionNone", "FormFactorCylinder"},
        {"IsGISAXS3_CylinderBASize", &StandardSamples::IsGISAXS3_CylinderBASize, {decorated("Air")},
         100, "InterferenceFunctionNone", "FormFactorCylinder"},
        {"IsGISAXS4_1DDL", &StandardSamples::IsGISAXS4_1DDL,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1,
         "InterferenceFunction1DParaCrystal", "FormFactorCylinder"},
        {"IsGISAXS4_2DDL", &StandardSamples::IsGISAXS4_2DDL,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1,
         "InterferenceFunction2DParaCrystal", "FormFactorCylinder"},
        {"IsGISAXS6_lattice", &StandardSamples::IsGISAXS6_lattice,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1, "InterferenceFunction2DLattice",
         "FormFactorCylinder"},
        {"IsGISAXS6_centered", &StandardSamples::IsGISAXS6_centered,
         {decorated("Air"), plain("Substrate", n_substrate)}, 2, "InterferenceFunction2DLattice",
         "FormFactorCylinder"},
        {"IsGISAXS6_rotated", &StandardSamples::IsGISAXS6_rotated,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1, "InterferenceFunction2DLattice",
         "FormFactorCylinder"},
        {"IsGISAXS7_mor", &StandardSamples::IsGISAXS7_morphology, {decorated("Air")}, 10, "",
         "FormFactorBox"},
        {"IsGISAXS8_2DDL_lattice", &StandardSamples::IsGISAXS8_2DDL_lattice,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1,
         "InterferenceFunction2DParaCrystal", "FormFactorCylinder"},
        {"IsGISAXS8_2DDL_lattice2", &StandardSamples::IsGISAXS8_2DDL_lattice2,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1,
         "InterferenceFunction2DParaCrystal", "FormFactorCylinder"},
        {"IsGISAXS9_Pyramid", &StandardSamples::IsGISAXS9_Pyramid,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1, "InterferenceFunctionNone",
         "FormFactorPyramid"},
        {"IsGISAXS9_RotatedPyramid", &StandardSamples::IsGISAXS9_RotatedPyramid,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1, "InterferenceFunctionNone",
         "FormFactorPyramid"},
        {"IsGISAXS10_CylindersParacrystal1D", &StandardSamples::IsGISAXS10_CylindersParacrystal1D,
         {decorated("Air10"), plain("Substrate10", complex_t(0.999995, 2e-8))}, 1,
         "InterferenceFunction1DParaCrystal", "FormFactorCylinder"},
        {"IsGISAXS11_CoreShellParticle", &StandardSamples::IsGISAXS11_CoreShellParticles,
         {decorated("Air11")}, 1, "InterferenceFunctionNone", "FormFactorParallelepiped"},
        {"IsGISAXS14_LayeredSpheresOnGradedInterface",
         &StandardSamples::IsGISAXS14_LayeredSpheresOnGradedInterface,
         {decorated("Air10"), plain("Substrate10", n_substrate)}, 1,
         "InterferenceFunction1DParaCrystal", "FormFactorSphere"},
        {"IsGISAXS15_SSCA", &StandardSamples::IsGISAXS15_SSCA, {decorated("Air")}, 30,
         "InterferenceFunction1DParaCrystal", "FormFactorCylinder"},
        {"MesoCrystal1", &StandardSamples::MesoCrystal1,
         {decorated("Air2"), plain("Substrate2", complex_t(0.9999965, 7.8e-8))}, 2,
         "InterferenceFunction1DParaCrystal", "FormFactorCylinder"},
        {"MesoCrystal2", &StandardSamples::MesoCrystal2,
         {plain("Air", one), decorated("Averagelayer", n_avg_approx, 200.0),
          plain("Substrate", complex_t(0.99999243, 1.73e-7))},
         1, "InterferenceFunctionNone", "FormFactorCylinder"},
        {"FormFactor_Box", &StandardSamples::FormFactor_Box,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1, "InterferenceFunctionNone",
         "FormFactorBox"},
        {"FormFactor_Cone", &StandardSamples::FormFactor_Cone,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1, "InterferenceFunctionNone",
         "FormFactorCone"},
        {"FormFactor_Sphere", &StandardSamples::FormFactor_Sphere,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1, "InterferenceFunctionNone",
         "FormFactorSphere"},
        {"FormFactor_Ellipsoid", &StandardSamples::FormFactor_Ellipsoid,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1, "InterferenceFunctionNone",
         "FormFactorEllipsoid"},
        {"FormFactor_FullSpheroid", &StandardSamples::FormFactor_FullSpheroid,
         {decorated("Air"), plain("Substrate", complex_t(0.99994, 2e-8))}, 1,
         "InterferenceFunctionNone", "FormFactorFullSpheroid"},
        {"FormFactor_HemiSpheroid", &StandardSamples::FormFactor_HemiSpheroid,
         {decorated("Air"), plain("Substrate", complex_t(0.9999994, 2e-8))}, 1,
         "InterferenceFunctionNone", "FormFactorHemiSpheroid"},
        {"FormFactor_Parallelpiped", &StandardSamples::FormFactor_Parallelpiped,
         {decorated("Air11")}, 1, "InterferenceFunctionNone", "FormFactorParallelepiped"},
        {"FormFactor_Cylinder", &StandardSamples::FormFactor_Cylinder, {decorated("Air11")}, 1,
         "InterferenceFunctionNone", "FormFactorCylinder"},
        {"FormFactor_Pyramid", &StandardSamples::FormFactor_Pyramid,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1, "InterferenceFunctionNone",
         "FormFactorPyramid"},
        {"FormFactor_FullSphere", &StandardSamples::FormFactor_FullSphere,
         {decorated("Air"), plain("Substrate", n_substrate)}, 1, "InterferenceFunctionNone",
         "FormFactorFullSphere"},
        {"FormFactor_Prism3", &StandardSamples::FormFactor_Prism3,
         {decorated("Air"), plain("Substrate", complex_t(0.999993, 2e-8))}, 1,
         "InterferenceFunctionNone", "FormFactorPrism3"},
    };
    return cases;
}

// GoogleTest finds this overload through the type of its argument, so it must live in the same
// namespace as SampleCase. It makes a failure show the key in place of the bytes of the struct.
void PrintTo(const SampleCase& sample_case, std::ostream* os)
{
    *os << sample_case.key;
}

// GoogleTest wants parameterized test names to be unique and made of letters, digits and
// underscores. The keys meet both conditions, and a new key must do so too.
std::string caseName(const ::testing::TestParamInfo<SampleCase>& info)
{
    return info.param.key;
}

// Searches from the top and returns the first decoration found. The reference points into the
// multilayer, which therefore has to outlive it; callers keep the sample in a named pointer
// meanwhile.
const ParticleDecoration& decorationOf(const MultiLayer& multilayer)
{
    for (size_t i = 0; i < multilayer.getNumberOfLayers(); ++i)
        if (const ParticleDecoration* p_decoration = multilayer.getLayer(i)->getDecoration())
            return *p_decoration;
    // A reference can't say "none", so an undecorated sample ends the test with an exception.
    throw std::runtime_error("the sample has no decorated layer");
}

// Builds a fresh parameter tree for each request and copies one value out of it. The path starts
// with the name of the object passed in: for a particle it is
// "/Particle/FormFactorCylinder/radius".
double parameterOf(const IParameterized& object, const std::string& path)
{
    const std::unique_ptr<ParameterPool> p_pool(object.createParameterTree());
    return p_pool->getParameter(path).getValue();
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Every sample
// ------------------------------------------------------------------------------------------------

class EveryStandardSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(EveryStandardSample, BuildsItsStackWithMaterialsRegisteredOnThisBuild)
{
    const SampleCase& sample_case = GetParam();
    const std::unique_ptr<MultiLayer> p_sample = build(sample_case.builder);
    ASSERT_TRUE(p_sample) << "not a MultiLayer";
    // A fatal check, because the loop below indexes the sample by the table's length.
    ASSERT_EQ(sample_case.layers.size(), p_sample->getNumberOfLayers());

    for (size_t i = 0; i < sample_case.layers.size(); ++i) {
        const LayerCase& expected = sample_case.layers[i];
        const Layer* p_layer = p_sample->getLayer(i);
        const IMaterial* p_material = p_layer->getMaterial();
        ASSERT_NE(nullptr, p_material) << "layer " << i;
        EXPECT_EQ(expected.material, p_material->getName()) << "layer " << i;
        // This build registered the material: the name points at the layer's own material.
        EXPECT_EQ(p_material, MaterialManager::instance().getMaterial(expected.material))
            << "layer " << i;
        // The expected index is rounded to ten decimals in its real part and to steps of 1e-12 in
        // its imaginary part. The tolerances 5e-11 and 5e-13 are half of the last digit given; the
        // other indices are literals and must match exactly.
        if (expected.material == "Averagelayer") {
            EXPECT_NEAR(expected.index.real(), p_material->getRefractiveIndex().real(), 5e-11);
            EXPECT_NEAR(expected.index.imag(), p_material->getRefractiveIndex().imag(), 5e-13);
        } else {
            EXPECT_EQ(expected.index, p_material->getRefractiveIndex()) << "layer " << i;
        }
        EXPECT_EQ(expected.thickness, p_layer->getThickness()) << "layer " << i;
        EXPECT_EQ(expected.decorated, p_layer->getDecoration() != nullptr) << "layer " << i;
    }

    // Returning here also keeps decorationOf() from throwing for the samples without particles.
    if (sample_case.entries == 0)
        return;
    const ParticleDecoration& decoration = decorationOf(*p_sample);
    EXPECT_EQ(sample_case.entries, decoration.getNumberOfParticles());
    const std::string interference = sample_case.interference;
    if (interference.empty()) {
        EXPECT_EQ(0u, decoration.getNumberOfInterferenceFunctions());
    } else {
        ASSERT_EQ(1u, decoration.getNumberOfInterferenceFunctions());
        EXPECT_EQ(interference, decoration.getInterferenceFunction(0)->getName());
    }
    // Only the first entry is checked, so a mixed sample passes on its first shape: MesoCrystal1
    // is listed as a cylinder although its second entry is a pyramid. Its own test covers the
    // rest.
    EXPECT_EQ(std::string(sample_case.shape), decoration.getParticle(0)->getSimpleFormFactor()->getName());
}

TEST_P(EveryStandardSample, ClonesDeeply)
{
    std::unique_ptr<MultiLayer> p_original = build(GetParam().builder);
    ASSERT_TRUE(p_original);
    // Kept as text taken before anything is changed, so it can't follow a later change in the
    // sample.
    const std::string description = describe(*p_original);
    std::unique_ptr<ISample> p_clone(p_original->clone());
    ASSERT_EQ(description, describe(*p_clone));

    // The clone's parameters are doubles of its own: none is shared, and changing all of them
    // leaves the original as it was.
    const std::unique_ptr<ParameterPool> p_original_tree(p_original->createParameterTree());
    // Both pools point at the live doubles of their samples, which lets the test compare addresses
    // and write through them.
    const std::unique_ptr<ParameterPool> p_clone_tree(p_clone->createParameterTree());
    // Equal sizes make sure that the loops below reach as many parameters in the clone as there
    // are in the original.
    ASSERT_EQ(p_original_tree->size(), p_clone_tree->size());
    std::set<double*> original_doubles;
    for (const auto& entry : *p_original_tree)
        original_doubles.insert(entry.second.getPointer());
    for (const auto& entry : *p_clone_tree) {
        EXPECT_EQ(0u, original_doubles.count(entry.second.getPointer())) << entry.first;
        // Doubling alone would leave a 0 unchanged. With 2v + 1, 0 becomes 1 and 5 becomes 11, so
        // a double shared with the original would alter its description.
        entry.second.getPointer()[0] = 2.0 * entry.second.getValue() + 1.0;
    }
    EXPECT_EQ(description, describe(*p_original));

    // The clone of the clone outlives both.
    std::unique_ptr<ISample> p_second_clone(p_original->clone());
    // Deletes the original sample. The addresses in p_original_tree and original_doubles point at
    // freed memory from here on and must not be read.
    p_original.reset();
    EXPECT_EQ(description, describe(*p_second_clone));
}

TEST_P(EveryStandardSample, TheCatalogueBuildsEqualButSeparateSamplesUnderTheKey)
{
    const SampleCase& sample_case = GetParam();
    // The catalogue keeps both samples and deletes them at exit, so the test holds plain pointers
    // and must not delete them.
    ISample* p_first = SampleFactory::instance().createItem(sample_case.key);
    ISample* p_second = SampleFactory::instance().createItem(sample_case.key);
    ASSERT_NE(p_first, p_second);
    // Without this check two objects of a wrong type would both be described as "not a MultiLayer"
    // and compare as equal.
    ASSERT_NE(nullptr, dynamic_cast<MultiLayer*>(p_first));
    // Comparing with a direct call of the builder ties the key to the right builder; comparing the
    // two catalogue samples alone would miss a key bound to another one.
    const std::unique_ptr<MultiLayer> p_direct = build(sample_case.builder);
    EXPECT_EQ(describe(*p_direct), describe(*p_first));
    EXPECT_EQ(describe(*p_first), describe(*p_second));
}

// Runs the three tests above for each of the 38 rows, 114 tests in all, with the key as the suffix
// of the name.
INSTANTIATE_TEST_SUITE_P(StandardSamplesTest, EveryStandardSample,
                         ::testing::ValuesIn(sampleCases()), caseName);

// ------------------------------------------------------------------------------------------------
// Materials
// ------------------------------------------------------------------------------------------------

TEST(StandardSamplesTest, EachSampleKeepsTheIndexItsBuilderGaveAMaterialName)
{
    // "Substrate" comes with other indices from other builders; a later build points the name at
    // its own material and leaves the earlier samples' materials alive and unchanged.
    const std::unique_ptr<MultiLayer> p_prism = build(&StandardSamples::FormFactor_Prism3);
    const std::unique_ptr<MultiLayer> p_box = build(&StandardSamples::FormFactor_Box);
    const std::unique_ptr<MultiLayer> p_meso = build(&StandardSamples::MesoCrystal2);
    // This must stay the last of the four builds: the lookup of "Substrate" below expects the
    // material of the latest one.
    const std::unique_ptr<MultiLayer> p_hemi = build(&StandardSamples::FormFactor_HemiSpheroid);

    // The substrate is layer 1 in the two-layer samples but layer 2 in MesoCrystal2, which has the
    // average layer between.
    EXPECT_EQ(complex_t(0.999993, 2e-8), p_prism->getLayer(1)->getRefractiveIndex());
    EXPECT_EQ(complex_t(0.999994, 2e-8), p_box->getLayer(1)->getRefractiveIndex());
    EXPECT_EQ(complex_t(0.99999243, 1.73e-7), p_meso->getLayer(2)->getRefractiveIndex());
    EXPECT_EQ(complex_t(0.9999994, 2e-8), p_hemi->getLayer(1)->getRefractiveIndex());
    // The same name leads to two separate material objects, which is why the earlier sample can
    // keep its own index.
    EXPECT_NE(p_prism->getLayer(1)->getMaterial(), p_box->getLayer(1)->getMaterial());
    EXPECT_EQ("Substrate", p_prism->getLayer(1)->getMaterial()->getName());
    EXPECT_EQ(p_hemi->getLayer(1)->getMaterial(), MaterialManager::instance().getMaterial("Substrate"));

    // The two builders that share "Substrate10" keep their own indices too.
    const std::unique_ptr<MultiLayer> p_ex10 = build(&StandardSamples::IsGISAXS10_CylindersParacrystal1D);
    // Built after p_ex10 and while that is still alive, so its "Substrate10" could have
    // overwritten the other's index if the material were shared.
    const std::unique_ptr<MultiLayer> p_ex14 =
        build(&StandardSamples::IsGISAXS14_LayeredSpheresOnGradedInterface);
    EXPECT_EQ(complex_t(0.999995, 2e-8), p_ex10->getLayer(1)->getRefractiveIndex());
    EXPECT_EQ(complex_t(0.999994, 2e-8), p_ex14->getLayer(1)->getRefractiveIndex());
}

// ------------------------------------------------------------------------------------------------
// Layer stacks and the roughness paths
// ------------------------------------------------------------------------------------------------

struct RoughStack {
    const char* key;
    Builder builder;
    // In these stacks all interfaces are rough, so the number is also the layer count less one: 6
    // layers give 5, 22 give 21 and 3 give 2.
    size_t rough_interfaces;
    // The first three belong to the roughness of each interface; the last is a single value of the
    // whole multilayer.
    double sigma, hurst, corr_length, cross_corr_length;
};

void PrintTo(const RoughStack& sample_case, std::ostream* os)
{
    *os << sample_case.key;
}

class RoughStandardSample : public ::testing::TestWithParam<RoughStack> {};

// Reads the roughness twice, directly from the interfaces and through the parameter tree, then
// writes through the tree and reads it back from the interfaces. This shows that both ways lead to
// the same doubles.
TEST_P(RoughStandardSample, EveryInterfaceSigmaAnswersTheThreeLevelPattern)
{
    const RoughStack& sample_case = GetParam();
    std::unique_ptr<MultiLayer> p_sample = build(sample_case.builder);
    ASSERT_EQ(sample_case.rough_interfaces, p_sample->getNumberOfInterfaces());
    EXPECT_EQ(sample_case.cross_corr_length, p_sample->getCrossCorrLength());
    for (size_t i = 0; i < p_sample->getNumberOfInterfaces(); ++i) {
        const LayerRoughness* p_roughness = p_sample->getLayerInterface(i)->getRoughness();
        ASSERT_NE(nullptr, p_roughness) << "interface " << i;
        EXPECT_EQ(sample_case.sigma, p_roughness->m_sigma) << "interface " << i;
        EXPECT_EQ(sample_case.hurst, p_roughness->m_hurstParameter) << "interface " << i;
        EXPECT_EQ(sample_case.corr_length, p_roughness->m_latteralCorrLength) << "interface " << i;
    }

    std::unique_ptr<ParameterPool> p_tree(p_sample->createParameterTree());
    // The three stars stand for the three levels above sigma. Getting as many names as there are
    // interfaces shows that the pattern misses none and that no two interfaces share a path.
    const std::vector<std::string> names = p_tree->getMatchedNames("/*/*/*/sigma");
    EXPECT_EQ(sample_case.rough_interfaces, names.size());
    for (const std::string& name : names)
        EXPECT_EQ(sample_case.sigma, p_tree->getParameter(name).getValue()) << name;

    // Writing through the pattern reaches each interface's own roughness.
    EXPECT_EQ(int(sample_case.rough_interfaces), p_tree->setMatchedParametersValue("/*/*/*/sigma", 2.5));
    for (size_t i = 0; i < p_sample->getNumberOfInterfaces(); ++i)
        EXPECT_EQ(2.5, p_sample->getLayerInterface(i)->getSigma()) << "interface " << i;
}

// The keys serve as test names here as well. SimpleMultilayer has sigma 0 and yet counts as rough,
// because its interfaces do carry a roughness object whose path can be matched.
INSTANTIATE_TEST_SUITE_P(
    StandardSamplesTest, RoughStandardSample,
    ::testing::Values(
        RoughStack{"SimpleMultilayer", &StandardSamples::SimpleMultilayer, 5, 0.0, 0.3, 5000.0, 0.0},
        RoughStack{"MultilayerOffspecTestcase1a", &StandardSamples::MultilayerOffspecTestcase1a, 21,
                   1.0, 0.3, 500.0, 0.0},
        RoughStack{"MultilayerOffspecTestcase1b", &StandardSamples::MultilayerOffspecTestcase1b, 21,
                   1.0, 0.3, 500.0, 1e10},
        RoughStack{"MultilayerOffspecTestcase2a", &StandardSamples::MultilayerOffspecTestcase2a, 2,
                   0.5, 0.3, 500.0, 0.0},
        RoughStack{"MultilayerOffspecTestcase2b", &StandardSamples::MultilayerOffspecTestcase2b, 2,
                   0.5, 0.3, 500.0, 0.0}),
    [](const ::testing::TestParamInfo<RoughStack>& info) { return std::string(info.param.key); });

TEST(StandardSamplesTest, SmoothStacksHaveNoSigmaToMatch)
{
    // A smooth interface has no roughness object at all, rather than one with sigma 0, so there is
    // nothing for the pattern to find.
    for (Builder builder : {&StandardSamples::AirOnSubstrate, &StandardSamples::SubstrateOnSubstrate}) {
        std::unique_ptr<MultiLayer> p_sample = build(builder);
        std::unique_ptr<ParameterPool> p_tree(p_sample->createParameterTree());
        EXPECT_TRUE(p_tree->getMatchedNames("/*/*/*/sigma").empty());
        EXPECT_EQ(nullptr, p_sample->getLayerInterface(0)->getRoughness());
    }
}

TEST(StandardSamplesTest, OffspecVariantsDifferFromTheirPartnersInOneValueOnly)
{
    std::unique_ptr<MultiLayer> p_1a = build(&StandardSamples::MultilayerOffspecTestcase1a);
    std::unique_ptr<MultiLayer> p_1b = build(&StandardSamples::MultilayerOffspecTestcase1b);
    EXPECT_EQ(1e10, p_1b->m_crossCorrLength);
    // Evening out the one value that may differ turns "differs in one value only" into plain
    // equality of the two descriptions, which contain the cross-correlation length.
    p_1b->m_crossCorrLength = p_1a->m_crossCorrLength;
    EXPECT_EQ(describe(*p_1a), describe(*p_1b));

    std::unique_ptr<MultiLayer> p_2a = build(&StandardSamples::MultilayerOffspecTestcase2a);
    std::unique_ptr<MultiLayer> p_2b = build(&StandardSamples::MultilayerOffspecTestcase2b);
    EXPECT_EQ(0.01, p_2b->getLayerThickness(1));
    // The same method for the other pair: the thin layer of 0.01 is set to its partner's 10, after
    // which no difference may remain.
    p_2b->setLayerThickness(1, 10.0);
    EXPECT_EQ(describe(*p_2a), describe(*p_2b));
}

// ------------------------------------------------------------------------------------------------
// Size distributions planted along "/Particle/FormFactorCylinder/radius"
// ------------------------------------------------------------------------------------------------

namespace {

// The index shared by most particles checked below; the comparisons with it are exact.
const complex_t n_particle_standard(0.9994, 2e-8);

struct Population {
    // A run of neighbouring entries in the decoration: first 150 and count 150 cover the entries
    // 150 to 299.
    size_t first, count;
    // share is the sum of the abundances over the run. A height that isn't positive means that the
    // height of each cylinder must equal its radius.
    double min_radius, max_radius, height, share;
};

// Walks the entries of one population and checks that their radii rise from min_radius to
// max_radius, that the heights follow the chosen rule and that the abundances add up. Shape paths
// are for cylinders, so another shape doesn't fit here.
void expectPopulation(const ParticleDecoration& decoration, const Population& population)
{
    double share = 0.0;
    // Lies below any real radius, so the first entry passes the comparison. Since that comparison
    // is strict, a radius planted twice fails.
    double last_radius = -1.0;
    for (size_t i = population.first; i < population.first + population.count; ++i) {
        const Particle& particle = *decoration.getParticle(i);
        EXPECT_EQ(n_particle_standard, particle.getRefractiveIndex());
        const double radius = parameterOf(particle, "/Particle/FormFactorCylinder/radius");
        EXPECT_GT(radius, last_radius) << "entry " << i;
        last_radius = radius;
        // The end points are computed by the sampling, so they get a small tolerance. In a
        // population of one entry both end checks would apply to it.
        if (i == population.first) {
            EXPECT_NEAR(population.min_radius, radius, 1e-12);
        }
        if (i + 1 == population.first + population.count) {
            EXPECT_NEAR(population.max_radius, radius, 1e-12);
        }
        const double height = parameterOf(particle, "/Particle/FormFactorCylinder/height");
        if (population.height > 0) {
            EXPECT_EQ(population.height, height) << "entry " << i;
        } else {
            EXPECT_EQ(radius, height) << "entry " << i; // tied to the radius
        }
        EXPECT_EQ(0.0, decoration.getParticleInfo(i)->getDepth());
        share += decoration.getParticleInfo(i)->getAbundance();
    }
    // A sum of many rounded terms can miss the exact total by a few last digits, hence the
    // tolerance.
    EXPECT_NEAR(population.share, share, 1e-12);
}

} // namespace

TEST(StandardSamplesTest, SizeDistributionsPlantOneCylinderPerSampledRadius)
{
    // Samples over mean +- k standard deviations; the abundances of a population add up to its
    // scale; the heights stay the prototype's.
    std::unique_ptr<MultiLayer> p_mixture = build(&StandardSamples::IsGISAXS2_CylindersMixture);
    // The two populations lie one after the other in the same decoration and fill its 300 entries;
    // their shares 0.95 and 0.05 make 1.
    expectPopulation(decorationOf(*p_mixture), Population{0, 150, 2.0, 8.0, 5.0, 0.95});
    expectPopulation(decorationOf(*p_mixture), Population{150, 150, 9.4, 10.6, 10.0, 0.05});

    std::unique_ptr<MultiLayer> p_size = build(&StandardSamples::IsGISAXS3_CylinderBASize);
    expectPopulation(decorationOf(*p_size), Population{0, 100, 3.0, 7.0, 5.0, 1.0});
}

TEST(StandardSamplesTest, SizeSpacingSampleTiesEveryHeightToItsRadiusAndSaysHowMany)
{
    ::testing::internal::CaptureStdout();
    // The capture has to start before the build, because the line is printed by the builder.
    std::unique_ptr<MultiLayer> p_sample = build(&StandardSamples::IsGISAXS15_SSCA);
    EXPECT_EQ("Number of replacements: 30\n", ::testing::internal::GetCapturedStdout());

    const ParticleDecoration& decoration = decorationOf(*p_sample);
    // The negative height selects the rule that ties it to the radius, so an entry of radius 2.5
    // must be 2.5 high.
    expectPopulation(decoration, Population{0, 30, 2.5, 7.5, -1.0, 1.0});
    const auto* p_para = dynamic_cast<const InterferenceFunction1DParaCrystal*>(
        decoration.getInterferenceFunction(0));
    ASSERT_NE(nullptr, p_para);
    // The coupling of size and spacing that sets this sample apart: the other one-dimensional
    // paracrystals tested below have kappa 0.
    EXPECT_EQ(4.02698, p_para->getKappa());
    EXPECT_EQ(15.0, p_para->getPeakDistance());
    EXPECT_EQ(5.0, p_para->getWidth());
    EXPECT_EQ(1000.0, p_para->getCorrLength());

    // Each build prints its line once.
    ::testing::internal::CaptureStdout();
    // Building through the catalogue runs the same builder and must print the line once more. The
    // returned pointer is dropped because the catalogue owns the sample.
    SampleFactory::instance().createItem("IsGISAXS15_SSCA");
    EXPECT_EQ("Number of replacements: 30\n", ::testing::internal::GetCapturedStdout());
}

// ------------------------------------------------------------------------------------------------
// Interference functions
// ------------------------------------------------------------------------------------------------

TEST(StandardSamplesTest, OneDimensionalParaCrystals)
{
    struct Case {
        Builder builder;
        double peak_distance, width, corr_length;
    };
    // The distances, widths and correlation lengths are literals in the builders' units and are
    // compared exactly. MesoCrystal1 has by far the widest spacing, 800 against 15 or 20.
    for (const Case& c : {Case{&StandardSamples::IsGISAXS4_1DDL, 20.0, 7.0, 1000.0},
                          Case{&StandardSamples::IsGISAXS10_CylindersParacrystal1D, 20.0, 7.0, 1e7},
                          Case{&StandardSamples::IsGISAXS14_LayeredSpheresOnGradedInterface, 15.0,
                               5.0, 1e7},
                          Case{&StandardSamples::MesoCrystal1, 800.0, 50.0, 1e7}}) {
        std::unique_ptr<MultiLayer> p_sample = build(c.builder);
        // The pointer leads into p_sample, which lives until the end of this round.
        const auto* p_para = dynamic_cast<const InterferenceFunction1DParaCrystal*>(
            decorationOf(*p_sample).getInterferenceFunction(0));
        ASSERT_NE(nullptr, p_para);
        EXPECT_EQ(c.peak_distance, p_para->getPeakDistance());
        EXPECT_EQ(c.width, p_para->getWidth());
        EXPECT_EQ(c.corr_length, p_para->getCorrLength());
        EXPECT_EQ(0.0, p_para->getKappa());
    }

    std::unique_ptr<MultiLayer> p_ex10 = build(&StandardSamples::IsGISAXS10_CylindersParacrystal1D);
    // A reference into the sample, valid as long as p_ex10 is; the index is the sample's own and
    // differs from the one most other particles have.
    const Particle& cylinder = *decorationOf(*p_ex10).getParticle(0);
    EXPECT_EQ(complex_t(0.99995, 2e-8), cylinder.getRefractiveIndex());
    EXPECT_EQ(5.0, parameterOf(cylinder, "/Particle/FormFactorCylinder/height"));
    EXPECT_EQ(5.0, parameterOf(cylinder, "/Particle/FormFactorCylinder/radius"));

    std::unique_ptr<MultiLayer> p_ex14 =
        build(&StandardSamples::IsGISAXS14_LayeredSpheresOnGradedInterface);
    const Particle& sphere = *decorationOf(*p_ex14).getParticle(0);
    EXPECT_EQ(complex_t(0.99994, 2e-8), sphere.getRefractiveIndex());
    EXPECT_EQ(5.0, parameterOf(sphere, "/Particle/FormFactorSphere/radius"));
    // Twice the radius of 5, so this is a full sphere; the sample FormFactor_Sphere has height 5
    // for the same radius and thus a half one.
    EXPECT_EQ(10.0, parameterOf(sphere, "/Particle/FormFactorSphere/height"));
}

TEST(StandardSamplesTest, TwoDimensionalParaCrystals)
{
    struct Case {
        Builder builder;
        // A negative alpha tells the loop to skip the check of the lattice angle. The two last
        // values are the coherence lengths along x and y, the same for both distributions of a
        // sample.
        double length, alpha, pdf_length_1, pdf_length_2;
    };
    for (const Case& c :
         {Case{&StandardSamples::IsGISAXS4_2DDL, 20.0, -1.0, 1.0, 1.0},
          Case{&StandardSamples::IsGISAXS8_2DDL_lattice, 10.0, M_PI / 2.0, 0.5, 2.0},
          Case{&StandardSamples::IsGISAXS8_2DDL_lattice2, 10.0, M_PI / 2.0, 0.5, 0.5}}) {
        std::unique_ptr<MultiLayer> p_sample = build(c.builder);
        const auto* p_para = dynamic_cast<const InterferenceFunction2DParaCrystal*>(
            decorationOf(*p_sample).getInterferenceFunction(0));
        ASSERT_NE(nullptr, p_para);
        // Both lengths are compared with one number, since the cells of these three samples have
        // equal sides.
        EXPECT_EQ(c.length, p_para->getLength1());
        EXPECT_EQ(c.length, p_para->getLength2());
        if (c.alpha > 0) { // the hexagonal angle is the library's
            EXPECT_EQ(c.alpha, p_para->getAlphaLattice());
        }
        EXPECT_EQ(0.0, p_para->getXi());
        EXPECT_EQ(0.0, p_para->getDampingLength());
        EXPECT_EQ(20000.0, p_para->m_domain_size_1);
        EXPECT_EQ(20000.0, p_para->m_domain_size_2);
        for (size_t i = 0; i < 2; ++i) {
            // The accessor returns the general type; the cast proves the Cauchy shape and gives
            // access to the two coherence lengths. Both distributions are checked, so one left
            // unset fails here.
            const auto* p_pdf =
                dynamic_cast<const FTDistribution2DCauchy*>(p_para->getProbabilityDistribution(i));
            ASSERT_NE(nullptr, p_pdf) << "distribution " << i;
            EXPECT_EQ(c.pdf_length_1, p_pdf->getCoherenceLengthX());
            EXPECT_EQ(c.pdf_length_2, p_pdf->getCoherenceLengthY());
            EXPECT_EQ(0.0, p_pdf->getGamma());
        }
    }
}

TEST(StandardSamplesTest, SquareLatticesOfCylinders)
{
    struct Case {
        Builder builder;
        // The turn of the lattice, which the loop also expects as the angle gamma of the peak
        // shape: a turned lattice turns its peaks along.
        double xi;
        std::vector<kvector_t> positions;
    };
    // 30 degrees in radians, written with enough digits to be the very double that the exact
    // comparisons need.
    const double deg30 = 0.5235987755982988;
    // The centred sample gets its second cylinder at (5, 5, 0), the middle of the 10 by 10 cell,
    // as a second entry of the decoration and not as another lattice.
    for (const Case& c :
         {Case{&StandardSamples::IsGISAXS6_lattice, 0.0, {kvector_t(0, 0, 0)}},
          Case{&StandardSamples::IsGISAXS6_centered, 0.0, {kvector_t(0, 0, 0), kvector_t(5, 5, 0)}},
          Case{&StandardSamples::IsGISAXS6_rotated, deg30, {kvector_t(0, 0, 0)}}}) {
        std::unique_ptr<MultiLayer> p_sample = build(c.builder);
        const ParticleDecoration& decoration = decorationOf(*p_sample);
        const auto* p_lattice =
            dynamic_cast<const InterferenceFunction2DLattice*>(decoration.getInterferenceFunction(0));
        ASSERT_NE(nullptr, p_lattice);
        const Lattice2DIFParameters params = p_lattice->getLatticeParameters();
        EXPECT_EQ(10.0, params.m_length_1);
        EXPECT_EQ(10.0, params.m_length_2);
        EXPECT_EQ(1.5707963267948966, params.m_angle);
        EXPECT_EQ(c.xi, params.m_xi);
        EXPECT_EQ(20000.0, params.m_domain_size_1);
        EXPECT_EQ(20000.0, params.m_domain_size_2);
        // The same two lengths must turn up in the lattice parameters and, below, in the
        // distribution, so a change to one place only is caught.
        EXPECT_EQ(47.7464829275686, params.m_corr_length_1);
        EXPECT_EQ(15.915494309189533, params.m_corr_length_2);
        const auto* p_pdf =
            dynamic_cast<const FTDistribution2DCauchy*>(p_lattice->getProbabilityDistribution());
        ASSERT_NE(nullptr, p_pdf);
        EXPECT_EQ(47.7464829275686, p_pdf->getCoherenceLengthX());
        EXPECT_EQ(15.915494309189533, p_pdf->getCoherenceLengthY());
        EXPECT_EQ(c.xi, p_pdf->getGamma());

        // Fatal, because the loop reads one decoration entry for each expected position.
        ASSERT_EQ(c.positions.size(), decoration.getNumberOfParticles());
        for (size_t i = 0; i < c.positions.size(); ++i) {
            // Only this derived entry type has a position. A cylinder at the origin must be of
            // this type too, although a plain entry would leave it in the same place.
            const auto* p_info =
                dynamic_cast<const PositionParticleInfo*>(decoration.getParticleInfo(i));
            ASSERT_NE(nullptr, p_info);
            EXPECT_EQ(c.positions[i].x, p_info->getPosition().x);
            EXPECT_EQ(c.positions[i].y, p_info->getPosition().y);
            EXPECT_EQ(c.positions[i].z, p_info->getPosition().z);
            EXPECT_EQ(1.0, p_info->getAbundance());
            EXPECT_EQ(nullptr, p_info->getTransform3D());
            const Particle& cylinder = *p_info->getParticle();
            EXPECT_EQ(n_particle_standard, cylinder.getRefractiveIndex());
            EXPECT_EQ(5.0, parameterOf(cylinder, "/Particle/FormFactorCylinder/radius"));
            EXPECT_EQ(5.0, parameterOf(cylinder, "/Particle/FormFactorCylinder/height"));
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Turned particles
// ------------------------------------------------------------------------------------------------

void expectRotationAboutZ(const Geometry::Transform3D* p_transform, double angle)
{
    // A fatal check leaves just this helper, not the test that called it; it is here to keep the
    // lines below from using a null pointer.
    ASSERT_NE(nullptr, p_transform);
    // The reference rotation is made from the same angle, so the matrix elements can be compared
    // exactly. The last four checks demand an unchanged z axis and no shift, since the position is
    // stored in the entry and not in the transform.
    const Geometry::RotateZ3D expected(angle);
    EXPECT_EQ(expected.xx(), p_transform->xx());
    EXPECT_EQ(expected.xy(), p_transform->xy());
    EXPECT_EQ(expected.yx(), p_transform->yx());
    EXPECT_EQ(expected.yy(), p_transform->yy());
    EXPECT_EQ(1.0, p_transform->zz());
    EXPECT_EQ(0.0, p_transform->dx());
    EXPECT_EQ(0.0, p_transform->dy());
    EXPECT_EQ(0.0, p_transform->dz());
}

TEST(StandardSamplesTest, MorphologySampleHoldsTenTurnedBoxesAtFivePositions)
{
    // Ten degrees more per entry, in radians: entry k of the array is k * 10 degrees, from 0 to
    // 90.
    const double angles[10] = {0.0,
                               0.17453292519943295,
                               0.3490658503988659,
                               0.5235987755982988,
                               0.6981317007977318,
                               0.8726646259971648,
                               1.0471975511965976,
                               1.2217304763960306,
                               1.3962634015954636,
                               1.5707963267948966};
    // The five places are used twice, as the remainder k % 5 picks the place.
    const double positions[5][2] = {{0, 0}, {5, 5}, {-5, -5}, {5, -5}, {-5, 5}};

    std::unique_ptr<MultiLayer> p_sample = build(&StandardSamples::IsGISAXS7_morphology);
    const ParticleDecoration& decoration = decorationOf(*p_sample);
    ASSERT_EQ(10u, decoration.getNumberOfParticles());
    for (size_t k = 0; k < 10; ++k) {
        // Numbers the entries from 1, so the trace "entry 8" belongs to k = 7: a turn of 70
        // degrees, position (-5, -5) and a box of width 3.
        SCOPED_TRACE("entry " + std::to_string(k + 1));
        const auto* p_info = dynamic_cast<const PositionParticleInfo*>(decoration.getParticleInfo(k));
        ASSERT_NE(nullptr, p_info);
        if (k == 0)
            EXPECT_EQ(nullptr, p_info->getTransform3D());
        else
            expectRotationAboutZ(p_info->getTransform3D(), angles[k]);
        EXPECT_EQ(positions[k % 5][0], p_info->getPosition().x);
        EXPECT_EQ(positions[k % 5][1], p_info->getPosition().y);
        EXPECT_EQ(0.0, p_info->getPosition().z);
        // Each of the five places holds two boxes, whose halves add up to one.
        EXPECT_EQ(0.5, p_info->getAbundance());
        const Particle& box = *p_info->getParticle();
        EXPECT_EQ(n_particle_standard, box.getRefractiveIndex());
        EXPECT_EQ(1.0, parameterOf(box, "/Particle/FormFactorBox/length"));
        EXPECT_EQ(double(k % 5 + 1), parameterOf(box, "/Particle/FormFactorBox/width"));
        EXPECT_EQ(1.0, parameterOf(box, "/Particle/FormFactorBox/height"));
    }
}

TEST(StandardSamplesTest, PyramidSamplesDifferOnlyInTheTurnOfThePyramid)
{
    std::unique_ptr<MultiLayer> p_plain = build(&StandardSamples::IsGISAXS9_Pyramid);
    std::unique_ptr<MultiLayer> p_turned = build(&StandardSamples::IsGISAXS9_RotatedPyramid);
    EXPECT_EQ(nullptr, decorationOf(*p_plain).getParticleInfo(0)->getTransform3D());
    // 45 degrees in radians; the plain sample has no transform at all instead of a turn by 0.
    expectRotationAboutZ(decorationOf(*p_turned).getParticleInfo(0)->getTransform3D(),
                         0.7853981633974483);

    // The rest of the test removes the transform from both descriptions and compares what is left,
    // which covers layers, materials, sizes and parameters at once.
    std::string plain = describe(*p_plain);
    std::string turned = describe(*p_turned);
    const size_t cut_plain = plain.find(" no transform");
    const size_t cut_turned = turned.find(" transform (");
    ASSERT_NE(std::string::npos, cut_plain);
    ASSERT_NE(std::string::npos, cut_turned);
    // Erases from the marker up to the line break but keeps the break, so the remaining lines
    // still match one to one.
    plain.erase(cut_plain, plain.find('\n', cut_plain) - cut_plain);
    turned.erase(cut_turned, turned.find('\n', cut_turned) - cut_turned);
    EXPECT_EQ(plain, turned);
}

// ------------------------------------------------------------------------------------------------
// Single shapes and core-shell particles
// ------------------------------------------------------------------------------------------------

TEST(StandardSamplesTest, SingleShapesGetTheirSizesAndIndices)
{
    struct Case {
        Builder builder;
        complex_t n_particle;
        // The paths leave out the leading "/Particle/", which the loop adds. Parameters that
        // aren't listed are not checked.
        std::vector<std::pair<std::string, double>> parameters;
    };
    // 54.73 degrees in radians, the slope shared by the cone, the ellipsoid entry and the
    // pyramids.
    const double deg5473 = 0.9552186996164965;
    // Most shapes use the common particle index; the hemispheroid and the prism have their own, so
    // copying a row must not lose that column.
    const std::vector<Case> cases = {
        {&StandardSamples::FormFactor_Box, n_particle_standard,
         {{"FormFactorBox/length", 5.0}, {"FormFactorBox/width", 5.0}, {"FormFactorBox/height", 5.0}}},
        {&StandardSamples::FormFactor_Cone, n_particle_standard,
         {{"FormFactorCone/radius", 5.0}, {"FormFactorCone/height", 5.0}, {"FormFactorCone/alpha", deg5473}}},
        {&StandardSamples::FormFactor_Sphere, n_particle_standard,
         {{"FormFactorSphere/radius", 5.0}, {"FormFactorSphere/height", 5.0}}},
        {&StandardSamples::FormFactor_Ellipsoid, n_particle_standard,
         {{"FormFactorEllipsoid/radius", 5.0}, {"FormFactorEllipsoid/width", 5.0},
          {"FormFactorEllipsoid/height", 5.0}, {"FormFactorEllipsoid/alpha", deg5473}}},
        {&StandardSamples::FormFactor_FullSpheroid, n_particle_standard,
         {{"FormFactorFullSpheroid/radius", 5.0}, {"FormFactorFullSpheroid/height", 7.0}}},
        {&StandardSamples::FormFactor_HemiSpheroid, complex_t(0.99994, 2e-8),
         {{"FormFactorHemiSpheroid/radius", 5.0}, {"FormFactorHemiSpheroid/width", 4.0},
          {"FormFactorHemiSpheroid/height", 2.0}}},
        {&StandardSamples::FormFactor_Pyramid, n_particle_standard,
         {{"FormFactorPyramid/height", 5.0}, {"FormFactorPyramid/half_side", 5.0},
          {"FormFactorPyramid/alpha", deg5473}}},
        {&StandardSamples::IsGISAXS9_Pyramid, n_particle_standard,
         {{"FormFactorPyramid/height", 5.0}, {"FormFactorPyramid/half_side", 5.0},
          {"FormFactorPyramid/alpha", deg5473}}},
        {&StandardSamples::FormFactor_FullSphere, n_particle_standard, {{"FormFactorFullSphere/radius", 5.0}}},
        {&StandardSamples::FormFactor_Prism3, complex_t(0.9992, 2e-8),
         {{"FormFactorPrism3/height", 5.0}, {"FormFactorPrism3/half_side", 5.0}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<MultiLayer> p_sample = build(c.builder);
        const ParticleDecoration& decoration = decorationOf(*p_sample);
        ASSERT_EQ(1u, decoration.getNumberOfParticles());
        const ParticleInfo& info = *decoration.getParticleInfo(0);
        EXPECT_EQ(0.0, info.getDepth());
        EXPECT_EQ(1.0, info.getAbundance());
        const Particle& particle = *info.getParticle();
        // The index has no name of its own in a failure, so the first parameter path is printed to
        // tell which shape it was.
        EXPECT_EQ(c.n_particle, particle.getRefractiveIndex()) << c.parameters.front().first;
        for (const auto& parameter : c.parameters)
            EXPECT_EQ(parameter.second, parameterOf(particle, "/Particle/" + parameter.first))
                << parameter.first;
    }
}

TEST(StandardSamplesTest, CoreShellSamples)
{
    // The core-shell island of example 11 is the parallelepiped sample of the form-factor set.
    std::unique_ptr<MultiLayer> p_ex11 = build(&StandardSamples::IsGISAXS11_CoreShellParticles);
    // Two separate builds through two builders; equal descriptions mean that the nested shell and
    // core agree as well.
    std::unique_ptr<MultiLayer> p_parallelepiped = build(&StandardSamples::FormFactor_Parallelpiped);
    EXPECT_EQ(describe(*p_ex11), describe(*p_parallelepiped));

    struct Case {
        Builder builder;
        // The names of two size parameters. They are given by name because the test reads them
        // from the tree of the bare form factor.
        std::string shape, first, second;
    };
    for (const Case& c : {Case{&StandardSamples::FormFactor_Parallelpiped, "FormFactorParallelepiped",
                               "height", "radius"},
                          Case{&StandardSamples::FormFactor_Cylinder, "FormFactorCylinder", "height",
                               "radius"}}) {
        std::unique_ptr<MultiLayer> p_sample = build(c.builder);
        const ParticleDecoration& decoration = decorationOf(*p_sample);
        ASSERT_EQ(1u, decoration.getNumberOfParticles());
        EXPECT_EQ(0.0, decoration.getParticleInfo(0)->getDepth());
        EXPECT_EQ(1.0, decoration.getParticleInfo(0)->getAbundance());
        // The entry's particle is itself the core-shell object; shell and core are then taken out
        // of it.
        const auto* p_core_shell = dynamic_cast<const ParticleCoreShell*>(decoration.getParticle(0));
        ASSERT_NE(nullptr, p_core_shell);
        // The core's offset from the shell is zero, so nothing may shift the two parts against
        // each other.
        const kvector_t core_position = p_core_shell->getRelativeCorePosition();
        EXPECT_EQ(0.0, core_position.x);
        EXPECT_EQ(0.0, core_position.y);
        EXPECT_EQ(0.0, core_position.z);

        const Particle& shell = *p_core_shell->getShellParticle();
        const Particle& core = *p_core_shell->getCoreParticle();
        EXPECT_EQ(complex_t(0.9999, 2e-8), shell.getRefractiveIndex());
        EXPECT_EQ(complex_t(0.99994, 2e-8), core.getRefractiveIndex());
        // This tree starts at the form factor and not at the particle, so its paths begin with the
        // shape's name: "/FormFactorCylinder/height" without "/Particle".
        const std::unique_ptr<ParameterPool> p_shell_tree(shell.getSimpleFormFactor()->createParameterTree());
        const std::unique_ptr<ParameterPool> p_core_tree(core.getSimpleFormFactor()->createParameterTree());
        EXPECT_EQ(c.shape, shell.getSimpleFormFactor()->getName());
        EXPECT_EQ(c.shape, core.getSimpleFormFactor()->getName());
        EXPECT_EQ(8.0, p_shell_tree->getParameter("/" + c.shape + "/" + c.first).getValue());
        EXPECT_EQ(8.0, p_shell_tree->getParameter("/" + c.shape + "/" + c.second).getValue());
        // The core is 7 high with radius 6 inside a shell of 8 and 8. The unequal core sizes would
        // reveal a swapped height and radius, which the shell alone can't.
        EXPECT_EQ(7.0, p_core_tree->getParameter("/" + c.shape + "/" + c.first).getValue());
        EXPECT_EQ(6.0, p_core_tree->getParameter("/" + c.shape + "/" + c.second).getValue());
    }
}

// ------------------------------------------------------------------------------------------------
// Meso-crystals
// ------------------------------------------------------------------------------------------------

namespace {

//! The crystal inside a meso-crystal: trigonal lattice (a, c = 2.3 a), three spheres of radius
//! a / 2 per cell; the spheres' index within the tolerance (0: exact).
void expectThreeSphereCrystal(const MesoCrystal& meso, double a, const complex_t& n_sphere,
                              double index_tolerance)
{
    // The cast result is checked with a fatal assertion, since the whole helper reads through it.
    // On failure the calling test goes on with its next line.
    const auto* p_crystal = dynamic_cast<const Crystal*>(meso.getClusteredParticles());
    ASSERT_NE(nullptr, p_crystal);
    const Lattice& lattice = p_crystal->getLatticeRef();
    const kvector_t a1 = lattice.getBasisVectorA();
    const kvector_t a2 = lattice.getBasisVectorB();
    const kvector_t a3 = lattice.getBasisVectorC();
    // The lengths of the first two vectors come out of a square root over rounded components and
    // get a tolerance; the third is compared exactly.
    EXPECT_NEAR(a, a1.mag(), 1e-12);
    EXPECT_NEAR(a, a2.mag(), 1e-12);
    EXPECT_EQ(2.3 * a, a3.mag()); // c = 2.3 a

    const LatticeBasis* p_basis = p_crystal->getLatticeBasis();
    // The three spheres are one basis particle at three positions, not three particles.
    ASSERT_EQ(1u, p_basis->getNbrParticles());
    const std::vector<kvector_t>& positions = p_basis->getParticlePositions(0);
    ASSERT_EQ(3u, positions.size());
    // The positions are built from the lattice's own vectors, so the check holds for any
    // orientation of the cell. In fractions of the three vectors they are (0, 0, 0), (2/3, 1/3,
    // 1/3) and (1/3, 2/3, 2/3).
    const kvector_t expected[3] = {kvector_t(0, 0, 0), (2.0 * a1 + a2 + a3) * (1.0 / 3.0),
                                   (a1 + 2.0 * a2 + 2.0 * a3) * (1.0 / 3.0)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(expected[i].x, positions[i].x, 1e-12) << "basis position " << i;
        EXPECT_NEAR(expected[i].y, positions[i].y, 1e-12) << "basis position " << i;
        EXPECT_NEAR(expected[i].z, positions[i].z, 1e-12) << "basis position " << i;
    }

    const Particle& sphere = *p_basis->getParticle(0);
    EXPECT_EQ("FormFactorFullSphere", sphere.getSimpleFormFactor()->getName());
    // Half the lattice constant: 6.1 for a = 12.2 and 5.4 for a = 10.8.
    EXPECT_EQ(a / 2.0, sphere.getSimpleFormFactor()->getRadius());
    // With tolerance 0 the difference must be exactly 0, so the same two lines serve literal
    // indices and computed ones.
    EXPECT_NEAR(n_sphere.real(), sphere.getRefractiveIndex().real(), index_tolerance);
    EXPECT_NEAR(n_sphere.imag(), sphere.getRefractiveIndex().imag(), index_tolerance);
}

} // namespace

TEST(StandardSamplesTest, MesoCrystal1HoldsACylinderAndAPyramidMesoCrystalSideBySide)
{
    std::unique_ptr<MultiLayer> p_sample = build(&StandardSamples::MesoCrystal1);
    const ParticleDecoration& decoration = decorationOf(*p_sample);
    ASSERT_EQ(2u, decoration.getNumberOfParticles());
    // The order matters: entry 0 is the cylinder and entry 1 the pyramid, and the checks after the
    // loop rely on it.
    const char* outer[2] = {"FormFactorCylinder", "FormFactorPyramid"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(outer[i]);
        EXPECT_EQ(0.0, decoration.getParticleInfo(i)->getDepth());
        EXPECT_EQ(0.5, decoration.getParticleInfo(i)->getAbundance());
        const auto* p_meso = dynamic_cast<const MesoCrystal*>(decoration.getParticle(i));
        ASSERT_NE(nullptr, p_meso);
        // The form factor of a meso-crystal is its outer shape; the spheres inside are reached
        // through the crystal.
        const IFormFactor& shape = *p_meso->getSimpleFormFactor();
        EXPECT_EQ(outer[i], shape.getName());
        const std::unique_ptr<ParameterPool> p_tree(shape.createParameterTree());
        EXPECT_EQ(200.0, p_tree->getParameter("/" + std::string(outer[i]) + "/height").getValue());
        // The index is a literal in this sample, hence the tolerance 0. Both outer shapes must
        // hold the same crystal.
        expectThreeSphereCrystal(*p_meso, 12.2, complex_t(0.999985, 1.3e-6), 0.0);
    }
    // The loop has ended the test already if either entry isn't a meso-crystal, so this cast can't
    // give null here.
    const auto* p_pyramid = dynamic_cast<const MesoCrystal*>(decoration.getParticle(1));
    const std::unique_ptr<ParameterPool> p_tree(p_pyramid->getSimpleFormFactor()->createParameterTree());
    EXPECT_EQ(300.0, p_tree->getParameter("/FormFactorPyramid/half_side").getValue());
    // 84 degrees in radians, a much steeper side than that of the single pyramids.
    EXPECT_EQ(1.4660765716752369, p_tree->getParameter("/FormFactorPyramid/alpha").getValue());
    EXPECT_EQ(300.0, decoration.getParticle(0)->getSimpleFormFactor()->getRadius());
    const auto* p_crystal = dynamic_cast<const Crystal*>(
        dynamic_cast<const MesoCrystal*>(decoration.getParticle(0))->getClusteredParticles());
    // 2.3 * 12.2 is 28.06; the literal is the neighbouring double that the computed length really
    // has, and the comparison is exact.
    EXPECT_EQ(28.059999999999995, p_crystal->getLatticeRef().getBasisVectorC().mag());
}

TEST(StandardSamplesTest, MesoCrystal2EmbedsOneMesoCrystalInTheAverageLayer)
{
    std::unique_ptr<MultiLayer> p_sample = build(&StandardSamples::MesoCrystal2);
    ASSERT_EQ(3u, p_sample->getNumberOfLayers());
    EXPECT_EQ(nullptr, p_sample->getLayer(0)->getDecoration());
    EXPECT_EQ(nullptr, p_sample->getLayer(2)->getDecoration());
    // The average index is computed by the builder, so it is compared to the digits known, with
    // half of the last digit as tolerance.
    const complex_t n_avg = p_sample->getLayer(1)->getRefractiveIndex();
    EXPECT_NEAR(0.9999969442, n_avg.real(), 5e-11);
    EXPECT_NEAR(2.70092e-7, n_avg.imag(), 5e-13);

    const ParticleDecoration& decoration = decorationOf(*p_sample);
    // A computed density compared to the last digit: reordering the builder's arithmetic could
    // already change it.
    EXPECT_EQ(8.841941282883075e-07, decoration.getTotalParticleSurfaceDensity());
    ASSERT_EQ(1u, decoration.getNumberOfParticles());
    // The depth equals both the 200 of the average layer's thickness and the 200 of the cylinder's
    // height, so a change to one of them calls for a look at the others.
    EXPECT_EQ(200.0, decoration.getParticleInfo(0)->getDepth());
    EXPECT_EQ(1.0, decoration.getParticleInfo(0)->getAbundance());
    const auto* p_meso = dynamic_cast<const MesoCrystal*>(decoration.getParticle(0));
    ASSERT_NE(nullptr, p_meso);
    EXPECT_EQ("FormFactorCylinder", p_meso->getSimpleFormFactor()->getName());
    EXPECT_EQ(300.0, p_meso->getSimpleFormFactor()->getRadius());
    EXPECT_EQ(200.0, p_meso->getSimpleFormFactor()->getHeight());
    // The spheres' index, adapted to the average layer, to the digits known.
    expectThreeSphereCrystal(*p_meso, 10.8, complex_t(0.9999814441, 1.6401e-6), 5e-11);
}
