// Sample bases: builders, composite children, printing, and the copy numbers of siblings that
// share a name in a parameter tree.
#include "ICompositeSample.h"
#include "ISampleBuilder.h"
#include "LayerRoughness.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>

// The builder here is the base class itself, so the test fixes what a derived builder gets when it
// overrides nothing: a name, an empty pool and a refusal to build.
TEST(ISampleBuilderTest, NamedSampleBuilderWithEmptyPoolAndNoDefaultBuild)
{
    ISampleBuilder builder;
    EXPECT_EQ(builder.getName(), "SampleBuilder");
    EXPECT_TRUE(builder.getParameterPool()->empty());
    try {
        builder.buildSample();
        FAIL() << "no exception";
    } catch (const Exceptions::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "ISampleBuilder::buildSample() -> Not implemented");
    }
}

namespace {
//! A composite that refers to (but does not own) the children it is given.
class Holder : public ICompositeSample {
public:
    Holder() { setName("Holder"); }
    Holder* clone() const override { return new Holder(); }
};
} // namespace

TEST(ICompositeSampleTest, ChildrenAreReferencedNotOwnedAndNumberedBySharedName)
{
    LayerRoughness a(1, 0.3, 10), b(2, 0.3, 10), c(3, 0.3, 10);
    c.setName("Other");
    {
        // The holder lives in an inner block so that it dies before the three roughnesses on the
        // stack; a holder that deleted its children would show up there.
        Holder holder;
        holder.registerChild(&a);
        holder.registerChild(&b);
        holder.registerChild(&b); // once only
        holder.registerChild(&c);
        holder.registerChild(nullptr);
        // Five calls leave three children, because the repeated &b and the null pointer add
        // nothing.
        EXPECT_EQ(holder.size(), 3u);
        std::unique_ptr<ParameterPool> tree(holder.createParameterTree());
        // Two children share a name, so their paths get the suffixes 0 and 1 in the order of
        // registration; "Other" occurs once and stays without a number.
        EXPECT_EQ(tree->getParameter("/Holder/LayerRoughness0/sigma").getValue(), 1.0);
        EXPECT_EQ(tree->getParameter("/Holder/LayerRoughness1/sigma").getValue(), 2.0);
        EXPECT_EQ(tree->getParameter("/Holder/Other/sigma").getValue(), 3.0);
        // Three children with three parameters each make 9; the holder adds none of its own.
        EXPECT_EQ(tree->size(), 9u);

        std::ostringstream out;
        // print_structure() writes to std::cout, so its buffer is swapped for the string's. It
        // must be put back before out is destroyed, or std::cout would write through a dangling
        // pointer.
        std::streambuf* old = std::cout.rdbuf(out.rdbuf());
        holder.print_structure();
        std::cout.rdbuf(old);
        EXPECT_NE(out.str().find("Holder"), std::string::npos);
        // The four spaces before the name show a child indented one level below its holder.
        EXPECT_NE(out.str().find("    Other"), std::string::npos) << out.str();
    }
    // The holder is gone; the children are alive and usable.
    EXPECT_EQ(a.getSigma(), 1.0);
    EXPECT_EQ(c.getSigma(), 3.0);
}

TEST(ISampleTest, BaseCloneIsRefusedAndPrintFollowsTheFormat)
{
    struct Bare : public ISample {
        Bare() { setName("Bare"); }
    } bare;
    EXPECT_THROW(bare.clone(), Exceptions::NotImplementedException);
    EXPECT_EQ(bare.getCompositeSample(), nullptr);
    LayerRoughness roughness(1, 0.3, 500);
    std::ostringstream out, expected;
    // The qualified call bypasses virtual dispatch, so the base class's own print() runs even if
    // LayerRoughness overrides it.
    static_cast<const ISample&>(roughness).ISample::print(out);
    // The parameters are expected in alphabetical order, not in that of the constructor's
    // arguments, and the last one has no newline after it.
    expected << "LayerRoughness " << static_cast<const void*>(&roughness)
             << " corrlength : 500\nhurst : 0.3\nsigma : 1";
    EXPECT_EQ(out.str(), expected.str());
}
