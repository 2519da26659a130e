// Dense vectors of double: see TVectorT.h.
#ifndef ROOTCOMPAT_TVECTORD_H
#define ROOTCOMPAT_TVECTORD_H
#include "TVectorT.h"
#endif
