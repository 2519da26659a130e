// The fit suite's list of parameters.
#include "FitSuiteParameters.h"

#include "Exceptions.h"
#include "ParameterPool.h"

#include <iostream>
#include <sstream>

namespace {
// Gives access to the fit parameters by position or name, and reads or changes their values,
// errors and fixed flags in bulk. Lists of numbers follow the order of the parameters and have one
// entry for each, fixed ones included. The vector setters check the length before they change
// anything, while the pointer form of setValues() has to rely on its caller. Lookups that fail
// throw instead of returning null.
void checkIndex(size_t index, size_t size)
{
    if (index >= size) {
        std::ostringstream msg;
        msg << "FitSuiteParameters::operator[]() -> Error! Index " << index
            << " is outside the list of " << size << " fit parameters.";
        throw Exceptions::OutOfBoundsException(msg.str());
    }
}
} // namespace

FitParameter* FitSuiteParameters::operator[](size_t index)
{
    checkIndex(index, m_parameters.size());
    return m_parameters[index];
}

const FitParameter* FitSuiteParameters::operator[](size_t index) const
{
    checkIndex(index, m_parameters.size());
    return m_parameters[index];
}

// Searches in list order for the exact name, so of two parameters with equal names the first is
// returned.
FitParameter* FitSuiteParameters::getParameter(const std::string& name)
{
    for (FitParameter* par : m_parameters)
        if (par->getName() == name)
            return par;
    throw Exceptions::LogicErrorException(
        "FitSuiteParameters::getParameter() -> Error! No fit parameter named '" + name + "'.");
}

const FitParameter* FitSuiteParameters::getParameter(const std::string& name) const
{
    // The cast lets both overloads share one search, which modifies nothing.
    return const_cast<FitSuiteParameters*>(this)->getParameter(name);
}

// Reads as many values as there are parameters; the array must be at least that long, since its
// length cannot be checked here.
void FitSuiteParameters::setValues(const double* pars_values)
{
    for (size_t i = 0; i < m_parameters.size(); ++i)
        m_parameters[i]->setValue(pars_values[i]);
}

void FitSuiteParameters::setValues(const std::vector<double>& pars_values)
{
    // Three values for four parameters throw here, before the unchecked overload could read past
    // the end.
    if (pars_values.size() != m_parameters.size()) {
        std::ostringstream msg;
        msg << "FitSuiteParameters::setValues() -> Error! " << pars_values.size()
            << " values for " << m_parameters.size() << " fit parameters.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    setValues(pars_values.data());
}

// Returns the values in the order setValues() expects, so a saved list can be handed back to it.
std::vector<double> FitSuiteParameters::getValues() const
{
    std::vector<double> result;
    result.reserve(m_parameters.size());
    for (const FitParameter* par : m_parameters)
        result.push_back(par->getValue());
    return result;
}

void FitSuiteParameters::setErrors(const std::vector<double>& pars_errors)
{
    // Checked before the loop, so a wrong length leaves all errors as they were.
    if (pars_errors.size() != m_parameters.size()) {
        std::ostringstream msg;
        msg << "FitSuiteParameters::setErrors() -> Error! " << pars_errors.size()
            << " errors for " << m_parameters.size() << " fit parameters.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    for (size_t i = 0; i < m_parameters.size(); ++i)
        m_parameters[i]->setError(pars_errors[i]);
}

size_t FitSuiteParameters::getNfreeParameters() const
{
    size_t result = 0;
    for (const FitParameter* par : m_parameters)
        if (!par->isFixed())
            ++result;
    return result;
}

void FitSuiteParameters::fixAll()
{
    for (FitParameter* par : m_parameters)
        par->setFixed(true);
}

// Also frees parameters that were fixed before fixAll(); a caller who needs the earlier flags must
// save them first.
void FitSuiteParameters::releaseAll()
{
    for (FitParameter* par : m_parameters)
        par->setFixed(false);
}

// Returns how many parameters matched, even if their flag already had the wanted value. Zero
// therefore means that the pattern fits no name.
size_t FitSuiteParameters::setFixed(const std::string& pattern, bool is_fixed)
{
    size_t result = 0;
    // The plain comparison lets a name match itself even if it contains characters that are
    // special in a pattern.
    for (FitParameter* par : m_parameters)
        if (par->getName() == pattern || ParameterPool::matchesPattern(par->getName(), pattern)) {
            par->setFixed(is_fixed);
            ++result;
        }
    return result;
}

void FitSuiteParameters::printParameters() const
{
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        std::cout << "   # " << i << " ";
        m_parameters[i]->print(std::cout);
        std::cout << std::endl;
    }
}
