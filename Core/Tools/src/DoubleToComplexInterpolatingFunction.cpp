// Interpolation in a table of complex values over a real argument.
#include "DoubleToComplexInterpolatingFunction.h"
#include "Exceptions.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Interpolates linearly between complex values tabulated over a real argument. The constructor
// checks the table and copies it into two parallel vectors, which evaluate() searches by
// bisection. A map iterates in ascending key order without duplicates, so the arguments increase
// strictly and no interval has zero width.
DoubleToComplexInterpolatingFunction::DoubleToComplexInterpolatingFunction(
    const std::map<double, std::complex<double>>& table, int imode)
{
    if (imode != Linear) {
        std::ostringstream msg;
        msg << "DoubleToComplexInterpolatingFunction() -> Error! Unknown interpolating mode "
            << imode << " (0 is linear interpolation).";
        throw Exceptions::LogicErrorException(msg.str());
    }
    if (table.size() < 2) {
        std::ostringstream msg;
        msg << "DoubleToComplexInterpolatingFunction() -> Error! Interpolation needs at least two "
               "table points, got "
            << table.size() << ".";
        throw Exceptions::LogicErrorException(msg.str());
    }
    for (const auto& entry : table) {
        if (!std::isfinite(entry.first)) {
            std::ostringstream msg;
            msg << "DoubleToComplexInterpolatingFunction() -> Error! The table holds the argument "
                << entry.first << ".";
            throw Exceptions::LogicErrorException(msg.str());
        }
        m_arguments.push_back(entry.first);
        m_values.push_back(entry.second);
    }
}

std::complex<double> DoubleToComplexInterpolatingFunction::evaluate(double x) const
{
    const double low = m_arguments.front(), high = m_arguments.back();
    // Tolerates rounding in the caller's argument; a table from 0 to 10 gets a slack of 1e-9 at
    // either end.
    const double slack = 1e-10 * (high - low);
    // The negated form also rejects NaN, for which both comparisons are false.
    if (!(x >= low - slack && x <= high + slack)) {
        std::ostringstream msg;
        msg.precision(17);
        msg << "DoubleToComplexInterpolatingFunction::evaluate() -> Error! The argument " << x
            << " lies outside the table's range " << low << " to " << high << ".";
        throw Exceptions::OutOfBoundsException(msg.str());
    }
    // Arguments within the slack take the end value instead of being extrapolated. After both
    // tests x lies strictly inside the table, so the search below finds an upper index of at least
    // 1.
    if (x <= low)
        return m_values.front();
    if (x >= high)
        return m_values.back();
    // The first table point above x, and the one before it.
    const size_t upper = static_cast<size_t>(
        std::upper_bound(m_arguments.begin(), m_arguments.end(), x) - m_arguments.begin());
    const size_t lower = upper - 1;
    // The fraction of the interval passed: x = 2.5 between 2 and 4 gives t = 0.25.
    const double t = (x - m_arguments[lower]) / (m_arguments[upper] - m_arguments[lower]);
    return m_values[lower] + t * (m_values[upper] - m_values[lower]);
}
