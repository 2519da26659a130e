// Fit parameters: plain and linked.
#include "FitParameter.h"
#include "FitParameterLinked.h"

#include "Exceptions.h"
#include "ParameterPool.h"

#include <algorithm>
#include <cmath>
#include <iostream>

// Holds the value, step, error and limits of a fit parameter and, in the linked kind, passes a new
// value on to the pool parameters tied to it. Links are gathered by matching a wildcard against a
// pool, and from then on setValue() keeps the linked parameters equal to the fit parameter. Adding
// a link does not write the current value into it; that takes a later setValue().
FitParameter::FitParameter() : m_value(0.), m_step(0.), m_error(0.) {}

FitParameter::FitParameter(const std::string& name, double value, double step,
                           const AttLimits& limits, double error)
    : INamed(name), AttLimits(limits), m_value(value), m_step(step), m_error(error)
{
}

void FitParameter::print(std::ostream& ostr) const
{
    ostr << getName() << " value:" << m_value << " step:" << m_step << " error:" << m_error;
    if (hasLowerLimit())
        ostr << " lower:" << getLowerLimit();
    if (hasUpperLimit())
        ostr << " upper:" << getUpperLimit();
    if (isFixed())
        ostr << " fixed";
}

FitParameterLinked::FitParameterLinked() {}

FitParameterLinked::FitParameterLinked(const std::string& name, double value, double step,
                                       const AttLimits& limits, double error)
    : FitParameter(name, value, step, limits, error)
{
}

void FitParameterLinked::setValue(double value)
{
    FitParameter::setValue(value);
    // Parameters that already hold the value are not written again.
    for (RealParameterWrapper& par : m_pool_parameters) {
        // getValue() throws for a null handle; a comparison with NaN is false, so NaN counts as
        // different and is overwritten.
        if (!(par.getValue() == value))
            par.setValue(value);
    }
}

// A parameter already linked is skipped, so overlapping wildcards do not link it twice.
void FitParameterLinked::addParameter(const RealParameterWrapper& par)
{
    if (std::find(m_pool_parameters.begin(), m_pool_parameters.end(), par)
        == m_pool_parameters.end())
        m_pool_parameters.push_back(par);
}

size_t FitParameterLinked::addMatchedParametersFromPool(const ParameterPool* pool,
                                                        const std::string& wildcard)
{
    if (!pool)
        throw Exceptions::NullPointerException(
            "FitParameterLinked::addMatchedParametersFromPool() -> Error! No pool given for '"
            + wildcard + "'.");
    const std::vector<RealParameterWrapper> matched = pool->getMatchedParameters(wildcard);
    for (const RealParameterWrapper& par : matched)
        addParameter(par);
    // Counts the matches, including those already linked, so 0 means that the wildcard fits
    // nothing in this pool. FitSuite::linkFitParameters relies on that.
    return matched.size();
}

void FitParameterLinked::print(std::ostream& ostr) const
{
    FitParameter::print(ostr);
    ostr << " linked:" << m_pool_parameters.size();
}
