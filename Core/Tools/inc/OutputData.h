// OutputData<T>: the N-dimensional map of values over named axes that the whole system passes
// around (intensity maps, Fourier transforms, tables of Fresnel coefficients). It owns clones of
// its axes, its value store and an optional mask that restricts iteration. Values are flat in
// row-major order: the last axis varies fastest.
// Copies: only through clone() (deep); the copy constructor and assignment are deleted.
#ifndef KORVANE_OUTPUTDATA_H
#define KORVANE_OUTPUTDATA_H

#include "AxisDouble.h"
#include "Exceptions.h"
#include "LLData.h"
#include "Mask.h"
#include "OutputDataIterator.h"
#include "SafePointerVector.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

template <class T> class OutputData {
public:
    typedef T value_type;
    typedef OutputDataIterator<T, OutputData<T>> iterator;
    typedef OutputDataIterator<const T, const OutputData<T>> const_iterator;

    //! No axes, no mask, one value T().
    OutputData() { allocate(); }
    OutputData(const OutputData&) = delete;
    OutputData& operator=(const OutputData&) = delete;
    ~OutputData() { clear(); }

    //! A deep copy (axes, values, mask with its maximum index); the caller owns it.
    OutputData* clone() const;

    //! Deletes axes, values and mask; afterwards the map has no value store.
    void clear();

    // Axes.

    //! Appends a clone of the axis and reallocates: every value becomes T(). An axis of size 0
    //! changes nothing; a name already present throws LogicErrorException.
    void addAxis(const IAxis& new_axis);
    //! The same with AxisDouble(name, size, start, end).
    void addAxis(std::string name, size_t size, double start, double end);
    //! The first axis of that name, or null.
    const IAxis* getAxis(std::string name) const;
    const SafePointerVector<IAxis>& getAxes() const { return m_value_axes; }
    size_t getRank() const { return m_value_axes.size(); }

    // Values (the mask does not restrict these).

    //! A new store over the current axes, every value T(); the mask stays.
    void allocate();
    //! The number of values; 0 without a store.
    size_t getAllocatedSize() const { return mp_ll_data ? mp_ll_data->getTotalSize() : 0; }
    //! Value at a flat index, no range check; a map without a store throws
    //! ClassInitializationException "Low-level data object was not yet initialized".
    T& operator[](size_t index) { return store()[index]; }
    const T& operator[](size_t index) const { return store()[index]; }
    void setAll(const T& value) { store().setAll(value); }
    void scaleAll(const T& factor) { store().scaleAll(factor); }
    T totalSum() const { return store().getTotalSum(); }

    //! Element-wise with a map of the same store shape (the axes are not compared); a shape
    //! difference throws RuntimeErrorException naming LLData.
    OutputData& operator+=(const OutputData& right)
    {
        store() += right.store();
        return *this;
    }
    OutputData& operator-=(const OutputData& right)
    {
        store() -= right.store();
        return *this;
    }
    OutputData& operator*=(const OutputData& right)
    {
        store() *= right.store();
        return *this;
    }
    OutputData& operator/=(const OutputData& right)
    {
        store() /= right.store();
        return *this;
    }

    //! At the first cell (the first valid cell when a mask is set); end() is at
    //! getAllocatedSize(), without a mask.
    iterator begin();
    const_iterator begin() const;
    iterator end() { return iterator(this, getAllocatedSize()); }
    const_iterator end() const { return const_iterator(this, getAllocatedSize()); }

    // Coordinates.

    //! The coordinate along each axis of a flat index (first axis first). No range check: an
    //! index beyond the map wraps.
    std::vector<int> toCoordinates(size_t index) const;
    //! The coordinate of a flat index along axis number i_selected_axis.
    int toCoordinate(size_t index, size_t i_selected_axis) const;
    //! The flat index of the cell with the given coordinates (one per axis, each in range).
    size_t toIndex(const std::vector<int>& coordinates) const;
    size_t getIndexOfAxis(const std::string& axis_name, size_t total_index) const;
    double getValueOfAxis(const std::string& axis_name, size_t index) const;
    //! Same extents and pairwise equally named axes.
    bool hasSameShape(const OutputData<T>& right) const;

    // Mask.

    //! Keeps a clone of mask with its maximum index set to getAllocatedSize().
    void setMask(const Mask& mask);
    const Mask* getMask() const { return mp_mask.get(); }
    void removeMask() { mp_mask.reset(); }

private:
    template <class TValue2, class TContainer2> friend class OutputDataIterator;

    LLData<T>& store()
    {
        if (!mp_ll_data)
            throw Exceptions::ClassInitializationException(
                "Low-level data object was not yet initialized");
        return *mp_ll_data;
    }
    const LLData<T>& store() const { return const_cast<OutputData*>(this)->store(); }
    //! A new store of T() over the current axes, plus optionally one more axis of that size.
    std::unique_ptr<LLData<T>> makeStore(size_t extra_size) const;

    SafePointerVector<IAxis> m_value_axes;
    std::unique_ptr<LLData<T>> mp_ll_data; //!< null only after clear()
    std::unique_ptr<Mask> mp_mask;         //!< null means unmasked
};

template <class T> OutputData<T>* OutputData<T>::clone() const
{
    std::unique_ptr<OutputData<T>> result(new OutputData<T>());
    result->m_value_axes = m_value_axes;
    result->mp_ll_data.reset(mp_ll_data ? new LLData<T>(*mp_ll_data) : nullptr);
    if (mp_mask)
        result->mp_mask.reset(mp_mask->clone());
    return result.release();
}

template <class T> void OutputData<T>::clear()
{
    m_value_axes.clear();
    mp_ll_data.reset();
    removeMask();
}

template <class T> void OutputData<T>::addAxis(const IAxis& new_axis)
{
    if (getAxis(new_axis.getName()))
        throw Exceptions::LogicErrorException(
            "OutputData<T>::addAxis(const IAxis &new_axis) -> Error! Attempt to add axis with "
            "already existing name '" + new_axis.getName() + "'");
    if (new_axis.getSize() == 0)
        return;
    // Build the clone and the new store before changing anything, so that a failure keeps the map.
    std::unique_ptr<IAxis> axis(new_axis.clone());
    std::unique_ptr<LLData<T>> data = makeStore(new_axis.getSize());
    m_value_axes.push_back(axis.release());
    mp_ll_data = std::move(data);
}

template <class T>
void OutputData<T>::addAxis(std::string name, size_t size, double start, double end)
{
    if (getAxis(name))
        throw Exceptions::LogicErrorException(
            "OutputData<T>::addAxis(std::string name) -> Error! Attempt to add axis with already "
            "existing name '" + name + "'");
    AxisDouble new_axis(name, size, start, end);
    addAxis(new_axis);
}

template <class T> const IAxis* OutputData<T>::getAxis(std::string name) const
{
    for (const IAxis* axis : m_value_axes)
        if (axis && axis->getName() == name)
            return axis;
    return nullptr;
}

template <class T> std::unique_ptr<LLData<T>> OutputData<T>::makeStore(size_t extra_size) const
{
    std::vector<int> dims;
    dims.reserve(m_value_axes.size() + 1);
    std::vector<size_t> sizes;
    for (const IAxis* axis : m_value_axes)
        sizes.push_back(axis->getSize());
    if (extra_size)
        sizes.push_back(extra_size);
    for (size_t s : sizes) {
        if (s > static_cast<size_t>(INT_MAX))
            throw Exceptions::OutOfBoundsException(
                "OutputData<T>::allocate() -> Error! Axis size exceeds the largest extent");
        dims.push_back(static_cast<int>(s));
    }
    return std::unique_ptr<LLData<T>>(new LLData<T>(dims.size(), dims.data()));
}

template <class T> void OutputData<T>::allocate()
{
    std::unique_ptr<LLData<T>> data = makeStore(0);
    mp_ll_data = std::move(data);
}

template <class T> typename OutputData<T>::iterator OutputData<T>::begin()
{
    iterator result(this, 0);
    if (mp_mask)
        result.setMask(*mp_mask);
    return result;
}

template <class T> typename OutputData<T>::const_iterator OutputData<T>::begin() const
{
    const_iterator result(this, 0);
    if (mp_mask)
        result.setMask(*mp_mask);
    return result;
}

template <class T> std::vector<int> OutputData<T>::toCoordinates(size_t index) const
{
    const LLData<T>& data = store();
    const size_t rank = data.getRank();
    std::vector<int> result(rank, 0);
    for (size_t k = rank; k-- > 0;) {
        const size_t extent = static_cast<size_t>(data.getDimensions()[k]);
        result[k] = static_cast<int>(index % extent);
        index /= extent;
    }
    return result;
}

template <class T> int OutputData<T>::toCoordinate(size_t index, size_t i_selected_axis) const
{
    const LLData<T>& data = store();
    for (size_t k = data.getRank(); k-- > 0;) {
        const size_t extent = static_cast<size_t>(data.getDimensions()[k]);
        if (k == i_selected_axis)
            return static_cast<int>(index % extent);
        index /= extent;
    }
    throw Exceptions::LogicErrorException(
        "OutputData<T>::toCoordinate() -> Error! No axis with given number");
}

template <class T> size_t OutputData<T>::toIndex(const std::vector<int>& coordinates) const
{
    const LLData<T>& data = store();
    if (coordinates.size() != data.getRank())
        throw Exceptions::LogicErrorException(
            "OutputData<T>::toIndex() -> Error! Number of coordinates differs from the rank");
    size_t index = 0;
    for (size_t k = 0; k < coordinates.size(); ++k) {
        const int extent = data.getDimensions()[k];
        if (coordinates[k] < 0 || coordinates[k] >= extent)
            throw Exceptions::OutOfBoundsException(
                "OutputData<T>::toIndex() -> Error! Coordinate out of range");
        index = index * static_cast<size_t>(extent) + static_cast<size_t>(coordinates[k]);
    }
    return index;
}

template <class T>
size_t OutputData<T>::getIndexOfAxis(const std::string& axis_name, size_t total_index) const
{
    std::vector<int> coordinates = toCoordinates(total_index);
    for (size_t i = 0; i < m_value_axes.size(); ++i)
        if (m_value_axes[i]->getName() == axis_name)
            return static_cast<size_t>(coordinates[i]);
    throw Exceptions::LogicErrorException(
        "OutputData<T>::getIndexOfAxis() -> Error! Axis with given name not found '" + axis_name
        + "'");
}

template <class T>
double OutputData<T>::getValueOfAxis(const std::string& axis_name, size_t index) const
{
    for (size_t i = 0; i < m_value_axes.size(); ++i)
        if (m_value_axes[i]->getName() == axis_name)
            return (*m_value_axes[i])[static_cast<size_t>(toCoordinate(index, i))];
    throw Exceptions::LogicErrorException(
        "OutputData<T>::getValueOfAxis() -> Error! Axis with given name not found '" + axis_name
        + "'");
}

template <class T> bool OutputData<T>::hasSameShape(const OutputData<T>& right) const
{
    if (!mp_ll_data || !right.mp_ll_data)
        return false;
    if (!mp_ll_data->hasSameDimensions(*right.mp_ll_data))
        return false;
    if (m_value_axes.size() != mp_ll_data->getRank()
        || right.m_value_axes.size() != right.mp_ll_data->getRank())
        throw Exceptions::LogicErrorException(
            "OutputData<T>::hasSameShape() -> Panic! Inconsistent dimensions in LLData and axes");
    for (size_t i = 0; i < m_value_axes.size(); ++i)
        if (!m_value_axes[i]->equals(*right.m_value_axes[i]))
            return false;
    return true;
}

template <class T> void OutputData<T>::setMask(const Mask& mask)
{
    if (&mask == mp_mask.get())
        return;
    std::unique_ptr<Mask> p_clone(mask.clone());
    p_clone->setMaxIndex(getAllocatedSize());
    mp_mask = std::move(p_clone);
}

#endif // KORVANE_OUTPUTDATA_H
