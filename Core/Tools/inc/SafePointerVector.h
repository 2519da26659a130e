// SafePointerVector<T>: a vector of pointers that owns the objects they point to. Copies are
// deep (every element cloned, in order, so two vectors never share an element); clear() and the
// destructor delete every non-null element in list order.
#ifndef KORVANE_SAFEPOINTERVECTOR_H
#define KORVANE_SAFEPOINTERVECTOR_H

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <class T> class SafePointerVector {
public:
    typedef typename std::vector<T*>::iterator iterator;
    typedef typename std::vector<T*>::const_iterator const_iterator;

    SafePointerVector() {}
    //! Deep copy: a clone of every element (a null element stays null).
    SafePointerVector(const SafePointerVector& other)
    {
        // Should a clone fail, the destructor of the half-made copy is not run: a holder does
        // the cleaning up.
        SafePointerVector made;
        made.m_pointers.reserve(other.m_pointers.size());
        for (const T* element : other.m_pointers)
            made.m_pointers.push_back(element ? element->clone() : nullptr);
        std::swap(m_pointers, made.m_pointers);
    }
    SafePointerVector(SafePointerVector&& other) noexcept : m_pointers(std::move(other.m_pointers))
    {
        other.m_pointers.clear();
    }
    virtual ~SafePointerVector() { clear(); }

    //! Deep assignment: this vector's own elements are deleted, then it holds clones of the
    //! other's, in order. Assigning a vector to itself changes nothing. Should a clone fail, this
    //! vector is left as it was.
    SafePointerVector& operator=(const SafePointerVector& other)
    {
        if (this != &other) {
            SafePointerVector copy(other);
            std::swap(m_pointers, copy.m_pointers);
        }
        return *this;
    }
    SafePointerVector& operator=(SafePointerVector&& other) noexcept
    {
        if (this != &other) {
            clear();
            std::swap(m_pointers, other.m_pointers);
        }
        return *this;
    }

    //! Appends; the vector takes the element over, and deletes it should the append fail.
    void push_back(T* element)
    {
        std::unique_ptr<T> owned(element);
        m_pointers.push_back(element);
        owned.release();
    }

    size_t size() const { return m_pointers.size(); }
    bool empty() const { return m_pointers.empty(); }
    T* operator[](size_t index) { return m_pointers[index]; }
    const T* operator[](size_t index) const { return m_pointers[index]; }
    iterator begin() { return m_pointers.begin(); }
    iterator end() { return m_pointers.end(); }
    const_iterator begin() const { return m_pointers.begin(); }
    const_iterator end() const { return m_pointers.end(); }

    //! Deletes every non-null element, in list order, then empties the list.
    void clear()
    {
        for (T* element : m_pointers)
            delete element;
        m_pointers.clear();
    }

private:
    std::vector<T*> m_pointers;
};

#endif // KORVANE_SAFEPOINTERVECTOR_H
