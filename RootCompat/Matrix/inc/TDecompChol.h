// Cholesky decomposition of a symmetric positive-definite matrix M = U^T U with U upper
// triangular (Eigen's LLT on the upper triangle).  Decompose() returns false, with a message,
// for a matrix that is not square or not positive definite beyond the tolerance.
#ifndef ROOTCOMPAT_TDECOMPCHOL_H
#define ROOTCOMPAT_TDECOMPCHOL_H

#include "TMatrixT.h"
#include "TObject.h"
#include "TVectorT.h"

class TDecompChol : public TObject {
public:
    TDecompChol() = default;
    explicit TDecompChol(Int_t nrows);
    // tol: a pivot (squared diagonal element of U) at or below it counts as failure.
    explicit TDecompChol(const TMatrixD& a, Double_t tol = 0.0);
    TDecompChol(const TDecompChol&) = default;
    TDecompChol& operator=(const TDecompChol&) = default;
    ~TDecompChol() override = default;

    TObject* Clone(const char* newname = "") const override;
    virtual void SetMatrix(const TMatrixD& a);
    Double_t GetTol() const { return fTol; }
    Double_t SetTol(Double_t tol);
    // Factorises the matrix; true on success.  A second call returns the first result.
    virtual Bool_t Decompose();
    Bool_t IsDecomposed() const { return fDecomposed; }
    // The factor U (zero matrix before a successful Decompose).
    const TMatrixD& GetU() const { return fU; }
    // Solves M x = b in place; false when the decomposition is not available.
    virtual Bool_t Solve(TVectorD& b);
    virtual Double_t Determinant();

private:
    TMatrixD fMatrix;
    TMatrixD fU;
    Double_t fTol = 0;
    Bool_t fDecomposed = kFALSE;
    Bool_t fTried = kFALSE;
    Bool_t fOk = kFALSE;

    ClassDefOverride(TDecompChol, 2)
};

#endif // ROOTCOMPAT_TDECOMPCHOL_H
