// Ordered collections: see TCollection.h.
#ifndef ROOTCOMPAT_TSEQCOLLECTION_H
#define ROOTCOMPAT_TSEQCOLLECTION_H
#include "TCollection.h"
#endif
