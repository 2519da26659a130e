// Numerics shared by the paracrystal interference functions (internal to the library).
#ifndef KORVANE_INTERFERENCEFUNCTIONTOOLS_H
#define KORVANE_INTERFERENCEFUNCTIONTOOLS_H

#include <cmath>
#include <complex>

namespace InterferenceFunctionTools {

//! exp(z) - 1 without the loss of digits of the direct form for small |z|.
inline std::complex<double> expm1(const std::complex<double>& z)
{
    double x = z.real(), y = z.imag();
    double s = std::sin(0.5 * y);
    return std::complex<double>(std::expm1(x) * std::cos(y) - 2.0 * s * s, std::exp(x) * std::sin(y));
}

//! The structure factor of a one-dimensional paracrystal whose Phi = exp(log_phi), infinite
//! (n_cells <= 0) or of n_cells cells:
//!   infinite: Re[(1 + Phi)/(1 - Phi)] = 2 Re(1/u) - 1 with u = 1 - Phi;
//!   finite:   Re[(1 + Phi)/(1 - Phi) - 2 Phi (1 - Phi^N) / (N (1 - Phi)^2)]
//!             = 1 + 2 Re[Phi (N u - (1 - Phi^N)) / (N u^2)].
//! u, 1 - Phi^N and their difference N u - (1 - Phi^N) (a series where N u is small) are formed
//! without cancellation, so S stays accurate next to the peaks and at q -> 0. Where the sum
//! diverges (Phi = 1 exactly, an undamped infinite paracrystal at a peak) the value is capped at
//! 2 / epsilon.
double paracrystalSum(const std::complex<double>& log_phi, double n_cells);

} // namespace InterferenceFunctionTools

#endif // KORVANE_INTERFERENCEFUNCTIONTOOLS_H
