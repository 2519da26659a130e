// Dense matrices of T (TMatrixD for double), rows and columns indexed from 0, checked on access,
// with the products the program forms (matrix times vector, matrix times matrix) and transposes.
// The arithmetic runs on Eigen inside the library.
#ifndef ROOTCOMPAT_TMATRIXT_H
#define ROOTCOMPAT_TMATRIXT_H

#include "TObject.h"
#include "TVectorT.h"

#include <vector>

template <class Element> class TMatrixT : public TObject {
public:
    enum EMatrixCreatorsOp1 { kZero, kUnit, kTransposed, kInverted, kAtA };

    TMatrixT() = default;
    // An nrows x ncols matrix of zeros; negative sizes throw std::invalid_argument.
    TMatrixT(Int_t nrows, Int_t ncols);
    // From row-major elements (column-major with option "F").
    TMatrixT(Int_t nrows, Int_t ncols, const Element* elements, Option_t* option = "");
    TMatrixT(EMatrixCreatorsOp1 op, const TMatrixT& prototype);
    TMatrixT(const TMatrixT& m) = default;
    TMatrixT& operator=(const TMatrixT& m) = default;
    ~TMatrixT() override = default;

    TObject* Clone(const char* newname = "") const override;
    Int_t GetNrows() const { return fNrows; }
    Int_t GetNcols() const { return fNcols; }
    Int_t GetNoElements() const { return fNrows * fNcols; }
    Int_t GetRowLwb() const { return 0; }
    Int_t GetRowUpb() const { return fNrows - 1; }
    Int_t GetColLwb() const { return 0; }
    Int_t GetColUpb() const { return fNcols - 1; }
    // Row-major elements.
    Element* GetMatrixArray() { return fElements.data(); }
    const Element* GetMatrixArray() const { return fElements.data(); }
    // Element (row, col); outside the matrix throws std::out_of_range.
    Element& operator()(Int_t row, Int_t col);
    Element operator()(Int_t row, Int_t col) const;

    // m[row][col], checked like operator().
    class Row {
    public:
        Row(TMatrixT* m, Int_t row) : fMatrix(m), fRow(row) {}
        Element& operator[](Int_t col) { return (*fMatrix)(fRow, col); }

    private:
        TMatrixT* fMatrix;
        Int_t fRow;
    };
    class ConstRow {
    public:
        ConstRow(const TMatrixT* m, Int_t row) : fMatrix(m), fRow(row) {}
        Element operator[](Int_t col) const { return (*fMatrix)(fRow, col); }

    private:
        const TMatrixT* fMatrix;
        Int_t fRow;
    };
    Row operator[](Int_t row) { return Row(this, row); }
    ConstRow operator[](Int_t row) const { return ConstRow(this, row); }

    TMatrixT& ResizeTo(Int_t nrows, Int_t ncols);
    TMatrixT& Zero();
    TMatrixT& UnitMatrix();
    TMatrixT& T();
    TMatrixT& Transpose(const TMatrixT& source);
    TMatrixT& operator*=(Element val);
    TMatrixT& operator+=(const TMatrixT& m);
    TMatrixT& operator-=(const TMatrixT& m);
    Bool_t IsSymmetric() const;
    void Print(Option_t* option = "") const override;

private:
    Int_t fNrows = 0;
    Int_t fNcols = 0;
    std::vector<Element> fElements; // row-major

    ClassDefOverride(TMatrixT, 4)
};

// Products; inner sizes that do not match throw std::invalid_argument.
template <class Element> TVectorT<Element> operator*(const TMatrixT<Element>& a, const TVectorT<Element>& v);
template <class Element> TMatrixT<Element> operator*(const TMatrixT<Element>& a, const TMatrixT<Element>& b);
template <class Element> TMatrixT<Element> operator+(const TMatrixT<Element>& a, const TMatrixT<Element>& b);
template <class Element> TMatrixT<Element> operator-(const TMatrixT<Element>& a, const TMatrixT<Element>& b);

typedef TMatrixT<Double_t> TMatrixD;
typedef TMatrixT<Float_t> TMatrixF;

#endif // ROOTCOMPAT_TMATRIXT_H
