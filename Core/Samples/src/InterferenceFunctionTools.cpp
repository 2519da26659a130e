// Paracrystal sums.
#include "InterferenceFunctionTools.h"

#include "Numeric.h"

namespace {
//! expm1(N z) - N expm1(z) = sum_{k >= 2} (N^k - N) z^k / k!, the difference of two nearly equal
//! terms when |N z| is small, from its series there.
std::complex<double> expm1Difference(const std::complex<double>& z, double n)
{
    const std::complex<double> nz = n * z;
    if (std::abs(nz) >= 1.0)
        return InterferenceFunctionTools::expm1(nz) - n * InterferenceFunctionTools::expm1(z);
    std::complex<double> term = nz; // (N z)^k / k!
    std::complex<double> sum(0.0);
    double n_power = 1.0; // N^(1-k)
    for (int k = 2; k < 40; ++k) {
        term *= nz / double(k);
        n_power /= n;
        const std::complex<double> add = term * (1.0 - n_power);
        sum += add;
        if (std::abs(add) <= 1e-17 * std::abs(sum))
            break;
    }
    return sum;
}

//! z with its imaginary part less the nearest multiple k of 2 pi, taken in two parts (2 pi as a
//! double and the rest) so that the remainder keeps its digits for large k.
std::complex<double> reducedPhase(const std::complex<double>& z)
{
    const double two_pi_high = 6.283185307179586232;    // 2 pi rounded to double
    const double two_pi_low = 2.4492935982947064e-16;   // 2 pi - two_pi_high
    const double k = std::nearbyint(z.imag() / two_pi_high);
    if (k == 0.0 || !std::isfinite(k))
        return z;
    const double phase = std::fma(-k, two_pi_high, z.imag()) - k * two_pi_low;
    return std::complex<double>(z.real(), phase);
}
} // namespace

double InterferenceFunctionTools::paracrystalSum(const std::complex<double>& log_phi, double n_cells)
{
    const std::complex<double> u = -expm1(log_phi); // 1 - Phi
    const double u_abs = std::abs(u);
    if (n_cells <= 0) {
        if (u_abs < Numeric::double_epsilon)
            return 2.0 / Numeric::double_epsilon;
        return 2.0 * u.real() / std::norm(u) - 1.0;
    }
    // A finite paracrystal of N cells: as u -> 0 every cell scatters in phase and S -> N, to
    // within a relative N |u| (the form below would square u into underflow there).
    if (u_abs < 1e-150)
        return n_cells;
    // S = 1 + 2 Re sum_{n=1}^{N-1} (1 - n/N) Phi^n = 1 + 2 Re[Phi (N u - (1 - Phi^N)) / (N u^2)],
    // with N u - (1 - Phi^N) = expm1(N z) - N expm1(z) for Phi = e^z. For a whole N, Phi and
    // Phi^N do not change when the phase of z moves by a multiple of 2 pi: z is taken with its
    // phase in [-pi, pi], so that next to a peak of any order z is small and the difference
    // comes from its series, not from two nearly equal terms of size N |u|.
    const std::complex<double> z =
        n_cells == std::floor(n_cells) ? reducedPhase(log_phi) : log_phi;
    const std::complex<double> phi = 1.0 - u;
    const std::complex<double> s = phi * expm1Difference(z, n_cells) / (n_cells * u * u);
    return 1.0 + 2.0 * s.real();
}
