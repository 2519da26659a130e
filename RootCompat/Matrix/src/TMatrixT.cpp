// Dense matrices on Eigen.
#include "TMatrixT.h"
#include "TClass.h"

#include <Eigen/Dense>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Implements a dense matrix whose elements lie row by row in one vector, fElements, with element
// (i, j) at i * fNcols + j. Simple operations loop over that storage; products and inversion wrap
// it in Eigen maps, which is why the Eigen type here is row-major. ResizeTo() and Transpose() are
// where the shape and the storage change together, and the constructors build on them. Mismatched
// shapes and bad indices raise standard exceptions before any element is touched.
template <class E> using RowMat = Eigen::Matrix<E, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
template <class E> using Vec = Eigen::Matrix<E, Eigen::Dynamic, 1>;

} // namespace

template <class Element> TMatrixT<Element>::TMatrixT(Int_t nrows, Int_t ncols)
{
    ResizeTo(nrows, ncols);
}

// Null elements leave the matrix zeroed; otherwise the array must hold nrows * ncols values. An
// option starting with F or f reads them column by column: in a 2 x 3 matrix, element (0, 1) then
// comes from elements[1 * 2 + 0], the third value, instead of elements[1].
template <class Element>
TMatrixT<Element>::TMatrixT(Int_t nrows, Int_t ncols, const Element* elements, Option_t* option)
    : TMatrixT(nrows, ncols)
{
    if (!elements)
        return;
    bool fortran = option && (option[0] == 'F' || option[0] == 'f');
    for (Int_t i = 0; i < nrows; ++i)
        for (Int_t j = 0; j < ncols; ++j)
            fElements[static_cast<size_t>(i * ncols + j)] = fortran ? elements[j * nrows + i] : elements[i * ncols + j];
}

// Builds a new matrix from the prototype, which stays unchanged. kZero needs no more than
// ResizeTo(), since a fresh matrix is filled with zeros.
template <class Element> TMatrixT<Element>::TMatrixT(EMatrixCreatorsOp1 op, const TMatrixT& prototype)
{
    switch (op) {
    case kZero:
        ResizeTo(prototype.fNrows, prototype.fNcols);
        break;
    case kUnit:
        ResizeTo(prototype.fNrows, prototype.fNcols);
        UnitMatrix();
        break;
    case kTransposed:
        Transpose(prototype);
        break;
    // The product A^T A is square in the prototype's column count: a 2 x 3 prototype gives 3 x 3.
    case kAtA: {
        TMatrixT t;
        t.Transpose(prototype);
        *this = t * prototype;
        break;
    }
    case kInverted: {
        if (prototype.fNrows != prototype.fNcols)
            throw std::invalid_argument("TMatrixT: only a square matrix can be inverted");
        Eigen::Map<const RowMat<Element>> a(prototype.fElements.data(), prototype.fNrows, prototype.fNcols);
        // Full pivoting reveals the rank, so isInvertible() can turn down a singular matrix before
        // inverse() is asked for; without pivoting over the whole matrix Eigen offers no such
        // test.
        Eigen::FullPivLU<RowMat<Element>> lu(a);
        if (!lu.isInvertible())
            throw std::invalid_argument("TMatrixT: the matrix is singular and cannot be inverted");
        // The storage must have its final size before the map below is laid over it, as a map
        // cannot grow what it writes to.
        ResizeTo(prototype.fNrows, prototype.fNcols);
        Eigen::Map<RowMat<Element>>(fElements.data(), fNrows, fNcols) = lu.inverse();
        break;
    }
    }
}

template <class Element> TObject* TMatrixT<Element>::Clone(const char*) const
{
    return new TMatrixT(*this);
}

// Both indices are checked separately because a column past the end could still fall inside the
// storage: in a 2 x 3 matrix, (0, 3) would land on element (1, 0).
template <class Element> Element& TMatrixT<Element>::operator()(Int_t row, Int_t col)
{
    if (row < 0 || row >= fNrows || col < 0 || col >= fNcols) {
        std::ostringstream msg;
        msg << "TMatrixT: request element (" << row << ", " << col << ") outside the matrix of " << fNrows << " x "
            << fNcols;
        throw std::out_of_range(msg.str());
    }
    return fElements[static_cast<size_t>(row * fNcols + col)];
}

template <class Element> Element TMatrixT<Element>::operator()(Int_t row, Int_t col) const
{
    // Shares the range check of the other overload. Dropping const does no harm here, because the
    // element is only read and returned by value.
    return const_cast<TMatrixT*>(this)->operator()(row, col);
}

// Keeps the elements that fit both shapes at their row and column, and fills the rest with zeros.
// Growing (1 2; 3 4) to 3 x 3 gives (1 2 0; 3 4 0; 0 0 0).
template <class Element> TMatrixT<Element>& TMatrixT<Element>::ResizeTo(Int_t nrows, Int_t ncols)
{
    if (nrows < 0 || ncols < 0) {
        std::ostringstream msg;
        msg << "TMatrixT: a matrix cannot have " << nrows << " x " << ncols << " elements";
        throw std::invalid_argument(msg.str());
    }
    // The old elements are moved aside because a new column count shifts the flat position of
    // every row after the first, so resizing in place would misplace them.
    std::vector<Element> old;
    old.swap(fElements);
    fElements.assign(static_cast<size_t>(nrows) * static_cast<size_t>(ncols), Element(0));
    for (Int_t i = 0; i < std::min(nrows, fNrows); ++i)
        for (Int_t j = 0; j < std::min(ncols, fNcols); ++j)
            fElements[static_cast<size_t>(i * ncols + j)] = old[static_cast<size_t>(i * fNcols + j)];
    // The counts are updated last: the copy above still needs the old ones for its limits and for
    // indexing old.
    fNrows = nrows;
    fNcols = ncols;
    return *this;
}

template <class Element> TMatrixT<Element>& TMatrixT<Element>::Zero()
{
    std::fill(fElements.begin(), fElements.end(), Element(0));
    return *this;
}

// A matrix that is not square gets ones as far as the shorter side reaches: 2 x 3 has them at flat
// positions 0 and 4.
template <class Element> TMatrixT<Element>& TMatrixT<Element>::UnitMatrix()
{
    Zero();
    for (Int_t i = 0; i < std::min(fNrows, fNcols); ++i)
        fElements[static_cast<size_t>(i * fNcols + i)] = Element(1);
    return *this;
}

// The result is built in a temporary and swapped in at the end, so source may be this very matrix.
// For a 2 x 3 source, element (0, 2) moves from flat position 2 to 2 * 2 + 0 = 4.
template <class Element> TMatrixT<Element>& TMatrixT<Element>::Transpose(const TMatrixT& source)
{
    TMatrixT t(source.fNcols, source.fNrows);
    for (Int_t i = 0; i < source.fNrows; ++i)
        for (Int_t j = 0; j < source.fNcols; ++j)
            t.fElements[static_cast<size_t>(j * source.fNrows + i)] = source.fElements[static_cast<size_t>(i * source.fNcols + j)];
    fNrows = t.fNrows;
    fNcols = t.fNcols;
    fElements.swap(t.fElements);
    return *this;
}

template <class Element> TMatrixT<Element>& TMatrixT<Element>::T()
{
    TMatrixT copy(*this);
    return Transpose(copy);
}

template <class Element> TMatrixT<Element>& TMatrixT<Element>::operator*=(Element val)
{
    for (auto& e : fElements)
        e *= val;
    return *this;
}

namespace {

// Compares rows and columns rather than element counts, since 2 x 3 and 3 x 2 both hold six
// elements. The callers rely on it to walk both storages with a single flat index.
template <class M> void checkSameShape(const M& a, const M& b, const char* what)
{
    if (a.GetNrows() != b.GetNrows() || a.GetNcols() != b.GetNcols()) {
        std::ostringstream msg;
        msg << "TMatrixT::" << what << ": matrices of " << a.GetNrows() << " x " << a.GetNcols() << " and "
            << b.GetNrows() << " x " << b.GetNcols() << " do not match";
        throw std::invalid_argument(msg.str());
    }
}

} // namespace

template <class Element> TMatrixT<Element>& TMatrixT<Element>::operator+=(const TMatrixT& m)
{
    checkSameShape(*this, m, "operator+=");
    for (size_t i = 0; i < fElements.size(); ++i)
        fElements[i] += m.fElements[i];
    return *this;
}

template <class Element> TMatrixT<Element>& TMatrixT<Element>::operator-=(const TMatrixT& m)
{
    checkSameShape(*this, m, "operator-=");
    for (size_t i = 0; i < fElements.size(); ++i)
        fElements[i] -= m.fElements[i];
    return *this;
}

// The comparison is exact, so a rounding difference in one pair makes the result false. Only pairs
// below the diagonal are visited, each against its mirror; an empty matrix counts as symmetric.
template <class Element> Bool_t TMatrixT<Element>::IsSymmetric() const
{
    if (fNrows != fNcols)
        return kFALSE;
    for (Int_t i = 0; i < fNrows; ++i)
        for (Int_t j = 0; j < i; ++j)
            if (fElements[static_cast<size_t>(i * fNcols + j)] != fElements[static_cast<size_t>(j * fNcols + i)])
                return kFALSE;
    return kTRUE;
}

// Rows are labelled from 0, values are shown with four significant digits, and the option is
// ignored.
template <class Element> void TMatrixT<Element>::Print(Option_t*) const
{
    std::printf("\n%dx%d matrix is as follows\n\n", fNrows, fNcols);
    for (Int_t i = 0; i < fNrows; ++i) {
        std::printf("%4d |", i);
        for (Int_t j = 0; j < fNcols; ++j)
            std::printf(" %11.4g", static_cast<double>(fElements[static_cast<size_t>(i * fNcols + j)]));
        std::printf("\n");
    }
    std::printf("\n");
}

template <class Element> TVectorT<Element> operator*(const TMatrixT<Element>& a, const TVectorT<Element>& v)
{
    if (a.GetNcols() != v.GetNrows()) {
        std::ostringstream msg;
        msg << "TMatrixT: cannot multiply a " << a.GetNrows() << " x " << a.GetNcols() << " matrix by a vector of "
            << v.GetNrows() << " elements";
        throw std::invalid_argument(msg.str());
    }
    TVectorT<Element> result(a.GetNrows());
    // With no rows there is nothing to compute, so no map is laid over empty storage.
    if (a.GetNrows() == 0)
        return result;
    Eigen::Map<const RowMat<Element>> ma(a.GetMatrixArray(), a.GetNrows(), a.GetNcols());
    Eigen::Map<const Vec<Element>> mv(v.GetMatrixArray(), v.GetNrows());
    Eigen::Map<Vec<Element>>(result.GetMatrixArray(), a.GetNrows()) = ma * mv;
    return result;
}

// The inner sizes must agree and the outer ones give the shape: 2 x 3 times 3 x 4 is 2 x 4. The
// result has storage of its own, so a and b may be the same square matrix.
template <class Element> TMatrixT<Element> operator*(const TMatrixT<Element>& a, const TMatrixT<Element>& b)
{
    if (a.GetNcols() != b.GetNrows()) {
        std::ostringstream msg;
        msg << "TMatrixT: cannot multiply a " << a.GetNrows() << " x " << a.GetNcols() << " matrix by a "
            << b.GetNrows() << " x " << b.GetNcols() << " matrix";
        throw std::invalid_argument(msg.str());
    }
    TMatrixT<Element> result(a.GetNrows(), b.GetNcols());
    if (result.GetNoElements() == 0)
        return result;
    Eigen::Map<const RowMat<Element>> ma(a.GetMatrixArray(), a.GetNrows(), a.GetNcols());
    Eigen::Map<const RowMat<Element>> mb(b.GetMatrixArray(), b.GetNrows(), b.GetNcols());
    Eigen::Map<RowMat<Element>>(result.GetMatrixArray(), a.GetNrows(), b.GetNcols()) = ma * mb;
    return result;
}

template <class Element> TMatrixT<Element> operator+(const TMatrixT<Element>& a, const TMatrixT<Element>& b)
{
    // Working on a copy leaves both operands unchanged; the shape check happens inside operator+=.
    TMatrixT<Element> r(a);
    r += b;
    return r;
}

template <class Element> TMatrixT<Element> operator-(const TMatrixT<Element>& a, const TMatrixT<Element>& b)
{
    TMatrixT<Element> r(a);
    r -= b;
    return r;
}

// The template bodies live in this source file, so other sources can link only against the element
// types instantiated here. A new element type needs a line here.
template class TMatrixT<Double_t>;
template class TMatrixT<Float_t>;
// These operators are free functions, which instantiating the class does not cover, so each needs
// its own line per element type.
template TVectorT<Double_t> operator*(const TMatrixT<Double_t>&, const TVectorT<Double_t>&);
template TVectorT<Float_t> operator*(const TMatrixT<Float_t>&, const TVectorT<Float_t>&);
template TMatrixT<Double_t> operator*(const TMatrixT<Double_t>&, const TMatrixT<Double_t>&);
template TMatrixT<Float_t> operator*(const TMatrixT<Float_t>&, const TMatrixT<Float_t>&);
template TMatrixT<Double_t> operator+(const TMatrixT<Double_t>&, const TMatrixT<Double_t>&);
template TMatrixT<Float_t> operator+(const TMatrixT<Float_t>&, const TMatrixT<Float_t>&);
template TMatrixT<Double_t> operator-(const TMatrixT<Double_t>&, const TMatrixT<Double_t>&);
template TMatrixT<Float_t> operator-(const TMatrixT<Float_t>&, const TMatrixT<Float_t>&);
