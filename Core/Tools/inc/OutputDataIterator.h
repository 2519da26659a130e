// OutputDataIterator<TValue, TContainer>: walks the cells of an intensity map in flat-index
// order, every cell or, with a mask, only the cells the mask lets through. The writable kind is
// OutputData<T>::iterator, the read-only kind OutputData<T>::const_iterator; it is a forward
// iterator, so the standard algorithms work on a map.
// Copies are deep: every iterator owns its own clone of the mask, so iterators never disturb
// one another or the map.
#ifndef KORVANE_OUTPUTDATAITERATOR_H
#define KORVANE_OUTPUTDATAITERATOR_H

#include "Exceptions.h"
#include "Mask.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>

template <class TValue, class TContainer> class OutputDataIterator {
public:
    typedef std::forward_iterator_tag iterator_category;
    typedef std::remove_const_t<TValue> value_type;
    typedef std::ptrdiff_t difference_type;
    typedef TValue* pointer;
    typedef TValue& reference;

    //! Index 0, no map, no mask.
    OutputDataIterator() : m_current_index(0), mp_output_data(nullptr) {}
    //! At start_at of the map (not owned), without a mask.
    OutputDataIterator(TContainer* p_output_data, size_t start_at = 0)
        : m_current_index(start_at), mp_output_data(p_output_data)
    {
    }
    OutputDataIterator(const OutputDataIterator& other)
        : m_current_index(other.m_current_index), mp_output_data(other.mp_output_data),
          mp_mask(other.mp_mask ? other.mp_mask->clone() : nullptr)
    {
    }
    //! The conversion from the writable to the read-only kind.
    template <class TValue2, class TContainer2,
              class = std::enable_if_t<std::is_convertible_v<TContainer2*, TContainer*>
                                       && !std::is_same_v<TContainer2, TContainer>>>
    OutputDataIterator(const OutputDataIterator<TValue2, TContainer2>& other)
        : m_current_index(other.m_current_index), mp_output_data(other.mp_output_data),
          mp_mask(other.mp_mask ? other.mp_mask->clone() : nullptr)
    {
    }
    virtual ~OutputDataIterator() = default;

    OutputDataIterator& operator=(const OutputDataIterator& right)
    {
        OutputDataIterator copy(right);
        swapContents(copy);
        return *this;
    }
    template <class TValue2, class TContainer2>
    OutputDataIterator& operator=(const OutputDataIterator<TValue2, TContainer2>& right)
    {
        OutputDataIterator copy(right);
        swapContents(copy);
        return *this;
    }

    //! To the next valid cell; an unmasked iterator never moves past the end.
    virtual OutputDataIterator& operator++()
    {
        if (mp_mask)
            m_current_index = mp_mask->getNextIndex(m_current_index);
        else if (mp_output_data && m_current_index < mp_output_data->getAllocatedSize())
            ++m_current_index;
        return *this;
    }
    //! Advances and returns a copy (with its own mask) of the old position.
    virtual OutputDataIterator operator++(int)
    {
        OutputDataIterator result(*this);
        this->operator++();
        return result;
    }

    //! The value at the current index (no range check). A map without a value store throws
    //! ClassInitializationException "Low-level data object was not yet initialized".
    virtual TValue& operator*() const { return storeOf()[m_current_index]; }
    virtual TValue* operator->() const { return &storeOf()[m_current_index]; }

    virtual void swapContents(OutputDataIterator& other)
    {
        std::swap(m_current_index, other.m_current_index);
        std::swap(mp_output_data, other.mp_output_data);
        std::swap(mp_mask, other.mp_mask);
    }

    //! Takes a clone of mask, sized to the map, and moves to its first valid index.
    void setMask(const Mask& mask)
    {
        if (&mask != mp_mask.get()) {
            std::unique_ptr<Mask> p_clone(mask.clone());
            p_clone->setMaxIndex(mp_output_data ? mp_output_data->getAllocatedSize() : 0);
            mp_mask = std::move(p_clone);
        }
        m_current_index = mp_mask->getFirstValidIndex();
    }

    //! The flat index of the current cell.
    size_t getIndex() const { return m_current_index; }
    TContainer* getContainer() const { return mp_output_data; }
    const Mask* getMask() const { return mp_mask.get(); }

    //! Equal when on the same map at the same index; masks are not compared.
    template <class TValue2, class TContainer2>
    bool operator==(const OutputDataIterator<TValue2, TContainer2>& other) const
    {
        return static_cast<const void*>(mp_output_data)
                   == static_cast<const void*>(other.getContainer())
               && m_current_index == other.getIndex();
    }
    template <class TValue2, class TContainer2>
    bool operator!=(const OutputDataIterator<TValue2, TContainer2>& other) const
    {
        return !(*this == other);
    }

private:
    template <class TValue2, class TContainer2> friend class OutputDataIterator;

    auto& storeOf() const
    {
        if (!mp_output_data || !mp_output_data->mp_ll_data)
            throw Exceptions::ClassInitializationException(
                "Low-level data object was not yet initialized");
        return *mp_output_data->mp_ll_data;
    }

    size_t m_current_index;
    TContainer* mp_output_data; //!< not owned
    std::unique_ptr<Mask> mp_mask; //!< a clone, null when unmasked
};

#endif // KORVANE_OUTPUTDATAITERATOR_H
