// The index masks of intensity maps: a Mask knows which flat cell indices of a map are valid, so
// that iteration visits only those. A map keeps a clone of its mask, and every iterator a clone of
// its own. Masks chain: a cell is valid when this mask and every mask below it let it through.
// Copies are deep (the mask below is cloned); copy assignment is not offered.
#ifndef KORVANE_MASK_H
#define KORVANE_MASK_H

#include <cstddef>
#include <memory>
#include <vector>

//! The base mask lets every index below the maximum index through; derived masks exclude
//! indices through isMasked().
class Mask {
public:
    //! Takes over the mask below (null for none).
    explicit Mask(Mask* p_submask = nullptr);
    Mask(const Mask& other);
    Mask& operator=(const Mask&) = delete;
    virtual ~Mask();

    //! A new copy, the caller owns it.
    virtual Mask* clone() const;

    //! The number of cells the mask ranges over (for this mask and the masks below it).
    void setMaxIndex(size_t max_index);
    size_t getMaxIndex() const { return m_max_index; }

    //! The first valid index, or the maximum index when there is none.
    size_t getFirstValidIndex() const;
    //! The next valid index after index, or the maximum index when none is left (also for an
    //! index at or beyond the maximum).
    size_t getNextIndex(size_t index) const;

    //! True when this mask and every mask below it let the index through.
    bool isValid(size_t index) const;

protected:
    //! Whether this mask (not the masks below it) excludes the index; the base excludes nothing.
    virtual bool isMasked(size_t index) const;

    size_t m_max_index;
    std::unique_ptr<Mask> mp_submask; //!< may be null
};

//! Lets through the cells whose coordinates lie inside a box (both corners included) on a map of
//! the given extents, row-major with the last dimension fastest; with exclude_inside it lets
//! through the cells outside the box instead.
class MaskCoordinates : public Mask {
public:
    MaskCoordinates(const std::vector<int>& dimensions, const std::vector<int>& minimum,
                    const std::vector<int>& maximum, bool exclude_inside = false,
                    Mask* p_submask = nullptr);
    MaskCoordinates* clone() const override;

protected:
    bool isMasked(size_t index) const override;

private:
    MaskCoordinates(const MaskCoordinates& other) = default;

    std::vector<int> m_dims;
    std::vector<int> m_minimum;
    std::vector<int> m_maximum;
    bool m_exclude_inside;
};

#endif // KORVANE_MASK_H
