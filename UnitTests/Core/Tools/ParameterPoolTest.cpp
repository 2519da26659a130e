// Parameter pools: registration, wildcard matching, ratios, and the changed flag of parameterized
// objects.
#include "IParameterized.h"
#include "ParameterPool.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

// One row of the table below; matches is the result expected for text against pattern.
struct PatternCase {
    const char* text;
    const char* pattern;
    bool matches;
};

// GoogleTest finds this function through the type's namespace and uses it to name the failing case
// readably.
void PrintTo(const PatternCase& c, std::ostream* os)
{
    *os << "'" << c.text << "' ~ '" << c.pattern << "'";
}

class ParameterPoolPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ParameterPoolPatternTest, WildcardCrossesSlashes)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(ParameterPool::matchesPattern(c.text, c.pattern), c.matches)
        << "text '" << c.text << "' pattern '" << c.pattern << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ParameterPoolPatternTest,
    ::testing::Values(
        PatternCase{"/MultiLayer/LayerInterface3/LayerRoughness/sigma", "/*/*/*/sigma", true},
        PatternCase{"/MultiLayer/Layer1/thickness", "/*/*/*/sigma", false},
        PatternCase{"/MultiLayer/sigma", "/*/*/*/sigma", false},
        PatternCase{"/Simulation/SampleBuilder/m_cylinder_height", "*SampleBuilder/m_cylinder_height", true},
        PatternCase{"/FitSuite/ChiSquaredModule/OutputDataNormalizer/scale", "*Normalizer/scale", true},
        PatternCase{"/Particle/FormFactorCylinder/radius", "/Particle/FormFactorCylinder/radius", true},
        PatternCase{"/Particle/FormFactorCylinder/radius", "/Particle/FormFactorCylinder/radiu", false},
        PatternCase{"/a/height", "*height", true},
        PatternCase{"/a/height/x", "*height", false},
        PatternCase{"", "*", true},
        PatternCase{"abc", "", false},
        PatternCase{"aaab", "*a*b", true},
        PatternCase{"/x/par0", "*/par0", true}));

TEST(ParameterPoolTest, RegistersSetsAndRefusesBadEntries)
{
    // The pool keeps the addresses of these doubles, not their values, so setting a parameter
    // changes the variable, which must live as long as the pool is used.
    double a = 1, b = 2;
    ParameterPool pool;
    pool.registerParameter("a", &a);
    pool.registerParameter("b", &b);
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_THROW(pool.registerParameter("a", &b), Exceptions::LogicErrorException);
    EXPECT_THROW(pool.registerParameter("c", nullptr), Exceptions::LogicErrorException);
    EXPECT_THROW(pool.registerParameter("", &a), Exceptions::LogicErrorException);

    pool.setParameterValue("a", 5);
    EXPECT_EQ(a, 5);
    try {
        pool.setParameterValue("nope", 1);
        FAIL() << "no exception";
    } catch (const Exceptions::LogicErrorException& e) {
        EXPECT_NE(std::string(e.what()).find("'nope'"), std::string::npos) << e.what();
    }
    // The return value is the number of parameters changed. A pattern that matches none, such as
    // "x*" below, throws instead of returning 0.
    EXPECT_EQ(pool.setMatchedParametersValue("*", 7), 2);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 7);
    EXPECT_THROW(pool.setMatchedParametersValue("x*", 1), Exceptions::LogicErrorException);

    // The prefix changes only the names in the copy.
    std::unique_ptr<ParameterPool> copy(pool.cloneWithPrefix("/p/"));
    copy->setParameterValue("/p/b", 9);
    EXPECT_EQ(b, 9) << "a copied pool points at the same doubles";
}

TEST(ParameterPoolTest, FixRatioTiesSiblingsOnly)
{
    // Each height is to become 2 times the radius with the same path before the last name: 3 gives
    // 6 and 4 gives 8. The height under P2 has no radius beside it, so it keeps its value and is
    // not counted in the result of 2.
    double h0 = 1, r0 = 3, h1 = 1, r1 = 4, h_alone = 2;
    ParameterPool pool;
    pool.registerParameter("/D/P0/F/height", &h0);
    pool.registerParameter("/D/P0/F/radius", &r0);
    pool.registerParameter("/D/P1/F/height", &h1);
    pool.registerParameter("/D/P1/F/radius", &r1);
    pool.registerParameter("/D/P2/F/height", &h_alone);
    EXPECT_EQ(pool.fixRatioBetweenParameters("height", "radius", 2.0), 2);
    EXPECT_EQ(h0, 6);
    EXPECT_EQ(h1, 8);
    EXPECT_EQ(h_alone, 2);
}

TEST(ParameterPoolTest, NullHandleThrowsTheMessageFitsRelyOn)
{
    // A default-made handle refers to no double, so reading it must throw instead of following a
    // null pointer. The text is compared in full.
    RealParameterWrapper handle;
    EXPECT_TRUE(handle.isNull());
    try {
        handle.getValue();
        FAIL() << "no exception";
    } catch (const Exceptions::NullPointerException& e) {
        EXPECT_STREQ(e.what(), "RealParameterWrapper::getValue() -> Attempt to access uninitialised pointer.");
    }
}

namespace {
// Minimal object with one parameter. The pool stores the address of m_x, so each object has to
// register its own member.
class Parameterized : public IParameterized {
public:
    Parameterized() : m_x(1.5)
    {
        setName("Thing");
        init_parameters();
    }
    // The pool must be filled again here: an entry taken over from the other object would still
    // point at that object's m_x.
    Parameterized(const Parameterized& other) : IParameterized(other), m_x(other.m_x) { init_parameters(); }
    void init_parameters() override
    {
        // Clearing first allows repeated calls, since registering "x" a second time would throw.
        m_parameters.clear();
        m_parameters.registerParameter("x", &m_x);
    }
    double m_x;
};
} // namespace

TEST(IParameterizedTest, TreeAndCopiesPointAtTheirOwnMembers)
{
    Parameterized original;
    Parameterized copy(original);
    // The tree puts the object's name before the parameter, so "x" becomes "/Thing/x". Its entries
    // still point into the copy, which therefore has to outlive the tree's use.
    std::unique_ptr<ParameterPool> tree(copy.createParameterTree());
    ASSERT_EQ(tree->size(), 1u);
    tree->setParameterValue("/Thing/x", 3.0);
    EXPECT_EQ(copy.m_x, 3.0);
    EXPECT_EQ(original.m_x, 1.5) << "a copy must register its own member, not the original's";

    std::ostringstream out;
    tree->print(out);
    EXPECT_EQ(out.str(), "/Thing/x : 3");
}

TEST(IParameterizedTest, ChangedFlagIsOneShot)
{
    Parameterized p;
    p.areParametersChanged(); // the initial state is the implementer's; clear it
    p.setParametersAreChanged();
    // Asking also resets the flag, so one change is reported once. A caller that needs the answer
    // twice must store it.
    EXPECT_TRUE(p.areParametersChanged());
    EXPECT_FALSE(p.areParametersChanged());
}
