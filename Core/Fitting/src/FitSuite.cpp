// The fit engine.
#include "FitSuite.h"

#include "Exceptions.h"
#include "FitParameterLinked.h"
#include "ParameterPool.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

//! Clears a flag when the scope ends, also by an exception.
class FlagGuard {
public:
    // The flag must outlive the guard. At the end it becomes false whatever it was before, so
    // guards on one flag should not be nested.
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }

private:
    bool& m_flag;
};

std::string describe(const std::string& name, double value)
{
    std::ostringstream result;
    result << "'" << name << "' (value " << value << ")";
    return result.str();
}

} // namespace

FitSuite::FitSuite()
    : m_is_simulation_normalized(false), m_default_relative_step(0.01), m_n_call(0),
      m_is_last_iteration(false), m_current_chi2(0.0), m_strategy_index(0)
{
}

// The suite owns the strategies handed to addFitStrategy() and holds them as raw pointers, hence
// the explicit delete.
FitSuite::~FitSuite()
{
    for (IFitSuiteStrategy* strategy : m_strategies)
        delete strategy;
}

void FitSuite::addSimulationAndRealData(const Simulation& simulation,
                                        const OutputData<double>& real_data,
                                        const IChiSquaredModule& chi2_module)
{
    try {
        m_fit_kit.add(simulation, real_data, chi2_module);
    } catch (const Exceptions::RuntimeErrorException& e) {
        // The number of objects held serves as the zero-based index of the one refused. Only a
        // RuntimeErrorException gets this prefix; other exceptions pass through unchanged.
        std::ostringstream msg;
        msg << "FitSuite::addSimulationAndRealData() -> Error! Fit object " << m_fit_kit.size()
            << " not added: " << e.what();
        throw Exceptions::RuntimeErrorException(msg.str());
    }
}

// The name is also the pattern by which linkFitParameters() finds the simulation parameters, so
// whether it matches anything shows only when the fit starts. The checks come before the list is
// changed, and a refused parameter leaves no trace.
void FitSuite::addFitParameter(const std::string& name, double value, double step,
                               const AttLimits& attlim, double error)
{
    const std::string what = "FitSuite::addFitParameter() -> Error! Fit parameter "
                             + describe(name, value) + ": ";
    // Tested first because comparisons with NaN are false: a NaN value would slip through the
    // range checks below.
    if (!std::isfinite(value) || !std::isfinite(step) || !std::isfinite(error))
        throw Exceptions::LogicErrorException(what + "the value, step and error must be finite.");
    if ((attlim.hasLowerLimit() && !std::isfinite(attlim.getLowerLimit()))
        || (attlim.hasUpperLimit() && !std::isfinite(attlim.getUpperLimit())))
        throw Exceptions::LogicErrorException(what + "a limit is not finite.");
    // Equal limits are accepted: [2, 2] passes with a start value of 2.
    if (attlim.hasLowerAndUpperLimits() && attlim.getLowerLimit() > attlim.getUpperLimit()) {
        std::ostringstream msg;
        msg << what << "the lower limit " << attlim.getLowerLimit() << " lies above the upper limit "
            << attlim.getUpperLimit() << ".";
        throw Exceptions::LogicErrorException(msg.str());
    }
    // A fixed parameter is not varied, so it may lie outside its limits and have a step of 0.
    if (!attlim.isFixed()) {
        if ((attlim.hasLowerLimit() && value < attlim.getLowerLimit())
            || (attlim.hasUpperLimit() && value > attlim.getUpperLimit())) {
            std::ostringstream msg;
            msg << what << "the start value lies outside its limits [";
            if (attlim.hasLowerLimit())
                msg << attlim.getLowerLimit();
            else
                msg << "-inf";
            msg << ", ";
            if (attlim.hasUpperLimit())
                msg << attlim.getUpperLimit();
            else
                msg << "inf";
            msg << "].";
            throw Exceptions::LogicErrorException(msg.str());
        }
        if (!(step > 0))
            throw Exceptions::LogicErrorException(
                what + "the step must be above 0 for a parameter that is not fixed.");
    }
    // Until the list has taken the pointer, the unique_ptr frees the parameter if push_back
    // throws; releasing it afterwards prevents a double delete.
    std::unique_ptr<FitParameterLinked> par(new FitParameterLinked(name, value, step, attlim, error));
    m_fit_parameters.push_back(par.get()); // the list owns it from here on
    par.release();
}

void FitSuite::addFitParameter(const std::string& name, double value, const AttLimits& attlim,
                               double error)
{
    // A value of 5 with a relative step of 0.01 gives a step of 0.05. A value of 0 would give no
    // step at all, so the relative step is then used as an absolute one.
    const double step = value != 0 ? std::abs(value) * m_default_relative_step : m_default_relative_step;
    // A step of 1 stands in for the checks when the default relative step is not usable yet;
    // the real step is set when the fit starts.
    m_without_step.reserve(m_without_step.size() + 1);
    addFitParameter(name, value, step > 0 && std::isfinite(step) ? step : 1.0, attlim, error);
    // The room reserved above means that this cannot fail for lack of memory and leave a parameter
    // in the list without its mark for setDefaultSteps(). The new parameter is the last one in the
    // list.
    m_without_step.push_back(m_fit_parameters[m_fit_parameters.size() - 1]);
}

// Ownership passes at once: the strategy is deleted even if its init() throws.
void FitSuite::addFitStrategy(IFitSuiteStrategy* strategy)
{
    std::unique_ptr<IFitSuiteStrategy> owned(strategy);
    if (!owned)
        throw Exceptions::NullPointerException(
            "FitSuite::addFitStrategy() -> Error! Attempt to add a null strategy.");
    // With the room reserved, the push_back below cannot throw after release() has given up the
    // pointer, which would leak the strategy.
    m_strategies.reserve(m_strategies.size() + 1);
    owned->init(this);
    m_strategies.push_back(owned.release());
}

void FitSuite::checkSetUp() const
{
    if (m_fit_kit.empty())
        throw Exceptions::LogicErrorException(
            "FitSuite::performFit() -> Error! No fit objects: add a simulation and its real data "
            "with addSimulationAndRealData() first.");
    if (!mp_minimizer)
        throw Exceptions::LogicErrorException(
            "FitSuite::performFit() -> Error! No minimizer: install one with installMinimizer() "
            "first.");
    if (m_fit_parameters.empty())
        throw Exceptions::LogicErrorException(
            "FitSuite::performFit() -> Error! No fit parameters: add them with addFitParameter() "
            "first.");
    if (!(m_default_relative_step > 0) || !std::isfinite(m_default_relative_step)) {
        std::ostringstream msg;
        msg << "FitSuite::performFit() -> Error! The default relative step "
            << m_default_relative_step << " must be a finite number above 0.";
        throw Exceptions::LogicErrorException(msg.str());
    }
}

// Each name is matched against the parameter trees of the fit objects. A match in one object is
// enough, and a name that matches in several drives them together.
void FitSuite::linkFitParameters()
{
    // Link every parameter afresh: fit objects may have been added since the last fit.
    std::vector<std::unique_ptr<ParameterPool>> pools;
    for (size_t i = 0; i < m_fit_kit.size(); ++i)
        pools.emplace_back(m_fit_kit.getFitSuiteObject(i)->createParameterTree());
    std::vector<std::string> unmatched;
    for (FitParameter* par : m_fit_parameters) {
        FitParameterLinked* linked = dynamic_cast<FitParameterLinked*>(par);
        if (!linked)
            throw Exceptions::LogicErrorException("FitSuite::performFit() -> Error! Fit parameter '"
                                                  + par->getName() + "' cannot be linked.");
        linked->clearLinks();
        size_t n_matched = 0;
        for (const auto& pool : pools)
            n_matched += linked->addMatchedParametersFromPool(pool.get(), par->getName());
        // Names without a match are collected first, so that one message lists them all.
        if (n_matched == 0)
            unmatched.push_back(par->getName());
    }
    if (!unmatched.empty()) {
        std::ostringstream msg;
        msg << "FitSuite::performFit() -> Error! No parameter of any fit object matches the "
            << (unmatched.size() == 1 ? "pattern " : "patterns ");
        for (size_t i = 0; i < unmatched.size(); ++i)
            msg << (i ? ", '" : "'") << unmatched[i] << "'";
        msg << ".";
        throw Exceptions::LogicErrorException(msg.str());
    }
}

void FitSuite::setDefaultSteps()
{
    // The step follows the value at the start of this fit: with a relative step of 0.01, a
    // parameter that a former fit moved from 5 to 20 now gets 0.2 instead of 0.05. Parameters
    // added with an explicit step are left alone.
    for (FitParameter* par : m_fit_parameters)
        if (std::find(m_without_step.begin(), m_without_step.end(), par) != m_without_step.end()) {
            const double value = par->getValue();
            par->setStep(value != 0 ? std::abs(value) * m_default_relative_step
                                    : m_default_relative_step);
        }
}

// Checks the set-up, links the parameters and sets the default steps before the counters are reset
// and anything is simulated. Then the minimizer runs, directly or through the strategies, and one
// last evaluation leaves the simulations and the chi-squared value at the final parameters.
void FitSuite::performFit()
{
    checkSetUp();
    linkFitParameters();
    setDefaultSteps();

    m_n_call = 0;
    m_current_chi2 = 0.0;
    m_strategy_index = 0;
    // Equal parameter values do not guarantee equal residuals once fit objects or links have
    // changed, so points cached by a former fit must go.
    m_residual_point.clear();
    m_jacobian_point.clear();

    // Write the start values into the linked parameters before anything runs.
    m_fit_parameters.setValues(m_fit_parameters.getValues());

    if (m_strategies.empty()) {
        minimize();
    } else {
        // The strategies run in the order they were added. minimize() stores its result in
        // m_fit_parameters, so one that calls it hands its values on to the next.
        for (size_t i = 0; i < m_strategies.size(); ++i) {
            m_strategy_index = i;
            m_strategies[i]->execute();
        }
    }

    // The final call at the best values, for the observers.
    FlagGuard last_iteration(m_is_last_iteration);
    // The guard above keeps m_is_last_iteration true while the observers are notified and clears
    // it on return or exception. This evaluation counts as a call too.
    const std::vector<double> best = m_fit_parameters.getValues();
    functionToMinimize(best.data());
}

void FitSuite::minimize()
{
    if (!mp_minimizer)
        throw Exceptions::LogicErrorException(
            "FitSuite::minimize() -> Error! No minimizer: install one with installMinimizer() "
            "first.");
    const size_t npars = m_fit_parameters.size();
    using namespace boost::placeholders;
    // Cleared before the functions and parameters are handed over, so nothing from an earlier run
    // remains. The callbacks bind a plain 'this': the minimizer must not call them after the suite
    // is gone.
    mp_minimizer->clear();
    mp_minimizer->setChiSquaredFunction(boost::bind(&FitSuite::functionToMinimize, this, _1), npars);
    mp_minimizer->setGradientFunction(boost::bind(&FitSuite::elementFunction, this, _1, _2, _3),
                                      npars, m_fit_kit.getSizeOfData());
    mp_minimizer->setParameters(m_fit_parameters);
    m_residual_point.clear();
    m_jacobian_point.clear();

    mp_minimizer->minimize();

    const std::vector<double> values = mp_minimizer->getValueOfVariablesAtMinimum();
    // Tested before use, since the values and errors are matched to the parameters by position.
    if (values.size() != npars) {
        std::ostringstream msg;
        msg << "FitSuite::minimize() -> Error! The minimizer returned " << values.size()
            << " values for " << npars << " fit parameters.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    std::vector<double> errors(npars);
    for (size_t i = 0; i < npars; ++i)
        errors[i] = mp_minimizer->getErrorOfVariable(i);
    // The point evaluated last need not be the best one; a scan, for example, goes on past it. The
    // minimum is therefore written back explicitly.
    m_fit_parameters.setValues(values);
    m_fit_parameters.setErrors(errors);
}

// 'pars_values' holds one value per fit parameter, fixed ones included. The values must be set
// first, since that is what carries them into the linked simulation parameters.
void FitSuite::runSimulations(const double* pars_values)
{
    m_fit_parameters.setValues(pars_values);
    m_fit_kit.runSimulations(m_is_simulation_normalized);
}

// The value is stored before the observers are told, so that they can read it. The counter rises
// afterwards, so they see 0 at the first evaluation.
void FitSuite::updateAfterEvaluation(double chi2)
{
    m_current_chi2 = chi2;
    notifyObservers();
    ++m_n_call;
}

// Leaves m_residuals and m_residual_point alone: they still describe their own point, although the
// fit objects now hold the maps of another.
double FitSuite::functionToMinimize(const double* pars_values)
{
    runSimulations(pars_values);
    const double chi2 = m_fit_kit.getChiSquaredValue();
    updateAfterEvaluation(chi2);
    return chi2;
}

void FitSuite::evaluateAtPoint(const std::vector<double>& point)
{
    evaluateResiduals(point, m_residuals);
    m_residual_point = point;
    updateAfterEvaluation(m_fit_kit.getChiSquaredValue());
}

// Used for the point itself and for the shifted points of the derivatives. It neither counts a
// call nor notifies observers, so the derivative runs show up in neither.
void FitSuite::evaluateResiduals(const std::vector<double>& point, std::vector<double>& residuals)
{
    runSimulations(point.data());
    residuals.resize(m_fit_kit.getSizeOfData());
    m_fit_kit.calculateResiduals(residuals.data());
}

// Returns the residual of one data element and, if 'gradients' is given, fills it with that
// element's derivative for each parameter. For 1000 elements and two free parameters, asking for
// every element at one point costs three simulations, not 3000.
double FitSuite::elementFunction(const double* pars_values, unsigned int index, double* gradients)
{
    const size_t npars = m_fit_parameters.size();
    const size_t ndata = m_fit_kit.getSizeOfData();
    if (index >= ndata) {
        std::ostringstream msg;
        msg << "FitSuite::elementFunction() -> Error! Data element " << index
            << " is outside the " << ndata << " elements of the fit.";
        throw Exceptions::OutOfBoundsException(msg.str());
    }
    // The minimizer asks for every element of one point in turn: compare with the cached
    // points in place, so that an element call allocates nothing.
    auto same = [&](const std::vector<double>& cached) {
        return cached.size() == npars && std::equal(cached.begin(), cached.end(), pars_values);
    };
    if (!same(m_residual_point))
        evaluateAtPoint(std::vector<double>(pars_values, pars_values + npars));

    if (gradients && !same(m_jacobian_point)) {
        // Forward differences, one simulation per free parameter, from the residuals of the
        // point just evaluated. The fit objects then hold the maps of the last shifted point
        // until the next evaluation, which always runs its own simulations.
        m_jacobian.assign(ndata * npars, 0.0);
        std::vector<double> shifted;
        for (size_t k = 0; k < npars; ++k) {
            const FitParameter* par = m_fit_parameters[k];
            if (par->isFixed())
                continue;
            // With a value of 5 and a step of 0.05 the candidates are 5e-7 and 5e-5, so h is 5e-5.
            // The fallback serves a value and step that are both 0, where the division below would
            // fail.
            double h = std::max(1e-7 * std::abs(pars_values[k]), 1e-3 * par->getStep());
            if (!(h > 0))
                h = 1e-8;
            // At an upper limit the difference is taken backwards. The quotient is divided by the
            // same negative h, so the derivative keeps its sign.
            if (par->hasUpperLimit() && pars_values[k] + h > par->getUpperLimit())
                h = -h;
            m_work_point.assign(pars_values, pars_values + npars);
            m_work_point[k] += h;
            evaluateResiduals(m_work_point, shifted);
            for (size_t i = 0; i < ndata; ++i)
                m_jacobian[i * npars + k] = (shifted[i] - m_residuals[i]) / h;
        }
        m_jacobian_point.assign(pars_values, pars_values + npars);
        // The parameters are left at the point itself.
        m_fit_parameters.setValues(pars_values);
    }

    // The matrix is stored row by row, one row per data element: with three parameters, element 2
    // and k = 1 read entry 7. Columns of fixed parameters hold 0.
    if (gradients)
        for (size_t k = 0; k < npars; ++k)
            gradients[k] = m_jacobian[index * npars + k];
    return m_residuals[index];
}

// The chi-squared value is that of the last counted evaluation, which after performFit() is the
// one at the final parameters. The simulations run for derivatives are not in the number of calls.
void FitSuite::printResults() const
{
    std::cout << "FitSuite::printResults() -> Info. Number of calls " << m_n_call
              << ", chi2 " << m_current_chi2 << std::endl;
    if (mp_minimizer)
        mp_minimizer->printResults();
    m_fit_parameters.printParameters();
}
