// Dense vectors of T (TVectorD for double): n components indexed 0..n-1, checked on access.
#ifndef ROOTCOMPAT_TVECTORT_H
#define ROOTCOMPAT_TVECTORT_H

#include "TObject.h"

#include <vector>

// Holds its components in one std::vector, whose size is the only record of the dimension. Square
// brackets forward to the call operator, so both forms share its range check, while GetMatrixArray
// hands out the raw storage without one.
template <class Element> class TVectorT : public TObject {
public:
    TVectorT() = default;
    explicit TVectorT(Int_t n);
    TVectorT(Int_t n, const Element* elements);
    TVectorT(const TVectorT& v) = default;
    TVectorT& operator=(const TVectorT& v) = default;
    ~TVectorT() override = default;

    TObject* Clone(const char* newname = "") const override;
    Int_t GetNrows() const { return static_cast<Int_t>(fElements.size()); }
    Int_t GetNoElements() const { return GetNrows(); }
    Int_t GetLwb() const { return 0; }
    // An empty vector gives -1, so a loop from GetLwb() up to and including GetUpb() does not run.
    Int_t GetUpb() const { return GetNrows() - 1; }
    // Null or not, this must not be dereferenced when the vector is empty, and a resize can
    // invalidate it.
    Element* GetMatrixArray() { return fElements.data(); }
    const Element* GetMatrixArray() const { return fElements.data(); }
    // Component i; i outside 0..n-1 throws std::out_of_range.
    Element& operator()(Int_t i);
    Element operator()(Int_t i) const;
    Element& operator[](Int_t i) { return (*this)(i); }
    Element operator[](Int_t i) const { return (*this)(i); }
    TVectorT& ResizeTo(Int_t n);
    TVectorT& Zero();
    TVectorT& operator*=(Element val);
    TVectorT& operator+=(const TVectorT& v);
    TVectorT& operator-=(const TVectorT& v);
    Element Norm2Sqr() const;
    Element Sum() const;
    void Print(Option_t* option = "") const override;

private:
    std::vector<Element> fElements;

    ClassDefOverride(TVectorT, 4)
};

// Two vectors multiply to a single Element, unlike the member operator*=, which scales by a value.
template <class Element> Element operator*(const TVectorT<Element>& v1, const TVectorT<Element>& v2);

typedef TVectorT<Double_t> TVectorD;
typedef TVectorT<Float_t> TVectorF;

#endif // ROOTCOMPAT_TVECTORT_H
