/*
 * Checks the map container itself: how axes set the number of cells, how an index is converted to
 * coordinates and back, and what arithmetic, clear and clone do to values and mask. Most tests
 * start from a 3 x 4 map whose last axis varies fastest. Adding an axis allocates the store anew
 * and resets the values, so tests fill the map after its axes are complete. After clear there is
 * no store until an axis is added again.
 */
#include "OutputData.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <complex>

namespace {

// Returns an empty string when nothing is thrown, so a comparison with the expected text also
// fails if the error does not occur.
std::string messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

class Map3x4 : public ::testing::Test {
protected:
    Map3x4()
    {
        map.addAxis("phi_f", 3, 0, 2);
        map.addAxis("alpha_f", 4, 0, 2);
    }
    OutputData<double> map;
};

} // namespace

TEST(OutputData, NewMapHasOneDefaultValue)
{
    // Without axes there is one cell, not none; only clear gives a map of size 0.
    OutputData<double> map;
    EXPECT_EQ(0u, map.getRank());
    EXPECT_EQ(1u, map.getAllocatedSize());
    EXPECT_EQ(0.0, map[0]);
    EXPECT_EQ(1, std::distance(map.begin(), map.end()));

    OutputData<std::complex<double>> cmap;
    cmap.addAxis("x", 2, 0, 1);
    EXPECT_EQ(std::complex<double>(0, 0), cmap[1]);
}

TEST_F(Map3x4, Coordinates)
{
    EXPECT_EQ(12u, map.getAllocatedSize());
    EXPECT_EQ(0.0, map.totalSum());
    // Index 7 is 1 * 4 + 3, hence coordinates 1 and 3. With 3 points from 0 to 2 the first axis
    // has the value 1 there; the second, with 4 points, is at its last point, 2.
    EXPECT_EQ((std::vector<int>{1, 3}), map.toCoordinates(7));
    EXPECT_EQ(1, map.toCoordinate(7, 0));
    EXPECT_EQ(3, map.toCoordinate(7, 1));
    EXPECT_EQ(3u, map.getIndexOfAxis("alpha_f", 7));
    EXPECT_EQ(7u, map.toIndex({1, 3}));
    EXPECT_EQ("OutputData<T>::toCoordinate() -> Error! No axis with given number",
              messageOf([&] { map.toCoordinate(7, 2); }));
    // 13 is one cell past a full round of 12, so it gives the coordinates of index 1.
    EXPECT_EQ((std::vector<int>{0, 1}), map.toCoordinates(13)); // wraps, no error
    EXPECT_DOUBLE_EQ(1.0, map.getValueOfAxis("phi_f", 7));
    EXPECT_DOUBLE_EQ(2.0, map.getValueOfAxis("alpha_f", 7));
    EXPECT_EQ("OutputData<T>::getValueOfAxis() -> Error! Axis with given name not found 'q'",
              messageOf([&] { map.getValueOfAxis("q", 0); }));
    EXPECT_EQ("OutputData<T>::getIndexOfAxis() -> Error! Axis with given name not found 'q'",
              messageOf([&] { map.getIndexOfAxis("q", 0); }));
}

TEST_F(Map3x4, AddingAxesResetsValuesAndRefusesDuplicates)
{
    map.setAll(2.0);
    // An axis of size 0 is ignored: the rank stays 2 and the values are kept, 12 * 2 = 24.
    map.addAxis("empty", 0, 0, 1);
    EXPECT_EQ(2u, map.getRank());
    EXPECT_EQ(24.0, map.totalSum());
    EXPECT_EQ("OutputData<T>::addAxis(std::string name) -> Error! Attempt to add axis with already "
              "existing name 'phi_f'",
              messageOf([&] { map.addAxis("phi_f", 2, 0, 1); }));
    EXPECT_EQ("OutputData<T>::addAxis(const IAxis &new_axis) -> Error! Attempt to add axis with "
              "already existing name 'phi_f'",
              messageOf([&] { map.addAxis(AxisDouble("phi_f", 2, 0, 1)); }));
    // The refused calls above must leave the values as they were.
    EXPECT_EQ(24.0, map.totalSum());
    map.addAxis("third", 2, 0, 1);
    EXPECT_EQ(24u, map.getAllocatedSize());
    EXPECT_EQ(0.0, map.totalSum());
    ASSERT_NE(nullptr, map.getAxis("third"));
    EXPECT_EQ(nullptr, map.getAxis("fourth"));
}

TEST_F(Map3x4, SameShapeNeedsEqualNamesAndSizes)
{
    OutputData<double> same, renamed, other_size;
    // The ranges differ from those of the fixture on purpose, since only names and sizes count.
    // The map other_size also has 12 cells, so comparing the cell count alone would not be enough.
    same.addAxis("phi_f", 3, 5, 9);
    same.addAxis("alpha_f", 4, 5, 9);
    renamed.addAxis("x", 3, 0, 2);
    renamed.addAxis("alpha_f", 4, 0, 2);
    other_size.addAxis("phi_f", 4, 0, 2);
    other_size.addAxis("alpha_f", 3, 0, 2);
    EXPECT_TRUE(map.hasSameShape(same));
    EXPECT_FALSE(map.hasSameShape(renamed));
    EXPECT_FALSE(map.hasSameShape(other_size));
    EXPECT_TRUE(OutputData<double>().hasSameShape(OutputData<double>()));
}

TEST_F(Map3x4, ArithmeticChecksTheStoreShape)
{
    std::unique_ptr<OutputData<double>> other(map.clone());
    other->setAll(4.0);
    map.setAll(2.0);
    map += *other;
    // 12 cells of 2 + 4 = 6 make 72; divided by 4 they are 1.5 each, which makes 18.
    EXPECT_EQ(72.0, map.totalSum());
    map /= *other;
    EXPECT_EQ(18.0, map.totalSum());
    OutputData<double> small;
    small.addAxis("phi_f", 3, 0, 2);
    EXPECT_THROW(map -= small, Exceptions::RuntimeErrorException);
}

TEST_F(Map3x4, ClearLeavesNoStore)
{
    map.setMask(Mask());
    map.clear();
    EXPECT_EQ(0u, map.getAllocatedSize());
    EXPECT_EQ(nullptr, map.getMask());
    // A map without a store has the same shape as no map, not even itself.
    EXPECT_FALSE(map.hasSameShape(map));
    EXPECT_EQ("Low-level data object was not yet initialized", messageOf([&] { map[0]; }));
    EXPECT_THROW(*map.begin(), Exceptions::ClassInitializationException);
    // Cloning a cleared map must work and give a cleared map.
    std::unique_ptr<OutputData<double>> copy(map.clone());
    EXPECT_EQ(0u, copy->getAllocatedSize());
    // The old axes are gone as well: with them the size would be 24 instead of 2.
    map.addAxis("x", 2, 0, 1);
    EXPECT_EQ(2u, map.getAllocatedSize());
}

TEST_F(Map3x4, CloneIsIndependent)
{
    for (size_t i = 0; i < map.getAllocatedSize(); ++i)
        map[i] = static_cast<double>(i);
    map.setMask(MaskCoordinates({3, 4}, {1, 1}, {1, 2}));
    std::unique_ptr<OutputData<double>> copy(map.clone());
    // The original is cleared before the copy is examined, so a store, mask or axis shared between
    // the two would show up below.
    map.clear();
    ASSERT_NE(nullptr, copy->getMask());
    EXPECT_EQ(12u, copy->getMask()->getMaxIndex());
    // totalSum ignores the mask and adds all values from 0 to 11, while the iterators below visit
    // only cells 5 and 6.
    EXPECT_EQ(66.0, copy->totalSum());
    EXPECT_EQ("phi_f", copy->getAxes()[0]->getName());
    std::vector<double> visited(copy->begin(), copy->end());
    EXPECT_EQ((std::vector<double>{5, 6}), visited);
}

TEST(OutputData, HoldsNonNumericValues)
{
    // As the tables of per-layer Fresnel coefficients do: a list per cell, empty at first.
    OutputData<std::vector<double>> table;
    table.addAxis("alpha_i", 3, 0.0, 0.02);
    EXPECT_TRUE(table[2].empty());
    table[1].push_back(0.5);
    std::unique_ptr<OutputData<std::vector<double>>> copy(table.clone());
    // Clearing first shows that the copy holds its own lists. Only cell 1 has an entry.
    table.clear();
    size_t cells = 0;
    for (OutputData<std::vector<double>>::const_iterator it = copy->begin(); it != copy->end();
         ++it, ++cells)
        EXPECT_EQ(it.getIndex() == 1 ? 1u : 0u, it->size());
    EXPECT_EQ(3u, cells);
    EXPECT_EQ(0.01, copy->getValueOfAxis("alpha_i", 1));
}
