// The core's own minimizers: the single evaluation and the scan.
#include "MinimizerScan.h"
#include "MinimizerTest.h"

#include "Exceptions.h"
#include "FitParameter.h"
#include "FitSuiteParameters.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {
// Provides two minimizers that need no outside library: one evaluates the chi-squared once at the
// start values, the other scans each free parameter over a grid. Both first take the parameters
// and the function, then minimize(), after which the minimum and the values can be read. The scan
// inherits the storage of values, names and call count from the single evaluation and adds limits
// and steps, which must stay in line with the values by index.
void checkVariable(const char* where, size_t index, size_t size)
{
    if (index >= size) {
        std::ostringstream msg;
        msg << where << " -> Error! Variable index " << index << " is outside the " << size
            << " variables.";
        throw Exceptions::OutOfBoundsException(msg.str());
    }
}
} // namespace

MinimizerTest::MinimizerTest() : m_min_value(0.0), m_n_calls(0) {}

void MinimizerTest::setParameter(size_t index, const FitParameter* par)
{
    if (!par)
        throw Exceptions::NullPointerException(
            "MinimizerTest::setParameter() -> Error! No fit parameter given.");
    // New variables must arrive in the order 0, 1, 2 and so on, which leaves no gaps; an index
    // already known replaces its entry.
    if (index > m_values.size()) {
        std::ostringstream msg;
        msg << "MinimizerTest::setParameter() -> Error! Variable " << index
            << " given before variable " << m_values.size() << ".";
        throw Exceptions::LogicErrorException(msg.str());
    }
    if (index == m_values.size()) {
        m_values.push_back(par->getValue());
        m_names.push_back(par->getName());
    } else {
        m_values[index] = par->getValue();
        m_names[index] = par->getName();
    }
}

// Calls the overridable setParameter(), so a scan stores limits and steps as well. Variables
// beyond the new list are not removed; call clear() before giving a shorter one.
void MinimizerTest::setParameters(const FitSuiteParameters& pars)
{
    for (size_t i = 0; i < pars.size(); ++i)
        setParameter(i, pars[i]);
}

void MinimizerTest::setChiSquaredFunction(function_chi2_t fun_chi2, size_t)
{
    m_fcn = fun_chi2;
}

// Accepted and ignored, as neither minimizer uses a gradient; the inherited body would throw.
void MinimizerTest::setGradientFunction(function_gradient_t, size_t, size_t) {}

void MinimizerTest::minimize()
{
    if (!m_fcn)
        throw Exceptions::NullPointerException(
            "MinimizerTest::minimize() -> Error! No chi-squared function set.");
    m_min_value = m_fcn(m_values.data());
    ++m_n_calls;
}

double MinimizerTest::getValueOfVariableAtMinimum(size_t index) const
{
    checkVariable("MinimizerTest::getValueOfVariableAtMinimum()", index, m_values.size());
    return m_values[index];
}

double MinimizerTest::getErrorOfVariable(size_t index) const
{
    checkVariable("MinimizerTest::getErrorOfVariable()", index, m_values.size());
    // A single evaluation gives no error estimate, so a valid index yields zero.
    return 0.0;
}

// Leaves the function and the call count in place, so the count runs on over several fits.
void MinimizerTest::clear()
{
    m_values.clear();
    m_names.clear();
    m_min_value = 0.0;
}

void MinimizerTest::printResults() const
{
    std::cout << "MinimizerTest: one evaluation at the start values, chi2 " << m_min_value
              << ", calls " << m_n_calls << std::endl;
    for (size_t i = 0; i < m_values.size(); ++i)
        std::cout << "   " << std::setw(3) << i << " " << m_names[i] << " " << m_values[i]
                  << std::endl;
}

MinimizerScan::MinimizerScan(int nbins) : m_nbins(nbins)
{
    // The grid divides by the number of values minus one, which would be zero for a single value.
    if (nbins < 2) {
        std::ostringstream msg;
        msg << "MinimizerScan::MinimizerScan() -> Error! A scan needs at least 2 values per "
               "parameter; "
            << nbins << " given.";
        throw Exceptions::LogicErrorException(msg.str());
    }
}

void MinimizerScan::setParameter(size_t index, const FitParameter* par)
{
    // Goes first because it rejects a null parameter and an index out of order before anything is
    // read here.
    MinimizerTest::setParameter(index, par);
    const AttLimits limits = par->getAttLimits();
    if (index == m_limits.size()) {
        m_limits.push_back(limits);
        m_steps.push_back(par->getStep());
    } else {
        m_limits[index] = limits;
        m_steps[index] = par->getStep();
    }
}

void MinimizerScan::clear()
{
    MinimizerTest::clear();
    m_limits.clear();
    m_steps.clear();
}

// Scans one parameter after another, each with the earlier ones already at their best values, so
// it does not cover combinations. Ten values and two free parameters take 1 + 2 * 10 = 21 calls.
void MinimizerScan::minimize()
{
    if (!m_fcn)
        throw Exceptions::NullPointerException(
            "MinimizerScan::minimize() -> Error! No chi-squared function set.");
    std::vector<double> best = m_values;
    // The start point is the mark to beat: a grid point replaces it only with a strictly smaller
    // value.
    double best_value = m_fcn(best.data());
    ++m_n_calls;
    const int n = m_nbins;
    for (size_t k = 0; k < m_values.size(); ++k) {
        const AttLimits& limits = m_limits[k];
        if (limits.isFixed())
            continue;
        double low, high;
        if (limits.hasLowerAndUpperLimits()) {
            low = limits.getLowerLimit();
            high = limits.getUpperLimit();
        } else {
            const double step = m_steps[k] > 0 ? m_steps[k] : 1.0;
            // Without both limits the grid is centred on the current value. Five values with step
            // 0.5 around 2 run from 1 to 3.
            low = best[k] - 0.5 * (n - 1) * step;
            high = best[k] + 0.5 * (n - 1) * step;
            // Shifts the whole range instead of cutting it, which keeps the spacing: with a lower
            // limit of 1.5, the range 1 to 3 becomes 1.5 to 3.5.
            if (limits.hasLowerLimit() && low < limits.getLowerLimit()) {
                high += limits.getLowerLimit() - low;
                low = limits.getLowerLimit();
            }
            if (limits.hasUpperLimit() && high > limits.getUpperLimit()) {
                low -= high - limits.getUpperLimit();
                high = limits.getUpperLimit();
            }
        }
        // Only entry k of this copy varies in the loop below.
        std::vector<double> trial = best;
        for (int i = 0; i < n; ++i) {
            // The product is formed in double before the division, so no integer division occurs;
            // i = 0 gives the low end and i = n - 1 the high end.
            trial[k] = low + (high - low) * i / (n - 1);
            const double value = m_fcn(trial.data());
            ++m_n_calls;
            if (value < best_value) {
                best_value = value;
                best[k] = trial[k];
            }
        }
    }
    // Stored only at the end, so an exception from the function keeps the earlier values. The last
    // point evaluated need not be the best one.
    m_values = best;
    m_min_value = best_value;
}

void MinimizerScan::printResults() const
{
    std::cout << "MinimizerScan: " << m_nbins << " values per parameter, best chi2 " << m_min_value
              << ", calls " << m_n_calls << std::endl;
    for (size_t i = 0; i < m_values.size(); ++i)
        std::cout << "   " << std::setw(3) << i << " " << m_names[i] << " " << m_values[i]
                  << std::endl;
}
