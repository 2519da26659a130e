// Multilayers: the stack, deep copies, interfaces, depths and the parameter tree that the roughness
// and Fresnel checks address with "/*/*/*/sigma".
#include "MaterialManager.h"
#include "MultiLayer.h"

#include "Core/Tools/TestAllocation.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
//! The stack of the off-specular test case: ambience, ten pairs of 5 nm and 10 nm layers and a
//! substrate, 21 rough interfaces.
std::unique_ptr<MultiLayer> createOffspecStack()
{
    MaterialManager& manager = MaterialManager::instance();
    const IMaterial* ambience = manager.addHomogeneousMaterial("ambience", 1.0, 0.0);
    const IMaterial* part_a = manager.addHomogeneousMaterial("PartA", 0.999995, 0.0);
    const IMaterial* part_b = manager.addHomogeneousMaterial("PartB", 0.99999, 0.0);
    const IMaterial* substrate = manager.addHomogeneousMaterial("substrate", 0.999985, 0.0);
    LayerRoughness roughness;
    roughness.m_sigma = 1.0;
    roughness.m_hurstParameter = 0.3;
    roughness.m_latteralCorrLength = 500;
    // One layer object is reused for the whole stack. This relies on the stack copying what it is
    // given, since the material and thickness change after each call.
    Layer layer;
    std::unique_ptr<MultiLayer> stack(new MultiLayer());
    // A thickness of 0 keeps the ambience from shifting the depths: its bottom is at z = 0.
    layer.setMaterial(ambience, 0);
    stack->addLayer(layer);
    // Each pass adds two layers, so PartA gets the odd indices 1 to 19 and PartB the even ones 2
    // to 20. With ambience and substrate that makes 22 layers.
    for (int i = 0; i < 10; ++i) {
        layer.setMaterial(part_a, 5);
        stack->addLayerWithTopRoughness(layer, roughness);
        layer.setMaterial(part_b, 10);
        stack->addLayerWithTopRoughness(layer, roughness);
    }
    layer.setMaterial(substrate, 0);
    stack->addLayerWithTopRoughness(layer, roughness);
    return stack;
}
} // namespace

TEST(MultiLayerTest, StackInterfacesAndDepths)
{
    std::unique_ptr<MultiLayer> stack = createOffspecStack();
    // These are assertions because the indexed calls below depend on the counts.
    ASSERT_EQ(stack->getNumberOfLayers(), 22u);
    ASSERT_EQ(stack->getNumberOfInterfaces(), 21u);
    EXPECT_EQ(stack->getLayer(1)->getMaterial()->getName(), "PartA");
    EXPECT_EQ(stack->getLayer(21)->getMaterial()->getName(), "substrate");
    EXPECT_EQ(stack->getLayerBottomZ(0), 0.0);
    EXPECT_EQ(stack->getLayerBottomZ(1), -5.0);
    // Ten pairs of 5 + 10 give 150. The substrate has thickness 0, so its bottom equals its top.
    // Sums of small whole numbers are exact in double, which allows plain equality.
    EXPECT_EQ(stack->getLayerBottomZ(21), -150.0);
    // The outermost layers have an interface on one side only; the missing one is reported as
    // null, not by an exception.
    EXPECT_EQ(stack->getLayerTopInterface(0), nullptr);
    EXPECT_EQ(stack->getLayerBottomInterface(21), nullptr);
    // Interface i joins layers i and i + 1. Comparing pointers shows that it refers to the layers
    // in the stack and not to copies of them.
    EXPECT_EQ(stack->getLayerBottomInterface(3)->getLayerTop(), stack->getLayer(3));
    EXPECT_EQ(stack->getLayerBottomInterface(3)->getLayerBottom(), stack->getLayer(4));
    try {
        // Valid indices are 0 to 21, so 22 is the first one outside.
        stack->getLayer(22);
        FAIL() << "no exception";
    } catch (const Exceptions::OutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "Layer index is out of bounds");
    }
}

TEST(MultiLayerTest, SigmaPatternReachesEveryInterfaceOfItsOwnCopy)
{
    std::unique_ptr<MultiLayer> stack = createOffspecStack();
    std::unique_ptr<MultiLayer> copy(stack->clone());
    // The tree is built from the copy, so writing through it must reach the copy's interfaces and
    // leave the first stack alone.
    std::unique_ptr<ParameterPool> tree(copy->createParameterTree());
    EXPECT_EQ(tree->getMatchedParameters("/*/*/*/sigma").size(), 21u);
    // The return value counts the parameters written, which must be one for each interface.
    EXPECT_EQ(tree->setMatchedParametersValue("/*/*/*/sigma", 12.0), 21);
    for (size_t i = 0; i < copy->getNumberOfInterfaces(); ++i) {
        EXPECT_EQ(copy->getLayerInterface(i)->getSigma(), 12.0) << "interface " << i;
        EXPECT_EQ(stack->getLayerInterface(i)->getSigma(), 1.0) << "the original must not change";
    }
    // The copy's interfaces join the copy's own layers.
    EXPECT_EQ(copy->getLayerInterface(0)->getLayerTop(), copy->getLayer(0));
    EXPECT_TRUE(tree->hasParameter("/MultiLayer/Layer5/thickness"));
    EXPECT_TRUE(tree->hasParameter("/MultiLayer/crossCorrLength"));
}

TEST(MultiLayerTest, ThicknessThroughTreeMovesDepths)
{
    std::unique_ptr<MultiLayer> stack = createOffspecStack();
    std::unique_ptr<ParameterPool> tree(stack->createParameterTree());
    // Writing through the tree changes the layer itself, and the depth read next must already use
    // the new value.
    tree->setParameterValue("/MultiLayer/Layer1/thickness", 7.0);
    EXPECT_EQ(stack->getLayerBottomZ(1), -7.0);
    // Replaces the 7 set above: layer 1 now adds 0.01 and layer 2 adds 10. Since 0.01 has no exact
    // binary form, the comparison allows for rounding.
    stack->setLayerThickness(1, 0.01);
    EXPECT_DOUBLE_EQ(stack->getLayerBottomZ(2), -10.01);
}

TEST(MultiLayerTest, BadValuesAreRefusedWithTheirValue)
{
    Layer layer;
    try {
        layer.setThickness(-1);
        FAIL() << "no exception";
    } catch (const Exceptions::LogicErrorException& e) {
        // The refused number must appear in the message, so that a user can tell which input was
        // wrong.
        EXPECT_NE(std::string(e.what()).find("-1"), std::string::npos) << e.what();
    }
    // The arguments are sigma, Hurst parameter and lateral correlation length. Each line spoils
    // one of them: a negative sigma, then a zero for each of the others.
    EXPECT_THROW(LayerRoughness(-0.5, 0.3, 500), Exceptions::LogicErrorException);
    EXPECT_THROW(LayerRoughness(1, 0, 500), Exceptions::LogicErrorException);
    EXPECT_THROW(LayerRoughness(1, 0.3, 0), Exceptions::LogicErrorException);

    MultiLayer stack;
    LayerRoughness rough(1, 0.3, 500);
    // An empty stack has no layer above the new one, so there is no interface that could carry the
    // roughness.
    EXPECT_THROW(stack.addLayerWithTopRoughness(layer, rough), Exceptions::LogicErrorException);
    stack.addLayer(layer);
    rough.m_sigma = -2; // written directly, checked when used
    EXPECT_THROW(stack.addLayerWithTopRoughness(layer, rough), Exceptions::LogicErrorException);
    // The refused call must not leave its layer behind; only the one from addLayer counts.
    EXPECT_EQ(stack.getNumberOfLayers(), 1u);

    try {
        layer.setMaterial(nullptr);
        FAIL() << "no exception";
    } catch (const Exceptions::NullPointerException& e) {
        EXPECT_STREQ(e.what(), "The material doesn't exist");
    }
}

TEST(MaterialManagerTest, NewIndexUnderKnownNameKeepsOldMaterialAlive)
{
    MaterialManager& manager = MaterialManager::instance();
    const IMaterial* first = manager.addHomogeneousMaterial("TestSubstrate", 0.999994, 2e-8);
    // The same name and index, given once as two numbers and once as a complex value, must yield
    // the same object.
    const IMaterial* same = manager.addHomogeneousMaterial("TestSubstrate", complex_t(0.999994, 2e-8));
    EXPECT_EQ(first, same);
    // A changed index creates a new material instead of altering the old one, because holders of
    // the first pointer still read from it. Lookup by name then returns the newer one.
    const IMaterial* second = manager.addHomogeneousMaterial("TestSubstrate", 0.999993, 2e-8);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager.getMaterial("TestSubstrate"), second);
    // The first is still valid and keeps its index.
    EXPECT_EQ(first->getRefractiveIndex(), complex_t(0.999994, 2e-8));
    EXPECT_EQ(first->getName(), "TestSubstrate");
    // NaN is refused on entry, before it can spread into later calculations.
    EXPECT_THROW(manager.addHomogeneousMaterial("Bad", std::nan(""), 0), Exceptions::LogicErrorException);
}

// Repeats each way of adding a layer with the failure moved one allocation further each time,
// until the call succeeds. Every allocation inside the call thus gets its turn to fail.
TEST(MultiLayerTest, ALayerThatCannotBeAddedForWantOfMemoryLeavesTheStackInStep)
{
    const IMaterial* substrate = MaterialManager::instance().addHomogeneousMaterial("substrate", 0.999985, 0.0);
    const Layer layer(substrate, 5);
    const LayerRoughness roughness(1.0, 0.3, 500);
    // The callables are built here, outside the guarded scope, so that making them does not use up
    // any of the counted allocations.
    const struct {
        const char* how;
        std::function<void(MultiLayer&)> add;
    } adds[] = {
        {"addLayer", [&](MultiLayer& stack) { stack.addLayer(layer); }},
        {"addLayerWithTopRoughness", [&](MultiLayer& stack) { stack.addLayerWithTopRoughness(layer, roughness); }},
    };
    for (const auto& add : adds) {
        // Has no end condition of its own: the first successful add breaks out, and the assertion
        // stops a run that never succeeds.
        for (long n = 0;; ++n) {
            ASSERT_LT(n, 1000) << add.how << " never gets through";
            // A fresh stack for each attempt, so an earlier failure cannot influence the next. It
            // starts with one layer because an interface needs a neighbour.
            MultiLayer stack;
            stack.addLayer(layer);
            bool failed = false;
            try {
                // Lives only inside the try block, so allocation works normally again before the
                // handler and the checks run.
                TestAllocation::FailAfter no_memory(n);
                add.add(stack);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            // Holds after success (2 layers, 1 interface) and after a clean failure (1 layer,
            // none). A layer stored without its interface, or the reverse, breaks it.
            EXPECT_EQ(stack.getNumberOfInterfaces() + 1, stack.getNumberOfLayers())
                << add.how << " with allocation " << n << " failing";
            if (!failed)
                break;
        }
    }
}
