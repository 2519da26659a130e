// Dense vectors.
#include "TVectorT.h"
#include "TClass.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

// Implements a dense vector over fElements, whose size is the vector's length. Constructors and
// ResizeTo() set that length and fill new places with zeros, and the arithmetic loops over the
// storage directly. Operations on two vectors first compare sizes through checkSameSize(), and bad
// sizes or indices raise standard exceptions. A negative length is refused before the cast to
// size_t, which would turn it into a huge number.
template <class Element> TVectorT<Element>::TVectorT(Int_t n)
{
    if (n < 0)
        throw std::invalid_argument("TVectorT: the number of elements must not be negative, got " + std::to_string(n));
    fElements.assign(static_cast<size_t>(n), Element(0));
}

// The delegated constructor refuses a negative n before the copy runs. Null elements leave zeros;
// otherwise the array must hold n values.
template <class Element> TVectorT<Element>::TVectorT(Int_t n, const Element* elements) : TVectorT(n)
{
    if (elements)
        std::copy(elements, elements + n, fElements.begin());
}

template <class Element> TObject* TVectorT<Element>::Clone(const char*) const
{
    return new TVectorT(*this);
}

template <class Element> Element& TVectorT<Element>::operator()(Int_t i)
{
    if (i < 0 || i >= GetNrows()) {
        std::ostringstream msg;
        msg << "TVectorT: request element " << i << " outside the vector range 0 - " << GetNrows() - 1;
        throw std::out_of_range(msg.str());
    }
    return fElements[static_cast<size_t>(i)];
}

template <class Element> Element TVectorT<Element>::operator()(Int_t i) const
{
    // Reuses the range check above; the element is only read, so casting const away changes
    // nothing.
    return const_cast<TVectorT*>(this)->operator()(i);
}

// Leading elements survive: (1, 2, 3) resized to 5 becomes (1, 2, 3, 0, 0), and resized to 2
// becomes (1, 2).
template <class Element> TVectorT<Element>& TVectorT<Element>::ResizeTo(Int_t n)
{
    if (n < 0)
        throw std::invalid_argument("TVectorT::ResizeTo: negative size " + std::to_string(n));
    fElements.resize(static_cast<size_t>(n), Element(0));
    return *this;
}

template <class Element> TVectorT<Element>& TVectorT<Element>::Zero()
{
    std::fill(fElements.begin(), fElements.end(), Element(0));
    return *this;
}

template <class Element> TVectorT<Element>& TVectorT<Element>::operator*=(Element val)
{
    for (auto& e : fElements)
        e *= val;
    return *this;
}

namespace {

// Must run before the element loops, which take their limit from one vector and index the other
// with it.
template <class V> void checkSameSize(const V& a, const V& b, const char* what)
{
    if (a.GetNrows() != b.GetNrows()) {
        std::ostringstream msg;
        msg << "TVectorT::" << what << ": vectors of " << a.GetNrows() << " and " << b.GetNrows()
            << " elements do not match";
        throw std::invalid_argument(msg.str());
    }
}

} // namespace

template <class Element> TVectorT<Element>& TVectorT<Element>::operator+=(const TVectorT& v)
{
    checkSameSize(*this, v, "operator+=");
    for (size_t i = 0; i < fElements.size(); ++i)
        fElements[i] += v.fElements[i];
    return *this;
}

template <class Element> TVectorT<Element>& TVectorT<Element>::operator-=(const TVectorT& v)
{
    checkSameSize(*this, v, "operator-=");
    for (size_t i = 0; i < fElements.size(); ++i)
        fElements[i] -= v.fElements[i];
    return *this;
}

// The squared length, with no root taken: (3, 4) gives 25. The sum is kept in Element, so a
// Float_t vector adds up in single precision.
template <class Element> Element TVectorT<Element>::Norm2Sqr() const
{
    Element s = 0;
    for (auto e : fElements)
        s += e * e;
    return s;
}

template <class Element> Element TVectorT<Element>::Sum() const
{
    Element s = 0;
    for (auto e : fElements)
        s += e;
    return s;
}

template <class Element> void TVectorT<Element>::Print(Option_t*) const
{
    std::printf("\nVector (%d)  is as follows\n\n     |        1  |\n------------------\n", GetNrows());
    for (Int_t i = 0; i < GetNrows(); ++i)
        std::printf("%4d |%11.4g \n", i, static_cast<double>(fElements[static_cast<size_t>(i)]));
    std::printf("\n");
}

// The scalar product: (1, 2) and (3, 4) give 3 + 8 = 11, and two empty vectors give 0. As a free
// function it reads elements through the range-checked operator().
template <class Element> Element operator*(const TVectorT<Element>& v1, const TVectorT<Element>& v2)
{
    checkSameSize(v1, v2, "operator*");
    Element s = 0;
    for (Int_t i = 0; i < v1.GetNrows(); ++i)
        s += v1(i) * v2(i);
    return s;
}

// Only these element types can be linked from other sources, as the bodies are defined here; the
// free operator* needs its own lines below.
template class TVectorT<Double_t>;
template class TVectorT<Float_t>;
template Double_t operator*(const TVectorT<Double_t>&, const TVectorT<Double_t>&);
template Float_t operator*(const TVectorT<Float_t>&, const TVectorT<Float_t>&);
