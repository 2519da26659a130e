/*
 * Walks a 3 x 4 map with iterators, with and without masks, and checks which cell indices are
 * visited. Each cell holds its own index, so a value also tells where an iterator stands. A mask
 * set on the map is taken over when an iterator is made; from then on the iterator and its copies
 * each work with a mask of their own.
 */
#include "OutputData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

//! Lets through the even indices.
class EvenMask : public Mask {
public:
    EvenMask* clone() const override { return new EvenMask(*this); }

protected:
    // True means the cell is skipped, so odd indices are left out.
    bool isMasked(size_t index) const override { return index % 2 != 0; }
};

class Iterating : public ::testing::Test {
protected:
    Iterating()
    {
        map.addAxis("phi_f", 3, 0, 2);
        map.addAxis("alpha_f", 4, 0, 2);
        for (size_t i = 0; i < map.getAllocatedSize(); ++i)
            map[i] = static_cast<double>(i);
    }
    std::vector<size_t> walk() const
    {
        std::vector<size_t> indices;
        for (OutputData<double>::const_iterator it = map.begin(); it != map.end(); ++it)
            indices.push_back(it.getIndex());
        return indices;
    }
    OutputData<double> map;
};

} // namespace

TEST_F(Iterating, UnmaskedWalkStopsAtEnd)
{
    OutputData<double>::iterator it = map.begin();
    for (int i = 0; i < 12; ++i)
        ++it;
    EXPECT_TRUE(it == map.end());
    // A step beyond the end must leave the index at 12.
    ++it;
    EXPECT_EQ(12u, it.getIndex());
    EXPECT_EQ(11.0, *std::max_element(map.begin(), map.end()));
    for (double& v : map)
        v *= 2;
    // The values 0 to 11 add up to 66, and the loop has doubled them.
    EXPECT_EQ(132.0, map.totalSum());
}

TEST_F(Iterating, MaskedWalkVisitsValidCellsOnly)
{
    map.setMask(EvenMask());
    EXPECT_EQ((std::vector<size_t>{0, 2, 4, 6, 8, 10}), walk());

    // The box runs from (1,1) to (2,2), both corners included. The last axis varies fastest, so
    // the index is 4 * first + second: 5, 6, 9 and 10.
    map.setMask(MaskCoordinates({3, 4}, {1, 1}, {2, 2}));
    OutputData<double>::const_iterator it = map.begin();
    EXPECT_EQ(5u, it.getIndex());
    EXPECT_EQ((std::vector<size_t>{5, 6, 9, 10}), walk());
    map.setMask(EvenMask()); // an iterator made before keeps its own mask
    // The two steps go 5, 6, 9 in the old box; with the new mask the second would end at 8.
    ++it;
    ++it;
    EXPECT_EQ(9u, it.getIndex());

    map.setMask(MaskCoordinates({3, 4}, {1, 1}, {2, 2}, true));
    EXPECT_EQ((std::vector<size_t>{0, 1, 2, 3, 4, 7, 8, 11}), walk());

    map.setMask(MaskCoordinates({3, 4}, {5, 5}, {6, 6})); // nothing valid
    EXPECT_TRUE(map.begin() == map.end());

    // chained: inside the box and even
    map.setMask(MaskCoordinates({3, 4}, {0, 0}, {1, 3}, false, new EvenMask));
    EXPECT_EQ((std::vector<size_t>{0, 2, 4, 6}), walk());
}

TEST_F(Iterating, CopiesOwnTheirMasks)
{
    map.setMask(EvenMask());
    OutputData<double>::iterator it = map.begin();
    OutputData<double>::iterator old = it++;
    EXPECT_EQ(0u, old.getIndex());
    EXPECT_EQ(2u, it.getIndex());
    EXPECT_NE(old.getMask(), it.getMask());
    {
        // This copy is destroyed at the end of the block. If it shared its mask with the iterator,
        // the next step would use freed memory.
        OutputData<double>::iterator gone = it;
    }
    ++it;
    EXPECT_EQ(4u, it.getIndex());

    OutputData<double>::iterator unmasked(&map, 1);
    unmasked = it;
    ASSERT_NE(nullptr, unmasked.getMask());
    EXPECT_NE(it.getMask(), unmasked.getMask());
    OutputData<double>::const_iterator readonly = it;
    EXPECT_TRUE(readonly == it);
    ++readonly;
    EXPECT_EQ(6u, readonly.getIndex());
    // Self-assignment must not free the mask before copying it; the step from 4 to 6 shows that it
    // is still in use.
    unmasked = unmasked;
    ++unmasked;
    EXPECT_EQ(6u, unmasked.getIndex());
    EXPECT_EQ(6.0, *unmasked);
}

TEST_F(Iterating, IteratorsOfDifferentMapsDiffer)
{
    OutputData<double> other;
    other.addAxis("phi_f", 3, 0, 2);
    other.addAxis("alpha_f", 4, 0, 2);
    // Both iterators stand at index 0 of equally shaped maps, so only the map they belong to tells
    // them apart.
    EXPECT_FALSE(map.begin() == other.begin());
    map.clear();
    EXPECT_THROW(*map.begin(), Exceptions::ClassInitializationException);
}
