// Paracrystal sums.
#include "InterferenceFunctionTools.h"

#include "Numeric.h"

double InterferenceFunctionTools::paracrystalSum(const std::complex<double>& log_phi, double n_cells)
{
    const std::complex<double> u = -expm1(log_phi); // 1 - Phi
    const double u_abs = std::abs(u);
    if (n_cells <= 0) {
        if (u_abs < Numeric::double_epsilon)
            return 2.0 / Numeric::double_epsilon;
        return 2.0 * u.real() / std::norm(u) - 1.0;
    }
    // A finite paracrystal of N cells: at |N u| << 1 every cell scatters in phase and S -> N.
    if (n_cells * u_abs < 1e-8)
        return n_cells;
    const std::complex<double> phi = 1.0 - u;
    const std::complex<double> v = -expm1(n_cells * log_phi); // 1 - Phi^N
    const std::complex<double> s = (1.0 + phi) / u - 2.0 * phi * v / (n_cells * u * u);
    return s.real();
}
