/*
 * Checks axes, both evenly spaced and filled by hand, and a vector of pointers that owns its
 * elements. The axis tests fix which comparisons must be exact and which may round, because
 * callers rely on the end points. The vector tests check ownership by a count of live elements
 * that constructors raise and the destructor lowers, so each block must bring it back to zero.
 * That count is static and shared by two tests, so a leak in one would also upset the other.
 */
#include "AxisDouble.h"
#include "Exceptions.h"
#include "SafePointerVector.h"

#include "Core/Tools/TestAllocation.h"

#include <gtest/gtest.h>

TEST(AxisDouble, EqualsComparesNamesOnly)
{
    // a and b differ in size and range and are still equal; c has the grid of a but another name.
    AxisDouble a("phi_f", 3, 0, 1), b("phi_f", 10, -2, 5), c("alpha_f", 3, 0, 1);
    EXPECT_TRUE(a.equals(b));
    EXPECT_FALSE(a.equals(c));
}

TEST(AxisDouble, RangeIncludesBothEndsExactly)
{
    // The step is 0.6 / 4 = 0.15. The ends and the middle are compared exactly, while -0.15 may
    // differ by a few units in the last place.
    AxisDouble axis("phi_f", 5, -0.3, 0.3);
    ASSERT_EQ(5u, axis.getSize());
    EXPECT_EQ(-0.3, axis[0]);
    EXPECT_EQ(0.0, axis[2]); // the middle of a symmetric range is exactly zero
    EXPECT_EQ(0.3, axis[4]);
    EXPECT_DOUBLE_EQ(-0.15, axis[1]);
    EXPECT_EQ(-0.3, axis.getMin());
    EXPECT_EQ(0.3, axis.getMax());

    // Adding 99 rounded steps to the minimum could miss the maximum by a bit, so the last point
    // must be the given value itself.
    AxisDouble grid("alpha_f", 100, 0.0, 0.03490658503988659);
    EXPECT_EQ(0.0, grid[0]);
    EXPECT_EQ(0.03490658503988659, grid[99]);

    // One point has no step, and a division by size - 1 would be by zero; the point is the lower
    // bound, and 7.0 plays no part.
    AxisDouble one("x", 1, 2.5, 7.0);
    ASSERT_EQ(1u, one.getSize());
    EXPECT_EQ(2.5, one[0]);
    EXPECT_EQ(0u, AxisDouble("x", 0, 0, 1).getSize());
}

TEST(AxisDouble, PushBackKeepsOrderAndCloneCopies)
{
    AxisDouble axis("x");
    EXPECT_EQ(0u, axis.getSize());
    EXPECT_THROW(axis.getMin(), Exceptions::LogicErrorException);
    axis.push_back(3.0);
    axis.push_back(-1.0);
    axis.push_back(2.0);
    EXPECT_EQ(3.0, axis[0]);
    EXPECT_EQ(-1.0, axis[1]);
    EXPECT_EQ(-1.0, axis.getMin());
    EXPECT_EQ(3.0, axis.getMax());
    // The distances from 1.6 are 1.4, 2.6 and 0.4, so index 2 wins. The points are unsorted, which
    // rules out a binary search.
    EXPECT_EQ(2u, axis.findClosestIndex(1.6));
    EXPECT_THROW(axis[3], Exceptions::OutOfBoundsException);

    std::unique_ptr<AxisDouble> copy(axis.clone());
    axis.push_back(7.0);
    EXPECT_EQ("x", copy->getName());
    EXPECT_EQ(3u, copy->getSize());
}

namespace {

struct Tracked {
    static int alive;
    int value;
    explicit Tracked(int v) : value(v) { ++alive; }
    // Copies have to count too: the implicit copy constructor would skip the increment, and the
    // destructor would then take the count below zero.
    Tracked(const Tracked& o) : value(o.value) { ++alive; }
    ~Tracked() { --alive; }
    Tracked* clone() const { return new Tracked(*this); }
};
int Tracked::alive = 0;

} // namespace

TEST(SafePointerVector, AssignmentIsDeepAndSelfAssignmentKeeps)
{
    {
        SafePointerVector<IAxis> source;
        source.push_back(new AxisDouble("a", 2, 0, 1));
        source.push_back(new AxisDouble("b", 3, 0, 1));
        SafePointerVector<IAxis> target;
        target.push_back(new AxisDouble("old", 1, 0, 0));
        target = source;
        ASSERT_EQ(2u, target.size());
        EXPECT_EQ("a", target[0]->getName());
        EXPECT_EQ("b", target[1]->getName());
        EXPECT_NE(source[0], target[0]);
        static_cast<AxisDouble*>(target[0])->push_back(5.0);
        EXPECT_EQ(2u, source[0]->getSize());

        const IAxis* first = target[0];
        // Self-assignment written so that compilers don't warn about it. The first pointer must
        // stay the same, so the elements are neither deleted nor cloned again.
        target = *&target;
        EXPECT_EQ(first, target[0]);
        EXPECT_EQ(2u, target.size());
    }

    {
        SafePointerVector<Tracked> a;
        a.push_back(new Tracked(1));
        a.push_back(nullptr);
        a.push_back(new Tracked(3));
        SafePointerVector<Tracked> b(a); // deep copy, no shared element
        // Each vector holds two objects and a null, which is copied as null: 2 + 2 = 4.
        EXPECT_EQ(4, Tracked::alive);
        EXPECT_EQ(nullptr, b[1]);
        EXPECT_EQ(3, b[2]->value);
        a.clear();
        EXPECT_EQ(2, Tracked::alive);
        a.clear();
        // A move passes the pointers on without cloning, so the count stays at 2 and b is left
        // empty.
        SafePointerVector<Tracked> c(std::move(b));
        EXPECT_EQ(0u, b.size());
        EXPECT_EQ(2, Tracked::alive);
    }
    EXPECT_EQ(0, Tracked::alive); // each element deleted once: no leak, no double free
}

// An element handed over is the vector's even when the append fails for want of memory: it is
// deleted then, at every growth of the storage.
TEST(SafePointerVector, AnAppendThatFailsDeletesTheElement)
{
    {
        SafePointerVector<Tracked> v;
        int failures = 0;
        for (int i = 0; i < 40; ++i) {
            // The element is made before the allocator is armed, so the failure can only strike
            // the append.
            Tracked* element = new Tracked(i);
            try {
                TestAllocation::FailAfter no_memory(0);
                v.push_back(element);
            } catch (const std::bad_alloc&) {
                ++failures;
            }
            EXPECT_EQ(static_cast<int>(v.size()), Tracked::alive) << "append " << i;
        }
        EXPECT_GT(failures, 0); // the storage had to grow
    }
    EXPECT_EQ(0, Tracked::alive);
}
