// Cholesky decomposition on Eigen.
#include "TDecompChol.h"
#include "TClass.h"
#include "TError.h"

#include <Eigen/Dense>

#include <cmath>

// Factorises a symmetric positive definite matrix A as U^T U, then uses the factor to solve linear
// systems and to get the determinant. SetMatrix() stores A and clears the state flags. Solve() and
// Determinant() call Decompose() themselves, which works once per stored matrix and afterwards
// returns the outcome it kept, success or failure.
RootCompatClassImp(TDecompChol, "TObject")

namespace {

using RowMat = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

} // namespace

TDecompChol::TDecompChol(Int_t nrows) : fMatrix(nrows, nrows), fU(nrows, nrows) {}

TDecompChol::TDecompChol(const TMatrixD& a, Double_t tol) : fTol(tol)
{
    SetMatrix(a);
}

TObject* TDecompChol::Clone(const char*) const
{
    return new TDecompChol(*this);
}

void TDecompChol::SetMatrix(const TMatrixD& a)
{
    fMatrix = a;
    fU.ResizeTo(a.GetNrows(), a.GetNcols());
    fU.Zero();
    fDecomposed = kFALSE;
    fTried = kFALSE;
    fOk = kFALSE;
}

Double_t TDecompChol::SetTol(Double_t tol)
{
    // Set the tolerance before the first Decompose(): an outcome already kept is not recomputed
    // for a new one.
    Double_t old = fTol;
    fTol = tol;
    return old;
}

Bool_t TDecompChol::Decompose()
{
    if (fTried)
        return fOk;
    fTried = kTRUE;
    const Int_t n = fMatrix.GetNrows();
    if (n != fMatrix.GetNcols()) {
        ::Error("TDecompChol::Decompose", "matrix should be square, it is %d x %d", n, fMatrix.GetNcols());
        return kFALSE;
    }
    if (n == 0) {
        ::Error("TDecompChol::Decompose", "matrix is empty");
        return kFALSE;
    }
    Eigen::Map<const RowMat> m(fMatrix.GetMatrixArray(), n, n);
    // The upper triangle defines the symmetric matrix, as ROOT reads it.
    Eigen::LLT<RowMat, Eigen::Upper> llt(m);
    if (llt.info() != Eigen::Success) {
        ::Error("TDecompChol::Decompose", "matrix not positive definite");
        return kFALSE;
    }
    RowMat u = llt.matrixU();
    for (Int_t i = 0; i < n; ++i) {
        // The negated > makes a NaN pivot fail too, while infinity would pass it and needs
        // isfinite(). The pivot is the squared diagonal: U(i,i) = 0.1 is compared as 0.01.
        if (!(u(i, i) * u(i, i) > fTol) || !std::isfinite(u(i, i))) {
            ::Error("TDecompChol::Decompose", "matrix not positive definite (pivot %d = %g at tolerance %g)", i,
                    u(i, i) * u(i, i), fTol);
            return kFALSE;
        }
    }
    // Copied only once every pivot has passed, so a failed run leaves fU zeroed.
    Eigen::Map<RowMat>(fU.GetMatrixArray(), n, n) = u;
    fDecomposed = kTRUE;
    fOk = kTRUE;
    return kTRUE;
}

Bool_t TDecompChol::Solve(TVectorD& b)
{
    if (!Decompose())
        return kFALSE;
    const Int_t n = fU.GetNrows();
    if (b.GetNrows() != n) {
        ::Error("TDecompChol::Solve", "vector of %d elements for a %d x %d matrix", b.GetNrows(), n, n);
        return kFALSE;
    }
    Eigen::Map<const RowMat> u(fU.GetMatrixArray(), n, n);
    Eigen::Map<Eigen::VectorXd> x(b.GetMatrixArray(), n);
    // U^T y = b, then U x = y.
    x = u.transpose().triangularView<Eigen::Lower>().solve(x);
    // The solution replaces b. With A = (4 2; 2 5), U = (2 1; 0 2), b = (8, 12) gives y = (4, 4),
    // then x = (1, 2).
    x = u.triangularView<Eigen::Upper>().solve(x);
    return kTRUE;
}

Double_t TDecompChol::Determinant()
{
    if (!Decompose())
        return 0;
    // det A is det(U) squared: a diagonal of (2, 2) gives 4 * 4 = 16.
    Double_t d = 1;
    for (Int_t i = 0; i < fU.GetNrows(); ++i)
        d *= fU(i, i) * fU(i, i);
    return d;
}
