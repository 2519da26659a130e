// The Mersenne twister generator.
#include "TRandom3.h"
#include "TClass.h"

#include <chrono>

// Replaces the uniform source of TRandom with a Mersenne twister held in fEngine, while fSeed
// merely records the seed.
RootCompatClassImp(TRandom3, "TRandom")

TRandom3::TRandom3(UInt_t seed) : TRandom(seed ? seed : 4357)
{
    SetName("Random3");
    SetTitle("Random number generator: Mersenne Twister");
    // The base constructor ran TRandom's own SetSeed, which does not reach fEngine, so the engine
    // is seeded here. This also applies the clock seed for 0.
    SetSeed(seed);
}

TObject* TRandom3::Clone(const char* newname) const
{
    TRandom3* r = new TRandom3(*this);
    if (newname && *newname)
        r->SetName(newname);
    return r;
}

void TRandom3::SetSeed(UInt_t seed)
{
    if (seed == 0) {
        std::random_device rd;
        seed = rd() ^ static_cast<UInt_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
        if (seed == 0)
            seed = 4357;
    }
    fSeed = seed;
    fEngine.seed(seed);
}

Double_t TRandom3::Rndm(Int_t)
{
    for (;;) {
        UInt_t y = static_cast<UInt_t>(fEngine());
        // Zero is skipped, keeping results strictly between 0 and 1.
        if (y)
            return y * 2.3283064365386963e-10; // 2^-32
    }
}

void TRandom3::RndmArray(Int_t n, Double_t* array)
{
    for (Int_t i = 0; i < n; ++i)
        array[i] = Rndm();
}
