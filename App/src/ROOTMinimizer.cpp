// The adapter between the fit engine and ROOT's minimizers.
#include "ROOTMinimizer.h"

#include "Exceptions.h"
#include "FitParameter.h"
#include "FitSuiteParameters.h"
#include "ROOTGSLNLSMinimizer.h"
#include "ROOTGSLSimAnMinimizer.h"
#include "ROOTMinimizerFunction.h"
#include "ROOTMinimizerHelper.h"

#include "Math/Factory.h"
#include "Math/Minimizer.h"

#include <memory>
#include <sstream>

// The name picks the engine: two names get the patched GSL classes, and any other name goes to
// ROOT's factory together with algo_type. For the two GSL names algo_type has no say in the choice
// and is kept for messages and the report.
ROOTMinimizer::ROOTMinimizer(const std::string& minimizer_name, const std::string& algo_type)
    : m_minimizer_name(minimizer_name), m_algorithm_name(algo_type), m_root_minimizer(0), m_chi2_func(0),
      m_gradient_func(0)
{
    if (m_minimizer_name == "GSLMultiFit") {
        m_root_minimizer = new ROOT::Patch::GSLNLSMinimizer(2);
    } else if (m_minimizer_name == "GSLSimAn") {
        m_root_minimizer = new ROOT::Patch::GSLSimAnMinimizer(0);
        // setOptions() works on m_root_minimizer, so these starting values can be given only once
        // the object exists. GSL's cooling rule divides the temperature by mu, so about 128
        // divisions take it from 50 to below 0.1, as 50 / 1.05^128 is near 0.097.
        setOptions("ntries=100:niters=10:step_size=1.0:k=1:t_initial=50.0:mu=1.05:t_min=0.1");
    } else {
        m_root_minimizer = ROOT::Math::Factory::CreateMinimizer(minimizer_name, algo_type);
    }
    // The factory returns null when it can't supply the requested minimizer. Nothing is owned at
    // that point, so throwing here, which skips the destructor, leaks nothing.
    if (!m_root_minimizer)
        throw Exceptions::LogicErrorException("ROOTMinimizer::ROOTMinimizer() -> Error! Can't create minimizer '" +
                                              minimizer_name + "' with algorithm '" + algo_type + "'");
    // Starting limits for whichever minimizer was chosen; the option commands "iterations" and
    // "functioncalls" replace them later.
    m_root_minimizer->SetMaxIterations(10000);
    m_root_minimizer->SetMaxFunctionCalls(10000);
}

ROOTMinimizer::~ROOTMinimizer()
{
    // The minimizer goes first, so that it is gone before the function objects it was given
    // through SetFunction().
    delete m_root_minimizer;
    delete m_chi2_func;
    delete m_gradient_func;
}

// The variables and the matching objective function must be set before this call. The outcome is
// read afterwards through the getters or printResults().
void ROOTMinimizer::minimize()
{
    m_root_minimizer->Minimize();
}

// Decides which of the two function objects reaches the minimizer. It depends on nothing but the
// two names, so setChiSquaredFunction() and setGradientFunction() agree on the answer, and exactly
// one of them passes its function on.
bool ROOTMinimizer::isGradientBasedAgorithm()
{
    return m_minimizer_name == "Fumili" || m_minimizer_name == "GSLMultiFit" ||
           (m_minimizer_name == "Minuit2" && m_algorithm_name == "Fumili");
}

void ROOTMinimizer::setParameter(size_t index, const FitParameter* par)
{
    bool success;
    const unsigned int i = static_cast<unsigned int>(index);
    // The fixed case comes first, so a fixed parameter is handed over without step or limits even
    // if it has limits. The one-sided cases follow the two-sided one, and a parameter without
    // limits falls through to SetVariable().
    if (par->isFixed()) {
        success = m_root_minimizer->SetFixedVariable(i, par->getName(), par->getValue());
    } else if (par->hasLowerAndUpperLimits()) {
        success = m_root_minimizer->SetLimitedVariable(i, par->getName(), par->getValue(), par->getStep(),
                                                       par->getLowerLimit(), par->getUpperLimit());
    } else if (par->hasLowerLimit() && !par->hasUpperLimit()) {
        success = m_root_minimizer->SetLowerLimitedVariable(i, par->getName(), par->getValue(), par->getStep(),
                                                            par->getLowerLimit());
    } else if (par->hasUpperLimit() && !par->hasLowerLimit()) {
        success = m_root_minimizer->SetUpperLimitedVariable(i, par->getName(), par->getValue(), par->getStep(),
                                                            par->getUpperLimit());
    } else {
        success = m_root_minimizer->SetVariable(i, par->getName(), par->getValue(), par->getStep());
    }

    // This test stands before the one on success, so its more specific message wins when both
    // would apply.
    if (m_minimizer_name == "Genetic" && !par->isFixed() && !par->hasLowerAndUpperLimits()) {
        std::ostringstream ostr;
        ostr << "ROOTMinimizdr::setParameter() -> Error! ";
        ostr << "Genetic minimizer requires either fixed or limited AttLimits::limited(left,right) parameter. ";
        ostr << " Parameter name '" << par->getName() << "', isFixed():" << par->isFixed()
             << " hasLowerandUpperLimits:" << par->hasLowerAndUpperLimits();
        throw Exceptions::LogicErrorException(ostr.str());
    }

    if (!success) {
        std::ostringstream ostr;
        ostr << "ROOTMinimizer::setVariable() -> Error! Minimizer returned false while setting the variable."
             << std::endl;
        ostr << "                                Probably given index has been already used for another variable "
                "name."
             << std::endl;
        ostr << "                                Index:" << index << " name '" << par->getName() << "'" << std::endl;
        throw Exceptions::LogicErrorException(ostr.str());
    }
}

void ROOTMinimizer::setParameters(const FitSuiteParameters& parameters)
{
    // The position in the collection becomes the variable index, so values and errors read back by
    // index follow the order of the fit parameters.
    size_t index = 0;
    for (FitSuiteParameters::const_iterator it = parameters.begin(); it != parameters.end(); ++it)
        setParameter(index++, (*it));
    // Catches variables left over from an earlier, larger set as well as variables the minimizer
    // did not take.
    if (getNumberOfVariables() != parameters.size()) {
        std::ostringstream ostr;
        ostr << "ROOTMinimizer::setParameters() -> Error! Number of variables defined in minimizer ("
             << getNumberOfVariables() << ") ";
        ostr << "doesn't coincide with number of FitSuite's parameters (" << parameters.size() << ")";
        throw Exceptions::LogicErrorException(ostr.str());
    }
}

void ROOTMinimizer::setChiSquaredFunction(function_chi2_t fun_chi2, size_t nparameters)
{
    delete m_chi2_func;
    // Nulled before the new object is made: if its construction throws, the destructor finds a
    // null pointer and not one that was already deleted.
    m_chi2_func = 0;
    m_chi2_func = new ROOTMinimizerChiSquaredFunction(fun_chi2, static_cast<int>(nparameters));
    // For gradient-based algorithms the object is only stored here, and setGradientFunction()
    // supplies the objective instead.
    if (!isGradientBasedAgorithm())
        m_root_minimizer->SetFunction(*static_cast<ROOT::Math::IBaseFunctionMultiDim*>(m_chi2_func));
}

void ROOTMinimizer::setGradientFunction(function_gradient_t fun_gradient, size_t nparameters, size_t ndatasize)
{
    delete m_gradient_func;
    m_gradient_func = 0;
    m_gradient_func = new ROOTMinimizerGradientFunction(fun_gradient, static_cast<int>(nparameters),
                                                        static_cast<int>(ndatasize));
    if (isGradientBasedAgorithm())
        m_root_minimizer->SetFunction(*static_cast<ROOT::Math::IBaseFunctionMultiDim*>(m_gradient_func));
}

size_t ROOTMinimizer::getNumberOfVariables() const
{
    return m_root_minimizer->NDim();
}

double ROOTMinimizer::getMinValue() const
{
    return m_root_minimizer->MinValue();
}

double ROOTMinimizer::getValueOfVariableAtMinimum(size_t index) const
{
    if (index >= getNumberOfVariables())
        throw Exceptions::OutOfBoundsException(
            "ROOTMinimizer::getValueOfVariableAtMinimum() -> Wrong number of the variable");
    // X() can be null, so the single-value getter throws, while getValueOfVariablesAtMinimum()
    // answers the same state with one zero per variable.
    const double* x = m_root_minimizer->X();
    if (!x)
        throw Exceptions::LogicErrorException(
            "ROOTMinimizer::getValueOfVariableAtMinimum() -> Error! The minimizer holds no values yet");
    return x[index];
}

std::vector<double> ROOTMinimizer::getValueOfVariablesAtMinimum() const
{
    std::vector<double> result;
    const double* x = m_root_minimizer->X();
    if (x)
        result.assign(x, x + getNumberOfVariables());
    else
        result.assign(getNumberOfVariables(), 0.0);
    return result;
}

double ROOTMinimizer::getErrorOfVariable(size_t index) const
{
    // Without an error array the answer is 0.0 for whatever index is asked; the index is checked
    // only when there is an array to read.
    if (!m_root_minimizer->Errors())
        return 0.0;
    if (index >= getNumberOfVariables())
        throw Exceptions::OutOfBoundsException("ROOTMinimizer::getErrorOfVariable() -> Wrong number of the variable");
    return m_root_minimizer->Errors()[index];
}

void ROOTMinimizer::clear()
{
    m_root_minimizer->Clear();
}

void ROOTMinimizer::printResults() const
{
    ROOTMinimizerHelper::printResults(m_root_minimizer, m_minimizer_name, m_algorithm_name);
}

void ROOTMinimizer::setOptions(const std::string& options)
{
    ROOTMinimizerHelper::setOptions(m_root_minimizer, options);
}

size_t ROOTMinimizer::getNCalls() const
{
    return m_root_minimizer->NCalls();
}
