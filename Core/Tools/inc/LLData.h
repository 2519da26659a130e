// LLData<T>: the value store under every intensity map: a rank, the extent of each dimension
// and one flat array of values, with whole-store fills and element-wise arithmetic between stores
// of equal shape (division guarded near zero). Copies are deep; a failed allocation leaves the
// store as it was.
#ifndef KORVANE_LLDATA_H
#define KORVANE_LLDATA_H

#include "Exceptions.h"
#include "Numeric.h"

#include <climits>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

template <class T> class LLData {
public:
    //! A store of the given rank and extents; every extent must be at least 1 (else
    //! OutOfBoundsException "Dimension must be bigger than zero."). Rank 0 holds one value.
    //! Values start as T() (0 for numbers, an empty list for coefficient lists).
    LLData(size_t rank, const int* dimensions) { allocate(rank, dimensions); }
    LLData(const LLData& right) { allocate(right.m_rank, right.m_dims.get()); copyValues(right); }
    LLData(LLData&& right) noexcept { swapContents(right); }
    ~LLData() { clear(); }

    LLData& operator=(const LLData& right)
    {
        if (this != &right) {
            LLData copy(right);
            swapContents(copy);
        }
        return *this;
    }
    LLData& operator=(LLData&& right) noexcept
    {
        if (this != &right) {
            LLData moved(std::move(right));
            swapContents(moved);
        }
        return *this;
    }

    //! Replaces the contents by a fresh store. On any failure (a bad extent, a size that does not
    //! fit in memory) the store keeps its previous contents.
    void allocate(size_t rank, const int* dimensions);

    //! Releases the values and the extents: rank 0 and no arrays.
    void clear()
    {
        m_values.reset();
        m_dims.reset();
        m_rank = 0;
        m_total_size = 0;
    }

    size_t getRank() const { return m_rank; }
    const int* getDimensions() const { return m_dims.get(); }
    //! The product of the extents; 1 for rank 0 (0 only after clear()).
    size_t getTotalSize() const { return m_total_size; }

    //! Value index; no range check.
    T& operator[](size_t index) { return m_values[index]; }
    const T& operator[](size_t index) const { return m_values[index]; }

    //! Sum of all values in index order, starting from T().
    T getTotalSum() const
    {
        T sum = T();
        for (size_t i = 0; i < m_total_size; ++i)
            sum += m_values[i];
        return sum;
    }
    void setAll(const T& value)
    {
        for (size_t i = 0; i < m_total_size; ++i)
            m_values[i] = value;
    }
    void scaleAll(const T& factor)
    {
        for (size_t i = 0; i < m_total_size; ++i)
            m_values[i] *= factor;
    }

    //! Element-wise with a store of the same rank and extents; otherwise RuntimeErrorException
    //! "Operation += on LLData requires both operands to have the same dimensions" (and the same
    //! for -=, *=, /=), and nothing changes.
    LLData& operator+=(const LLData& right)
    {
        checkShape(right, "+=");
        for (size_t i = 0; i < m_total_size; ++i)
            m_values[i] += right.m_values[i];
        return *this;
    }
    LLData& operator-=(const LLData& right)
    {
        checkShape(right, "-=");
        for (size_t i = 0; i < m_total_size; ++i)
            m_values[i] -= right.m_values[i];
        return *this;
    }
    LLData& operator*=(const LLData& right)
    {
        checkShape(right, "*=");
        for (size_t i = 0; i < m_total_size; ++i)
            m_values[i] *= right.m_values[i];
        return *this;
    }
    //! Guarded division a / b, eps = Numeric::double_epsilon: a / b when |b| > eps, else a / eps
    //! when |a| > eps, else 0. A zero denominator therefore gives a huge but finite value.
    LLData& operator/=(const LLData& right)
    {
        checkShape(right, "/=");
        const double eps = Numeric::double_epsilon;
        for (size_t i = 0; i < m_total_size; ++i) {
            const T a = m_values[i];
            const T b = right.m_values[i];
            if (std::abs(b) > eps)
                m_values[i] = a / b;
            else if (std::abs(a) > eps)
                m_values[i] = a / eps;
            else
                m_values[i] = T();
        }
        return *this;
    }

    //! True when the ranks and all extents are equal.
    bool hasSameDimensions(const LLData& right) const
    {
        if (m_rank != right.m_rank)
            return false;
        for (size_t i = 0; i < m_rank; ++i)
            if (m_dims[i] != right.m_dims[i])
                return false;
        return true;
    }

private:
    void swapContents(LLData& other) noexcept
    {
        std::swap(m_rank, other.m_rank);
        std::swap(m_dims, other.m_dims);
        std::swap(m_values, other.m_values);
        std::swap(m_total_size, other.m_total_size);
    }
    void copyValues(const LLData& right)
    {
        for (size_t i = 0; i < m_total_size; ++i)
            m_values[i] = right.m_values[i];
    }
    void checkShape(const LLData& right, const char* operation) const
    {
        if (!hasSameDimensions(right))
            throw Exceptions::RuntimeErrorException(std::string("Operation ") + operation
                                                    + " on LLData requires both operands to have "
                                                      "the same dimensions");
    }

    size_t m_rank = 0;
    std::unique_ptr<int[]> m_dims;   //!< m_rank extents; none for rank 0
    std::unique_ptr<T[]> m_values;   //!< m_total_size values
    size_t m_total_size = 0;         //!< product of the extents, kept for the hot loops
};

template <class T> void LLData<T>::allocate(size_t rank, const int* dimensions)
{
    // Everything is checked and built aside first, so that a failure leaves the store intact.
    size_t total = 1;
    std::unique_ptr<int[]> dims;
    if (rank > 0) {
        dims.reset(new int[rank]());
        for (size_t i = 0; i < rank; ++i) {
            if (dimensions[i] <= 0)
                throw Exceptions::OutOfBoundsException("Dimension must be bigger than zero.");
            dims[i] = dimensions[i];
            const size_t extent = static_cast<size_t>(dimensions[i]);
            if (total > static_cast<size_t>(PTRDIFF_MAX) / sizeof(T) / extent)
                throw Exceptions::OutOfBoundsException(
                    "Total size of the dimensions is too large to be allocated.");
            total *= extent;
        }
    }
    std::unique_ptr<T[]> values(new T[total]());
    m_rank = rank;
    m_dims = std::move(dims);
    m_values = std::move(values);
    m_total_size = total;
}

#endif // KORVANE_LLDATA_H
