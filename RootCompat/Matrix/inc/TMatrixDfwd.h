// Forward declaration of TMatrixD (see TMatrixT.h).
#ifndef ROOTCOMPAT_TMATRIXDFWD_H
#define ROOTCOMPAT_TMATRIXDFWD_H
#include "Rtypes.h"
template <class Element> class TMatrixT;
typedef TMatrixT<Double_t> TMatrixD;
#endif
