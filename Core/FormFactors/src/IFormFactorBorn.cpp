// Born form factors: the amplitude of a detector bin and the large-bin approximation.
#include "IFormFactorBorn.h"

#include "Exceptions.h"
#include "FormFactorMath.h"
#include "GaussLegendre.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_expint.h>

#include <algorithm>
#include <cmath>
#include <string>

complex_t IFormFactorBorn::evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                                    double alpha_f) const
{
    (void)alpha_i;
    (void)alpha_f;
    const Bin1DCVector q_bin(k_i - k_f_bin.m_q_lower, k_i - k_f_bin.m_q_upper);
    if (useLargeBinApproximation(q_bin))
        return getVolume() * bigZPart(q_bin) * bigRadialPart(q_bin);
    return evaluate_for_q(q_bin.getMidPoint());
}

double IFormFactorBorn::getVolume() const
{
    return std::abs(evaluate_for_q(cvector_t()));
}

bool IFormFactorBorn::useLargeBinApproximation(const Bin1DCVector& q_bin) const
{
    // The vertical extent first: a bin of one point (every cell of a detector evaluated at its
    // grid points) is decided without the square root of the radial extent.
    const double dqz = std::abs(q_bin.m_q_upper.z - q_bin.m_q_lower.z);
    if (dqz == 0.0)
        return false;
    const complex_t dqx = q_bin.m_q_upper.x - q_bin.m_q_lower.x;
    const complex_t dqy = q_bin.m_q_upper.y - q_bin.m_q_lower.y;
    const double dqr = std::abs(std::sqrt(dqx * dqx + dqy * dqy));
    if (dqr == 0.0)
        return false;
    if (dqr > M_PI / (2.0 * getRadius()))
        return true;
    return dqz > M_PI / (2.0 * getHeight());
}

namespace {

// The integral of sinc^2 from 0 to x: Si(2x) - sin^2(x)/x.
double integratedSincSquared(double x)
{
    if (x == 0.0)
        return 0.0;
    gsl_sf_result si;
    const int status = gsl_sf_Si_e(2.0 * x, &si);
    if (status != GSL_SUCCESS)
        throw Exceptions::RuntimeErrorException("IFormFactorBorn::bigZPart() -> GSL error '"
                                                + std::string(gsl_strerror(status))
                                                + "' in Si(" + std::to_string(2.0 * x) + ")");
    const double s = std::sin(x);
    return si.val - s * s / x;
}

} // namespace

complex_t IFormFactorBorn::bigZPart(const Bin1DCVector& q_bin) const
{
    const double height = getHeight();
    const double a = 0.5 * height * q_bin.m_q_lower.z.real();
    const double b = 0.5 * height * q_bin.m_q_upper.z.real();
    double mean_square;
    if (std::abs(b - a) < 1e-3) {
        // too narrow a range for the difference of the integrals: the mid point
        const double s = FormFactorMath::Sinc(0.5 * (a + b));
        mean_square = s * s;
    } else {
        mean_square = (integratedSincSquared(b) - integratedSincSquared(a)) / (b - a);
    }
    const complex_t qz_mid = 0.5 * (q_bin.m_q_lower.z + q_bin.m_q_upper.z);
    const complex_t phase = 0.5 * height * qz_mid;
    return std::sqrt(std::max(mean_square, 0.0)) * std::exp(complex_t(-phase.imag(), phase.real()));
}

double IFormFactorBorn::bigRadialPart(const Bin1DCVector& q_bin) const
{
    const double radius = getRadius();
    const double qx0 = q_bin.m_q_lower.x.real(), qy0 = q_bin.m_q_lower.y.real();
    const double dqx = q_bin.m_q_upper.x.real() - qx0, dqy = q_bin.m_q_upper.y.real() - qy0;
    // |disc|^2 oscillates with 2 q_r R along the diagonal
    const double phase = 2.0 * radius * std::sqrt(dqx * dqx + dqy * dqy);
    const complex_t mean = GaussLegendre::IntegrateWithPlaneWave(
        0.0, 1.0, complex_t(0.0), phase, [&](double t) {
            const double qx = qx0 + t * dqx, qy = qy0 + t * dqy;
            const double d = FormFactorMath::DiscFactor((qx * qx + qy * qy) * radius * radius);
            return complex_t(d * d);
        });
    return std::sqrt(std::max(mean.real(), 0.0));
}
