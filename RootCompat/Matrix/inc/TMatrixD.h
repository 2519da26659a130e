// Dense matrices of double: see TMatrixT.h.
#ifndef ROOTCOMPAT_TMATRIXD_H
#define ROOTCOMPAT_TMATRIXD_H
#include "TMatrixT.h"
#endif
