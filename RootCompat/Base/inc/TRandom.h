// Random numbers: the base generator (ROOT's linear congruential generator, period 2^31) with the
// distributions the program draws from (uniform, Gaussian, Poisson, exponential, ...).  Every
// distribution is built on the virtual Rndm(), so TRandom3 (Mersenne twister) inherits them.
// A given seed gives the same stream on every run; seed 0 gives a seed from the clock.
#ifndef ROOTCOMPAT_TRANDOM_H
#define ROOTCOMPAT_TRANDOM_H

#include "TNamed.h"

class TRandom : public TNamed {
public:
    explicit TRandom(UInt_t seed = 65539);
    TRandom(const TRandom&) = default;
    TRandom& operator=(const TRandom&) = default;
    ~TRandom() override = default;

    TObject* Clone(const char* newname = "") const override;

    virtual Int_t Binomial(Int_t ntot, Double_t prob);
    virtual Double_t BreitWigner(Double_t mean = 0, Double_t gamma = 1);
    virtual void Circle(Double_t& x, Double_t& y, Double_t r);
    virtual Double_t Exp(Double_t tau);
    virtual Double_t Gaus(Double_t mean = 0, Double_t sigma = 1);
    virtual UInt_t GetSeed() const { return fSeed; }
    // A uniform integer in [0, imax).
    virtual UInt_t Integer(UInt_t imax);
    virtual Int_t Poisson(Double_t mean);
    virtual Double_t PoissonD(Double_t mean);
    virtual void Rannor(Float_t& a, Float_t& b);
    virtual void Rannor(Double_t& a, Double_t& b);
    virtual void SetSeed(UInt_t seed = 65539);
    // A uniform number in (0, 1]; never exactly 0.
    virtual Double_t Rndm(Int_t i = 0);
    virtual void RndmArray(Int_t n, Float_t* array);
    virtual void RndmArray(Int_t n, Double_t* array);
    virtual void Sphere(Double_t& x, Double_t& y, Double_t& z, Double_t r);
    virtual Double_t Uniform(Double_t x1 = 1);
    virtual Double_t Uniform(Double_t x1, Double_t x2);

protected:
    UInt_t fSeed;

    ClassDefOverride(TRandom, 3)
};

// The global generator used by TF1::GetRandom, TH1::GetRandom and TH2::GetRandom2: a TRandom3 with
// ROOT's default seed 4357, never reseeded by the layer.
R__EXTERN TRandom* gRandom;

#endif // ROOTCOMPAT_TRANDOM_H
