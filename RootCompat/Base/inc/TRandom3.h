// The Mersenne twister MT19937 (period 2^19937 - 1) behind the TRandom interface, seeded as the
// reference generator seeds it, so a seed gives the reference stream of 32-bit numbers.
#ifndef ROOTCOMPAT_TRANDOM3_H
#define ROOTCOMPAT_TRANDOM3_H

#include "TRandom.h"

#include <random>

class TRandom3 : public TRandom {
public:
    explicit TRandom3(UInt_t seed = 4357);
    TRandom3(const TRandom3&) = default;
    TRandom3& operator=(const TRandom3&) = default;
    ~TRandom3() override = default;

    TObject* Clone(const char* newname = "") const override;
    using TRandom::Rndm;
    Double_t Rndm(Int_t i = 0) override;
    using TRandom::RndmArray;
    void RndmArray(Int_t n, Double_t* array) override;
    // Seed 0 takes a seed from the clock and the operating system's entropy.
    void SetSeed(UInt_t seed = 0) override;

private:
    std::mt19937 fEngine;

    ClassDefOverride(TRandom3, 4)
};

#endif // ROOTCOMPAT_TRANDOM3_H
