// The standard sample catalogue: its keys, the builder behind each key, its error texts and the
// ownership of what it builds.
#include "SampleFactory.h"

#include "Exceptions.h"
#include "MultiLayer.h"
#include "StandardSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

typedef ISample* (*Builder)();

//! Reads the registry's bookkeeping, which the factory keeps to itself.
struct CatalogueProbe : SampleFactory {
    static const CallbackMap_t& creators(const SampleFactory& factory)
    {
        return factory.*(&CatalogueProbe::m_creators);
    }
    static const DescriptionMap_t& descriptions(const SampleFactory& factory)
    {
        return factory.*(&CatalogueProbe::m_item_descriptions);
    }
    static const std::vector<ISample*>& createdItems(const SampleFactory& factory)
    {
        return factory.*(&CatalogueProbe::m_created_items);
    }
    static bool ownsItems(const SampleFactory& factory)
    {
        return factory.*(&CatalogueProbe::m_owns_items);
    }
};

struct Entry {
    const char* key;
    Builder builder;
};

// The 38 registrations in the order the catalogue makes them.
const std::vector<Entry>& registrations()
{
    static const std::vector<Entry> entries = {
        {"AirOnSubstrate", &StandardSamples::AirOnSubstrate},
        {"SubstrateOnSubstrate", &StandardSamples::SubstrateOnSubstrate},
        {"SimpleMultilayer", &StandardSamples::SimpleMultilayer},
        {"MultilayerOffspecTestcase1a", &StandardSamples::MultilayerOffspecTestcase1a},
        {"MultilayerOffspecTestcase1b", &StandardSamples::MultilayerOffspecTestcase1b},
        {"MultilayerOffspecTestcase2a", &StandardSamples::MultilayerOffspecTestcase2a},
        {"MultilayerOffspecTestcase2b", &StandardSamples::MultilayerOffspecTestcase2b},
        {"IsGISAXS2_CylindersMixture", &StandardSamples::IsGISAXS2_CylindersMixture},
        {"IsGISAXS3_CylinderDWBA", &StandardSamples::IsGISAXS3_CylinderDWBA},
        {"IsGISAXS3_CylinderBA", &StandardSamples::IsGISAXS3_CylinderBA},
        {"IsGISAXS3_CylinderBASize", &StandardSamples::IsGISAXS3_CylinderBASize},
        {"IsGISAXS4_1DDL", &StandardSamples::IsGISAXS4_1DDL},
        {"IsGISAXS4_2DDL", &StandardSamples::IsGISAXS4_2DDL},
        {"IsGISAXS6_lattice", &StandardSamples::IsGISAXS6_lattice},
        {"IsGISAXS6_centered", &StandardSamples::IsGISAXS6_centered},
        {"IsGISAXS6_rotated", &StandardSamples::IsGISAXS6_rotated},
        {"IsGISAXS7_mor", &StandardSamples::IsGISAXS7_morphology},
        {"IsGISAXS8_2DDL_lattice", &StandardSamples::IsGISAXS8_2DDL_lattice},
        {"IsGISAXS8_2DDL_lattice2", &StandardSamples::IsGISAXS8_2DDL_lattice2},
        {"IsGISAXS9_Pyramid", &StandardSamples::IsGISAXS9_Pyramid},
        {"IsGISAXS9_RotatedPyramid", &StandardSamples::IsGISAXS9_RotatedPyramid},
        {"IsGISAXS10_CylindersParacrystal1D", &StandardSamples::IsGISAXS10_CylindersParacrystal1D},
        {"IsGISAXS11_CoreShellParticle", &StandardSamples::IsGISAXS11_CoreShellParticles},
        {"IsGISAXS14_LayeredSpheresOnGradedInterface",
         &StandardSamples::IsGISAXS14_LayeredSpheresOnGradedInterface},
        {"IsGISAXS15_SSCA", &StandardSamples::IsGISAXS15_SSCA},
        {"MesoCrystal1", &StandardSamples::MesoCrystal1},
        {"MesoCrystal2", &StandardSamples::MesoCrystal2},
        {"FormFactor_Box", &StandardSamples::FormFactor_Box},
        {"FormFactor_Cone", &StandardSamples::FormFactor_Cone},
        {"FormFactor_Sphere", &StandardSamples::FormFactor_Sphere},
        {"FormFactor_Ellipsoid", &StandardSamples::FormFactor_Ellipsoid},
        {"FormFactor_FullSpheroid", &StandardSamples::FormFactor_FullSpheroid},
        {"FormFactor_HemiSpheroid", &StandardSamples::FormFactor_HemiSpheroid},
        {"FormFactor_Parallelpiped", &StandardSamples::FormFactor_Parallelpiped},
        {"FormFactor_Cylinder", &StandardSamples::FormFactor_Cylinder},
        {"FormFactor_Pyramid", &StandardSamples::FormFactor_Pyramid},
        {"FormFactor_FullSphere", &StandardSamples::FormFactor_FullSphere},
        {"FormFactor_Prism3", &StandardSamples::FormFactor_Prism3},
    };
    return entries;
}

} // namespace

TEST(SampleFactoryTest, RegistersTheThirtyEightBuildersUnderTheirKeysInByteOrder)
{
    const SampleFactory& factory = SampleFactory::instance();
    const auto& creators = CatalogueProbe::creators(factory);
    ASSERT_EQ(38u, registrations().size());
    ASSERT_EQ(38u, creators.size());

    for (const Entry& entry : registrations()) {
        auto it = creators.find(entry.key);
        ASSERT_NE(creators.end(), it) << entry.key;
        EXPECT_EQ(entry.builder, it->second) << entry.key;
    }

    // A walk over the registry goes in the byte order of the keys: "FormFactor_Box" before
    // "FormFactor_Cone", every capital letter before every lower-case one.
    std::vector<std::string> expected;
    for (const Entry& entry : registrations())
        expected.push_back(entry.key);
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> walked;
    for (const auto& item : creators)
        walked.push_back(item.first);
    EXPECT_EQ(expected, walked);
    EXPECT_EQ("AirOnSubstrate", walked.front());
    EXPECT_EQ("SubstrateOnSubstrate", walked.back());

    EXPECT_TRUE(CatalogueProbe::descriptions(factory).empty());
    EXPECT_TRUE(CatalogueProbe::ownsItems(factory));
    EXPECT_EQ(&SampleFactory::instance(), &factory);
}

TEST(SampleFactoryTest, UnknownNamesThrowWithTheNameInTheMessage)
{
    // The two keys that differ from their builders' names are known only by their keys.
    for (const std::string name :
         {"IsGISAXS7_morphology", "IsGISAXS11_CoreShellParticles", "FormFactor_Parallelepiped",
          "formfactor_box", "FormFactor_Box ", ""}) {
        const size_t created_before = CatalogueProbe::createdItems(SampleFactory::instance()).size();
        try {
            SampleFactory::instance().createItem(name);
            ADD_FAILURE() << "no exception for '" << name << "'";
        } catch (const Exceptions::UnknownClassRegistrationException& ex) {
            EXPECT_EQ("IFactory::createItem() -> Panic. Unknown itemId '" + name + "'",
                      std::string(ex.what()));
        }
        EXPECT_EQ(created_before, CatalogueProbe::createdItems(SampleFactory::instance()).size());
    }
    EXPECT_NE(nullptr, dynamic_cast<MultiLayer*>(SampleFactory::instance().createItem("IsGISAXS7_mor")));
    EXPECT_NE(nullptr, dynamic_cast<MultiLayer*>(
                           SampleFactory::instance().createItem("IsGISAXS11_CoreShellParticle")));
}

TEST(SampleFactoryTest, EveryRequestBuildsANewSampleThatTheCatalogueKeeps)
{
    SampleFactory& factory = SampleFactory::instance();
    const size_t created_before = CatalogueProbe::createdItems(factory).size();

    ISample* p_first = factory.createItem("FormFactor_Box");
    ISample* p_second = factory.createItem("FormFactor_Box");
    ASSERT_NE(nullptr, p_first);
    ASSERT_NE(nullptr, p_second);
    EXPECT_NE(p_first, p_second);

    // Both are recorded once each, in the order of creation, and deleted by the catalogue at exit.
    const std::vector<ISample*>& created = CatalogueProbe::createdItems(factory);
    ASSERT_EQ(created_before + 2, created.size());
    EXPECT_EQ(p_first, created[created.size() - 2]);
    EXPECT_EQ(p_second, created.back());
}

// Every sample of the catalogue is built in a process of its own that then ends normally: the
// catalogue deletes them all at exit, after which the material manager goes (a sanitizer build
// sees any access to a deleted material or sample, and any sample left behind).
TEST(SampleFactoryDeathTest, DeletesEverySampleCleanlyAtExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            for (const Entry& entry : registrations())
                SampleFactory::instance().createItem(entry.key);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
