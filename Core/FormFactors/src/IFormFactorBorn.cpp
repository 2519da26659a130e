// Born form factors: the amplitude of a detector bin and the large-bin approximation.
#include "IFormFactorBorn.h"

#include "FormFactorMath.h"
#include "GaussLegendre.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

void IFormFactorBorn::evaluateChannels(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                                       double alpha_f, complex_t result[4]) const
{
    const cvector_t& lo = k_f_bin.m_q_lower;
    const cvector_t& hi = k_f_bin.m_q_upper;
    if (lo == hi) {
        // a bin of one point (the mid point of a point is the point itself)
        evaluate_for_channels(k_i.x - lo.x, k_i.y - lo.y, k_i.z, lo.z, result);
        return;
    }
    const Bin1DCVector q_bin(k_i - lo, k_i - hi);
    if (useLargeBinApproximation(q_bin)) {
        IFormFactor::evaluateChannels(k_i, k_f_bin, alpha_i, alpha_f, result);
        return;
    }
    const cvector_t q_mid = q_bin.getMidPoint();
    evaluate_for_channels(q_mid.x, q_mid.y, k_i.z, 0.5 * (lo.z + hi.z), result);
}

void IFormFactorBorn::evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                            const complex_t& b, complex_t result[4]) const
{
    for (int m = 0; m < 4; ++m)
        result[m] = evaluate_for_q(cvector_t(qx, qy, channel_sign_i[m] * a - channel_sign_f[m] * b));
}

double IFormFactorBorn::getVolume() const
{
    return std::abs(evaluate_for_q(cvector_t()));
}

bool IFormFactorBorn::useLargeBinApproximation(const Bin1DCVector& q_bin) const
{
    const complex_t dqx = q_bin.m_q_upper.x - q_bin.m_q_lower.x;
    const complex_t dqy = q_bin.m_q_upper.y - q_bin.m_q_lower.y;
    const complex_t dqz = q_bin.m_q_upper.z - q_bin.m_q_lower.z;
    if (dqz.real() == 0.0 && dqz.imag() == 0.0)
        return false;
    // dqr = |sqrt(w)| = sqrt(|w|) for w = dqx^2 + dqy^2 (plain complex squares); the tests
    // dqr > pi/(2R) and |dqz| > pi/(2H) are made on the squares of both sides, which keeps them
    // strict and spares two dependent square roots in every bin
    const double wr = dqx.real() * dqx.real() - dqx.imag() * dqx.imag() + dqy.real() * dqy.real()
                      - dqy.imag() * dqy.imag();
    const double wi = 2.0 * (dqx.real() * dqx.imag() + dqy.real() * dqy.imag());
    const double dqr4 = wr * wr + wi * wi;
    if (dqr4 == 0.0)
        return false;
    const double radial_limit = M_PI / (2.0 * getRadius());
    const double radial_limit2 = radial_limit * radial_limit;
    if (dqr4 > radial_limit2 * radial_limit2)
        return true;
    const double vertical_limit = M_PI / (2.0 * getHeight());
    return dqz.real() * dqz.real() + dqz.imag() * dqz.imag() > vertical_limit * vertical_limit;
}

namespace {

// The integral F(x) of an even integrand f from 0 to x, tabulated with f at steps of 0.05 up to
// 500 and interpolated by cubic Hermite polynomials (error below 1e-7); beyond 500 the tail
// T(x), the integral from x to infinity, continues it: F(x) = F(500) + T(500) - T(x).
class IntegralTable {
public:
    IntegralTable(double (*integrand)(double), double (*tail)(double))
        : m_tail(tail), m_step(0.05), m_x_max(500.0)
    {
        const std::size_t n = std::size_t(m_x_max / m_step + 0.5) + 1;
        m_value.resize(n);
        m_slope.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double x = double(i) * m_step;
            m_slope[i] = integrand(x);
            if (i == 0) {
                m_value[i] = 0.0;
                continue;
            }
            const complex_t cell = GaussLegendre::IntegrateWithPlaneWave(
                x - m_step, x, complex_t(0.0), 0.0, [&](double t) { return complex_t(integrand(t)); });
            m_value[i] = m_value[i - 1] + cell.real();
        }
    }

    double operator()(double x) const
    {
        x = std::abs(x);
        if (x >= m_x_max)
            return m_value.back() + m_tail(m_x_max) - m_tail(x);
        const double u = x / m_step;
        std::size_t i = std::size_t(u);
        if (i >= m_value.size() - 1)
            i = m_value.size() - 2;
        const double t = u - double(i);
        const double h00 = (1 + 2 * t) * (1 - t) * (1 - t), h10 = t * (1 - t) * (1 - t);
        const double h01 = t * t * (3 - 2 * t), h11 = t * t * (t - 1);
        return h00 * m_value[i] + h10 * m_step * m_slope[i] + h01 * m_value[i + 1]
               + h11 * m_step * m_slope[i + 1];
    }

private:
    double (*m_tail)(double);
    double m_step, m_x_max;
    std::vector<double> m_value; //!< F at the nodes
    std::vector<double> m_slope; //!< f at the nodes
};

double sincSquared(double x)
{
    const double s = FormFactorMath::Sinc(x);
    return s * s;
}

// sin^2 t / t^2 = (1 - cos 2t) / (2 t^2), integrated by parts
double sincSquaredTail(double x)
{
    const double s = std::sin(2.0 * x), c = std::cos(2.0 * x);
    return 0.5 / x + s / (4.0 * x * x) - c / (4.0 * x * x * x) - 3.0 * s / (8.0 * x * x * x * x);
}

double discSquared(double x)
{
    const double d = FormFactorMath::DiscFactor(x * x);
    return d * d;
}

// (2 J1(t)/t)^2 = 4 (1 - sin 2t) / (pi t^3) + O(t^-4)
double discSquaredTail(double x)
{
    return (2.0 - 2.0 * std::cos(2.0 * x) / x) / (M_PI * x * x);
}

const IntegralTable& sincSquaredIntegral()
{
    static const IntegralTable table(sincSquared, sincSquaredTail);
    return table;
}

const IntegralTable& discSquaredIntegral()
{
    static const IntegralTable table(discSquared, discSquaredTail);
    return table;
}

//! The mean of an even function over [a, b] from its tabulated integral; the value at the mid
//! point for a range too short for the difference.
double meanOver(double a, double b, const IntegralTable& integral, double (*f)(double))
{
    if (std::abs(b - a) < 0.1)
        return f(0.5 * (a + b));
    // the integral from 0 is odd in x for an even integrand
    const double fa = a < 0.0 ? -integral(a) : integral(a);
    const double fb = b < 0.0 ? -integral(b) : integral(b);
    return (fb - fa) / (b - a);
}

} // namespace

complex_t IFormFactorBorn::bigZPart(const Bin1DCVector& q_bin) const
{
    const double height = getHeight();
    const double a = 0.5 * height * q_bin.m_q_lower.z.real();
    const double b = 0.5 * height * q_bin.m_q_upper.z.real();
    const double mean_square = meanOver(a, b, sincSquaredIntegral(), sincSquared);
    const complex_t qz_mid = 0.5 * (q_bin.m_q_lower.z + q_bin.m_q_upper.z);
    const complex_t phase = 0.5 * height * qz_mid;
    return std::sqrt(std::max(mean_square, 0.0)) * std::exp(complex_t(-phase.imag(), phase.real()));
}

double IFormFactorBorn::bigRadialPart(const Bin1DCVector& q_bin) const
{
    // The range of q_r R over the bin, taken along the segment between its corners in the
    // q_x-q_y plane (real parts): from the point of the segment nearest the axis to the farther
    // corner.
    const double radius = getRadius();
    const double x0 = q_bin.m_q_lower.x.real(), y0 = q_bin.m_q_lower.y.real();
    const double x1 = q_bin.m_q_upper.x.real(), y1 = q_bin.m_q_upper.y.real();
    const double dx = x1 - x0, dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? -(x0 * dx + y0 * dy) / length2 : 0.0;
    t = std::min(1.0, std::max(0.0, t));
    const double near_x = x0 + t * dx, near_y = y0 + t * dy;
    const double r_min = radius * std::sqrt(near_x * near_x + near_y * near_y);
    const double r_max = radius * std::sqrt(std::max(x0 * x0 + y0 * y0, x1 * x1 + y1 * y1));
    const double mean_square = meanOver(r_min, r_max, discSquaredIntegral(), discSquared);
    return std::sqrt(std::max(mean_square, 0.0));
}
