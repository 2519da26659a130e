// The linear congruential base generator and the distributions.
#include "TRandom.h"
#include "TClass.h"
#include "TRandom3.h"

#include <chrono>
#include <cmath>
#include <random>

// Provides a linear congruential generator and derives the distributions from its uniform numbers.
// They draw their randomness through Rndm, and both generators here return values strictly between
// 0 and 1, which the logarithms below rely on. The global gRandom is a TRandom3 with a fixed seed,
// so runs repeat unless it is reseeded.
RootCompatClassImp(TRandom, "TNamed")

TRandom* gRandom = new TRandom3(4357); // never deleted, like the other globals

namespace {

const Double_t kPi = 3.14159265358979323846;

UInt_t clockSeed()
{
    std::random_device rd;
    auto t = static_cast<UInt_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    UInt_t s = rd() ^ t;
    // Zero is the request for a clock seed, so it is not handed out as one.
    return s ? s : 1u;
}

} // namespace

TRandom::TRandom(UInt_t seed) : TNamed("Random", "Default Random number generator"), fSeed(0)
{
    SetSeed(seed);
}

// The copy takes over the generator's state and continues with the same numbers as the original.
TObject* TRandom::Clone(const char* newname) const
{
    TRandom* r = new TRandom(*this);
    if (newname && *newname)
        r->SetName(newname);
    return r;
}

void TRandom::SetSeed(UInt_t seed)
{
    fSeed = seed ? seed : clockSeed();
}

Double_t TRandom::Rndm(Int_t)
{
    const Double_t kCONS = 4.6566128730774E-10; // 2^-31
    for (;;) {
        // The mask keeps 31 bits, and zero is skipped. From seed 1 the next state is 1103527590,
        // which returns about 0.5139.
        fSeed = (1103515245u * fSeed + 12345u) & 0x7fffffffu;
        if (fSeed)
            return kCONS * fSeed;
    }
}

void TRandom::RndmArray(Int_t n, Float_t* array)
{
    for (Int_t i = 0; i < n; ++i)
        array[i] = static_cast<Float_t>(Rndm());
}

void TRandom::RndmArray(Int_t n, Double_t* array)
{
    for (Int_t i = 0; i < n; ++i)
        array[i] = Rndm();
}

Double_t TRandom::Uniform(Double_t x1)
{
    return x1 * Rndm();
}

Double_t TRandom::Uniform(Double_t x1, Double_t x2)
{
    return x1 + (x2 - x1) * Rndm();
}

UInt_t TRandom::Integer(UInt_t imax)
{
    if (imax == 0)
        return 0;
    UInt_t k = static_cast<UInt_t>(imax * Rndm());
    // Guards the upper end, so the result lies in 0 to imax - 1. With imax 10, a draw of 0.37
    // gives 3.
    return k >= imax ? imax - 1 : k;
}

Double_t TRandom::Gaus(Double_t mean, Double_t sigma)
{
    // Marsaglia's polar method; the second variate of each pair is dropped to keep the stream
    // independent of earlier calls.
    Double_t u, v, s;
    do {
        u = 2 * Rndm() - 1;
        v = 2 * Rndm() - 1;
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    return mean + sigma * u * std::sqrt(-2 * std::log(s) / s);
}

// Box-Muller: one radius and one angle give two independent standard normal values.
void TRandom::Rannor(Double_t& a, Double_t& b)
{
    Double_t r = std::sqrt(-2 * std::log(Rndm()));
    Double_t phi = 2 * kPi * Rndm();
    a = r * std::sin(phi);
    b = r * std::cos(phi);
}

void TRandom::Rannor(Float_t& a, Float_t& b)
{
    Double_t x, y;
    Rannor(x, y);
    a = static_cast<Float_t>(x);
    b = static_cast<Float_t>(y);
}

Double_t TRandom::Exp(Double_t tau)
{
    return -tau * std::log(Rndm());
}

// Inverts the cumulative distribution, with gamma as the full width at half maximum: a draw of
// 0.75 gives mean + gamma / 2.
Double_t TRandom::BreitWigner(Double_t mean, Double_t gamma)
{
    return mean + 0.5 * gamma * std::tan(kPi * (Rndm() - 0.5));
}

Int_t TRandom::Poisson(Double_t mean)
{
    if (mean <= 0)
        return 0;
    if (mean < 25) {
        // Product of uniforms until it falls below exp(-mean).
        Double_t expmean = std::exp(-mean);
        Double_t pir = 1;
        // Starts at -1 because n counts the factors before the last. For mean 2 the limit is about
        // 0.135; draws 0.5, 0.4 and 0.6 give products 0.5, 0.2 and 0.12, so the result is 2.
        Int_t n = -1;
        for (;;) {
            ++n;
            pir *= Rndm();
            if (pir <= expmean)
                return n;
        }
    }
    if (mean < 1e9) {
        // Rejection from a Lorentzian envelope.
        Double_t sq = std::sqrt(2 * mean);
        Double_t alxm = std::log(mean);
        // Working with logarithms keeps the large powers and factorials from overflowing.
        Double_t g = mean * alxm - std::lgamma(mean + 1);
        Double_t em, t, y;
        do {
            do {
                y = std::tan(kPi * Rndm());
                em = sq * y + mean;
            } while (em < 0);
            em = std::floor(em);
            t = 0.9 * (1 + y * y) * std::exp(em * alxm - std::lgamma(em + 1) - g);
        } while (Rndm() > t);
        return static_cast<Int_t>(em);
    }
    // For huge means a normal approximation is rounded to the nearest integer.
    return static_cast<Int_t>(Gaus(0, 1) * std::sqrt(mean) + mean + 0.5);
}

// Returns a floating-point value, so means of 1e9 and above are not tied to the range of Int_t.
Double_t TRandom::PoissonD(Double_t mean)
{
    if (mean <= 0)
        return 0;
    if (mean < 1e9)
        return Poisson(mean);
    return std::floor(Gaus(0, 1) * std::sqrt(mean) + mean + 0.5);
}

Int_t TRandom::Binomial(Int_t ntot, Double_t prob)
{
    if (prob < 0 || prob > 1)
        return 0;
    Int_t n = 0;
    // Costs one draw per trial, so time grows with ntot.
    for (Int_t i = 0; i < ntot; ++i)
        if (Rndm() <= prob)
            ++n;
    return n;
}

void TRandom::Circle(Double_t& x, Double_t& y, Double_t r)
{
    Double_t phi = Uniform(0, 2 * kPi);
    x = r * std::cos(phi);
    y = r * std::sin(phi);
}

void TRandom::Sphere(Double_t& x, Double_t& y, Double_t& z, Double_t r)
{
    Double_t a = 0, b = 0, r2 = 1;
    // Picks a point in a disc of radius 0.5 and maps it to the sphere's surface. An r2 of 0.125
    // gives z = 0 and places x and y at distance r from the axis.
    while (r2 > 0.25) {
        a = Rndm() - 0.5;
        b = Rndm() - 0.5;
        r2 = a * a + b * b;
    }
    z = r * (-1. + 8.0 * r2);
    Double_t scale = 8.0 * r * std::sqrt(0.25 - r2);
    x = a * scale;
    y = b * scale;
}
