// ROOT's namespace of mathematical constants and functions: the ones the program and this layer
// call (Gaussian, powers, logs, extrema, binary search, sorting, physical constants).
#ifndef ROOTCOMPAT_TMATH_H
#define ROOTCOMPAT_TMATH_H

#include "Rtypes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace TMath {

// These constants are constexpr functions, so they need parentheses at the call but still work in
// constant expressions. Multiples and conversion factors derive from Pi(), while Ln10() and LogE()
// are separate literals that must stay reciprocals.
constexpr Double_t Pi() { return 3.14159265358979323846; }
constexpr Double_t TwoPi() { return 2.0 * Pi(); }
constexpr Double_t PiOver2() { return Pi() / 2.0; }
constexpr Double_t PiOver4() { return Pi() / 4.0; }
constexpr Double_t InvPi() { return 1.0 / Pi(); }
constexpr Double_t RadToDeg() { return 180.0 / Pi(); }
constexpr Double_t DegToRad() { return Pi() / 180.0; }
constexpr Double_t Sqrt2() { return 1.4142135623730950488016887242097; }
constexpr Double_t E() { return 2.71828182845904523536; }
constexpr Double_t Ln10() { return 2.30258509299404568402; }
constexpr Double_t LogE() { return 0.43429448190325182765; }
constexpr Double_t C() { return 2.99792458e8; }      // m s^-1
// H() and Hbar() are independent literals tied by Hbar = H / (2 pi); changing one means changing
// the other.
constexpr Double_t H() { return 6.62606896e-34; }    // J s
constexpr Double_t Hbar() { return 1.054571628e-34; } // J s
constexpr Double_t K() { return 1.3806504e-23; }     // J K^-1
constexpr Double_t Na() { return 6.02214179e+23; }   // mol^-1
constexpr Double_t Qe() { return 1.602176487e-19; }  // C
constexpr Double_t EulerGamma() { return 0.577215664901532860606512090082402431042; }

// The overloads keep the argument's type, so an integer stays an integer. The most negative Int_t
// or Long_t has no positive counterpart and must not be passed.
inline Double_t Abs(Double_t d) { return std::fabs(d); }
inline Float_t Abs(Float_t d) { return std::fabs(d); }
inline Int_t Abs(Int_t d) { return std::abs(d); }
inline Long_t Abs(Long_t d) { return std::labs(d); }
inline Double_t Sqrt(Double_t x) { return std::sqrt(x); }
inline Double_t Exp(Double_t x) { return std::exp(x); }
inline Double_t Log(Double_t x) { return std::log(x); }
inline Double_t Log10(Double_t x) { return std::log10(x); }
inline Double_t Log2(Double_t x) { return std::log2(x); }
inline Double_t Power(Double_t x, Double_t y) { return std::pow(x, y); }
inline Double_t Power(Double_t x, Int_t y) { return std::pow(x, y); }
inline Double_t Sq(Double_t x) { return x * x; }
inline Double_t Sin(Double_t x) { return std::sin(x); }
inline Double_t Cos(Double_t x) { return std::cos(x); }
inline Double_t Tan(Double_t x) { return std::tan(x); }
// Clamping absorbs rounding: 1.0000000002 gives pi/2 instead of NaN. A NaN argument fails both
// comparisons and still comes out as NaN.
inline Double_t ASin(Double_t x) { return std::asin(x < -1 ? -1 : (x > 1 ? 1 : x)); }
inline Double_t ACos(Double_t x) { return std::acos(x < -1 ? -1 : (x > 1 ? 1 : x)); }
inline Double_t ATan(Double_t x) { return std::atan(x); }
// With x == 0 the result depends on y alone, and ATan2(0, 0) is 0 whatever the signs of the zeros.
inline Double_t ATan2(Double_t y, Double_t x) { return x != 0 ? std::atan2(y, x) : (y > 0 ? Pi() / 2 : (y < 0 ? -Pi() / 2 : 0)); }
inline Double_t SinH(Double_t x) { return std::sinh(x); }
inline Double_t CosH(Double_t x) { return std::cosh(x); }
inline Double_t TanH(Double_t x) { return std::tanh(x); }
inline Double_t Floor(Double_t x) { return std::floor(x); }
inline Double_t Ceil(Double_t x) { return std::ceil(x); }
// Flooring before the cast matters for negatives: -1.5 gives -2, where a bare cast would give -1.
// The result must fit in Int_t.
inline Int_t FloorNint(Double_t x) { return static_cast<Int_t>(std::floor(x)); }
inline Int_t CeilNint(Double_t x) { return static_cast<Int_t>(std::ceil(x)); }
// Nearest integer; halves go to the even neighbour, as ROOT's Nint does.
inline Int_t Nint(Double_t x)
{
    Int_t i;
    if (x >= 0) {
        // The cast truncates toward zero, so adding 0.5 first rounds to nearest; x must be within
        // Int_t range.
        i = static_cast<Int_t>(x + 0.5);
        // An odd result reached exactly means x was a half: 2.5 becomes 3 and steps back to 2,
        // while 3.5 becomes 4 and stays.
        if (i & 1 && x + 0.5 == static_cast<Double_t>(i))
            i--;
    } else {
        i = static_cast<Int_t>(x - 0.5);
        // Mirror case for negatives: -2.5 becomes -3, which is odd and exact, and moves up to -2.
        if (i & 1 && x - 0.5 == static_cast<Double_t>(i))
            i++;
    }
    return i;
}
inline Double_t Hypot(Double_t x, Double_t y) { return std::hypot(x, y); }
inline Double_t Erf(Double_t x) { return std::erf(x); }
inline Double_t Erfc(Double_t x) { return std::erfc(x); }
inline Double_t Gamma(Double_t z) { return std::tgamma(z); }
inline Double_t LnGamma(Double_t z) { return std::lgamma(z); }
inline Bool_t IsNaN(Double_t x) { return std::isnan(x); }
inline Bool_t Finite(Double_t x) { return std::isfinite(x); }
inline Double_t QuietNaN() { return std::numeric_limits<Double_t>::quiet_NaN(); }
inline Double_t Infinity() { return std::numeric_limits<Double_t>::infinity(); }
template <typename T> inline T Limits_Max() { return std::numeric_limits<T>::max(); }
// Takes the magnitude of a and the sign of b; b equal to zero, even -0.0, counts as positive.
inline Double_t Sign(Double_t a, Double_t b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }
inline Bool_t Even(Long_t a) { return !(a & 1); }
inline Bool_t Odd(Long_t a) { return (a & 1); }
// The comparison is strict, so an epsilon of 0 rejects even identical values.
inline Bool_t AreEqualAbs(Double_t af, Double_t bf, Double_t epsilon) { return std::fabs(af - bf) < epsilon; }
inline Bool_t AreEqualRel(Double_t af, Double_t bf, Double_t relPrec)
{
    // The tolerance scales with the mean magnitude: 100 and 101 at relPrec 0.01 differ by 1
    // against a limit of 1.005, so they match. Using <= lets two zeros compare equal.
    return std::fabs(af - bf) <= 0.5 * relPrec * (std::fabs(af) + std::fabs(bf));
}

template <typename T> inline T Max(T a, T b) { return a >= b ? a : b; }
template <typename T> inline T Min(T a, T b) { return a <= b ? a : b; }
// Mixed types cannot deduce T in the template. This overload accepts Float_t with Double_t, but
// Int_t with Double_t is ambiguous and needs a cast.
inline Double_t Max(Double_t a, Double_t b) { return a >= b ? a : b; }
inline Double_t Min(Double_t a, Double_t b) { return a <= b ? a : b; }
inline Int_t Max(Int_t a, Int_t b) { return a >= b ? a : b; }
inline Int_t Min(Int_t a, Int_t b) { return a <= b ? a : b; }
// The value comes last, after both bounds: Range(0, 10, 12) gives 10.
template <typename T> inline T Range(T lb, T ub, T x) { return x < lb ? lb : (x > ub ? ub : x); }

// The Gaussian exp(-((x - mean)/sigma)^2 / 2), divided by sqrt(2 pi) sigma when norm is true.
// sigma 0 gives 1e30, as ROOT returns.
inline Double_t Gaus(Double_t x, Double_t mean = 0, Double_t sigma = 1, Bool_t norm = kFALSE)
{
    if (sigma == 0)
        return 1.e30;
    Double_t arg = (x - mean) / sigma;
    // Beyond 39 sigma the value is 0 (exp would underflow anyway).
    if (arg < -39.0 || arg > 39.0)
        return 0.0;
    // For x = 2 with the default mean and sigma this is exp(-2), about 0.1353, or about 0.0540
    // once normalised.
    Double_t res = std::exp(-0.5 * arg * arg);
    if (!norm)
        return res;
    return res / (2.50662827463100024 * sigma);
}
// Breit-Wigner (Cauchy) density with full width gamma.
inline Double_t BreitWigner(Double_t x, Double_t mean = 0, Double_t gamma = 1)
{
    // The peak is 2 / (pi gamma), and it halves at mean +/- gamma / 2: about 0.637 and 0.318 for
    // gamma 1.
    Double_t bw = gamma / ((x - mean) * (x - mean) + gamma * gamma / 4);
    return bw / (2 * Pi());
}
inline Double_t Poisson(Double_t x, Double_t par)
{
    if (x < 0)
        return 0;
    // Zero is handled apart because par = 0 would make 0 * log(0) a NaN below; here it gives 1.
    if (x == 0.0)
        return 1. / std::exp(par);
    // Working in logarithms keeps the power and the factorial from overflowing, and allows
    // non-integer x. For x = 2, par = 3: exp(2.197 - 0.693 - 3), about 0.224.
    return std::exp(x * std::log(par) - LnGamma(x + 1.) - par);
}

// Index of the last element <= value in the sorted array (length n), -1 when value is below all.
template <typename T> Long64_t BinarySearch(Long64_t n, const T* array, T value)
{
    // upper_bound finds the first element above value, so one step back is the last one not above
    // it. In {1, 2, 2, 5}, value 2 gives 3 - 1 = 2.
    const T* pind = std::upper_bound(array, array + n, value);
    return (pind - array) - 1;
}
inline Long64_t BinarySearch(Long64_t n, const Double_t* array, Double_t value)
{
    // The explicit template argument is essential: without it this overload would be chosen again
    // and recurse endlessly.
    return BinarySearch<Double_t>(n, array, value);
}

template <typename T> Long64_t LocMin(Long64_t n, const T* a)
{
    // Empty or null input gives -1, so check the result before indexing with it. Ties go to the
    // lowest index, as in LocMax.
    if (n <= 0 || !a)
        return -1;
    return std::min_element(a, a + n) - a;
}
template <typename T> Long64_t LocMax(Long64_t n, const T* a)
{
    if (n <= 0 || !a)
        return -1;
    return std::max_element(a, a + n) - a;
}
// The result is dereferenced unchecked, so n must be at least 1, here and in MaxElement.
template <typename T> T MinElement(Long64_t n, const T* a) { return *std::min_element(a, a + n); }
template <typename T> T MaxElement(Long64_t n, const T* a) { return *std::max_element(a, a + n); }
template <typename T> Double_t Mean(Long64_t n, const T* a)
{
    if (n <= 0)
        return 0;
    // Summing in Double_t avoids integer truncation: {1, 2} averages 1.5.
    Double_t s = 0;
    for (Long64_t i = 0; i < n; ++i)
        s += a[i];
    return s / n;
}
template <typename T> Double_t RMS(Long64_t n, const T* a)
{
    if (n <= 1)
        return 0;
    // Spread about the mean with divisor n - 1, not the root of the mean square: {1, 2, 3, 4} has
    // squared deviations summing to 5, giving sqrt(5 / 3), about 1.291.
    Double_t m = Mean(n, a), s = 0;
    for (Long64_t i = 0; i < n; ++i)
        s += (a[i] - m) * (a[i] - m);
    return std::sqrt(s / (n - 1));
}
// index[0..n-1] gets the permutation sorting a (decreasing when down).
template <typename Element, typename Index> void Sort(Index n, const Element* a, Index* index, Bool_t down = kTRUE)
{
    for (Index i = 0; i < n; i++)
        index[i] = i;
    // Only index is reordered; the comparators look values up in a. Stability keeps equal elements
    // in their original order both ways: {3, 1, 3} gives 0, 2, 1 down and 1, 0, 2 up. NaN elements
    // would break the ordering the sort requires.
    if (down)
        std::stable_sort(index, index + n, [a](Index i, Index j) { return a[i] > a[j]; });
    else
        std::stable_sort(index, index + n, [a](Index i, Index j) { return a[i] < a[j]; });
}

} // namespace TMath

#endif // ROOTCOMPAT_TMATH_H
