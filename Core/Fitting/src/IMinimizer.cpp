// The default bodies of IMinimizer: each names the operation that is missing.
#include "IMinimizer.h"

#include "Exceptions.h"

namespace {
// Gives operations of the minimizer interface a body that throws NotImplementedException with the
// operation's name, so a concrete minimizer overrides just those it supports. A call to one it
// left out fails loudly instead of returning a made-up number. The helper is marked noreturn
// because it always throws, which is why the bodies with a result type need no return statement.
[[noreturn]] void notImplemented(const char* operation)
{
    throw Exceptions::NotImplementedException(std::string("IMinimizer::") + operation
                                              + "() -> Not implemented.");
}
} // namespace

void IMinimizer::setParameter(size_t, const FitParameter*) { notImplemented("setParameter"); }

void IMinimizer::setParameters(const FitSuiteParameters&) { notImplemented("setParameters"); }

void IMinimizer::setChiSquaredFunction(function_chi2_t, size_t)
{
    notImplemented("setChiSquaredFunction");
}

void IMinimizer::setGradientFunction(function_gradient_t, size_t, size_t)
{
    notImplemented("setGradientFunction");
}

size_t IMinimizer::getNumberOfVariables() const { notImplemented("getNumberOfVariables"); }

double IMinimizer::getMinValue() const { notImplemented("getMinValue"); }

double IMinimizer::getValueOfVariableAtMinimum(size_t) const
{
    notImplemented("getValueOfVariableAtMinimum");
}

std::vector<double> IMinimizer::getValueOfVariablesAtMinimum() const
{
    notImplemented("getValueOfVariablesAtMinimum");
}

double IMinimizer::getErrorOfVariable(size_t) const { notImplemented("getErrorOfVariable"); }

// Throws like the others, so a minimizer without state still needs its own empty version if
// clear() is called on it.
void IMinimizer::clear() { notImplemented("clear"); }

void IMinimizer::printResults() const { notImplemented("printResults"); }

void IMinimizer::setOptions(const std::string&) { notImplemented("setOptions"); }

size_t IMinimizer::getNCalls() const { notImplemented("getNCalls"); }
