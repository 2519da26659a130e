// FitSuite: the fit engine. It holds the fit objects (simulation, real data, chi-squared module),
// the fit parameters, the strategies, the minimizer and the observers, and drives a fit:
//
//   performFit(): links every fit parameter's pattern to the parameters of the fit objects (a
//   pattern that matches nothing is an error naming it), runs the strategies in order (or one
//   minimization without strategies), then makes one final evaluation at the best values with
//   isFinalIteration() true, so that observers can print and store the result.
//
//   minimize(): hands the minimizer the chi-squared and the residual callbacks and the
//   parameters, minimizes, and writes the values and errors found into the parameters.
//
// Every evaluation sets the parameters, runs every fit object's simulation, computes the
// chi-squared value and notifies the observers; getNCalls() counts the evaluations before the
// current one. After a failure (an exception out of performFit) the suite keeps its objects,
// parameters and minimizer and may run again.
#ifndef KORVANE_FITSUITE_H
#define KORVANE_FITSUITE_H

#include "AttLimits.h"
#include "ChiSquaredModule.h"
#include "FitSuiteObject.h"
#include "FitSuiteParameters.h"
#include "IFitSuiteStrategy.h"
#include "IMinimizer.h"
#include "IObserver.h"

#include <memory>
#include <string>
#include <vector>

class FitSuite : public IObservable {
public:
    typedef std::vector<IFitSuiteStrategy*> strategies_t;

    FitSuite();
    FitSuite(const FitSuite&) = delete;
    FitSuite& operator=(const FitSuite&) = delete;
    virtual ~FitSuite();

    // Set-up.

    //! One fit object made from copies of the three arguments (see FitSuiteObject).
    void addSimulationAndRealData(const Simulation& simulation,
                                  const OutputData<double>& real_data,
                                  const IChiSquaredModule& chi2_module = ChiSquaredModule());

    //! A fit parameter driving every parameter of the fit objects whose path matches 'name'
    //! ('*' matches any run of characters, '/' included); linked at performFit. A value or
    //! limit that is not finite, a lower limit above the upper one, a start value outside the
    //! limits of a parameter that is not fixed, or a step <= 0 of a parameter that is not fixed
    //! throws Exceptions::LogicErrorException naming the parameter, and nothing is added.
    void addFitParameter(const std::string& name, double value, double step,
                         const AttLimits& attlim = AttLimits(), double error = 0.0);
    //! The same without a step: the step is m_default_relative_step times |value| (or
    //! m_default_relative_step itself for a value 0), taken when the fit starts.
    void addFitParameter(const std::string& name, double value,
                         const AttLimits& attlim = AttLimits(), double error = 0.0);

    //! Takes the strategy over and gives it this suite; strategies run in the order added. A
    //! null strategy throws Exceptions::NullPointerException.
    void addFitStrategy(IFitSuiteStrategy* strategy);
    const strategies_t& getFitStrategies() const { return m_strategies; }
    strategies_t& getFitStrategies() { return m_strategies; }

    //! Takes the minimizer over; the one held before is deleted.
    void installMinimizer(IMinimizer* minimizer) { mp_minimizer.reset(minimizer); }
    IMinimizer* getMinimizer() { return mp_minimizer.get(); }
    IMinimizer* getFitMinimizer() { return mp_minimizer.get(); }
    const IMinimizer* getFitMinimizer() const { return mp_minimizer.get(); }

    //! Keeps the observer; it is updated at every evaluation and at the final call.
    void addFitObserver(observer_t observer) { attachObserver(observer); }

    // Running.

    //! The whole fit (see the header comment). No fit object, no minimizer, no fit parameter,
    //! or a pattern that matches no parameter of any fit object throws
    //! Exceptions::LogicErrorException naming what is missing.
    void performFit();

    //! One minimization with the current parameters and data (strategies call it).
    void minimize();

    //! The chi-squared callback: sets the parameters from 'pars_values' (one per fit parameter,
    //! in order), runs the simulations and returns the chi-squared value.
    double functionToMinimize(const double* pars_values);
    //! The residual callback: the residual of data element 'index' (elements of fit object 0
    //! first, in cell order). The residuals are computed once per parameter point; with
    //! 'gradients' the derivatives of the residual by every parameter are written into it (0
    //! for fixed parameters), from forward differences computed once per parameter point.
    double elementFunction(const double* pars_values, unsigned int index, double* gradients);

    // State, read by observers.

    //! The number of evaluations before the current one (0 at the first).
    size_t getNCalls() const { return m_n_call; }
    //! True during the final call after the minimization.
    bool isFinalIteration() const { return m_is_last_iteration; }
    //! The chi-squared value of the latest evaluation.
    double getCurrentChi2() const { return m_current_chi2; }
    //! The index of the running strategy, or of the last one after the fit (0 without
    //! strategies).
    size_t getStrategyIndex() const { return m_strategy_index; }

    FitSuiteParameters* getFitSuiteParameters() { return &m_fit_parameters; }
    const FitSuiteParameters* getFitSuiteParameters() const { return &m_fit_parameters; }
    FitSuiteKit* getFitSuiteKit() { return &m_fit_kit; }
    const FitSuiteKit* getFitSuiteKit() const { return &m_fit_kit; }

    //! A line with the number of calls and the chi-squared value, the minimizer's report, then
    //! the fit parameters, on standard output.
    void printResults() const;

    // Settings, written directly or through the setters.

    //! The switch: when true, every fit object's simulation is normalized (Simulation::normalize)
    //! after each run, as the real data of a normalized simulation were. Default false.
    bool m_is_simulation_normalized;
    void setSimulationNormalize(bool normalize) { m_is_simulation_normalized = normalize; }

    //! The setting: the relative step of parameters added without a step. Default 0.01.
    double m_default_relative_step;

private:
    //! The checks and the linking of performFit.
    void checkSetUp() const;
    void linkFitParameters();
    void setDefaultSteps();
    //! Sets the parameters from the values and runs the simulations.
    void runSimulations(const double* pars_values);
    //! Runs the simulations at the given point and stores every residual in 'residuals'.
    void evaluateResiduals(const std::vector<double>& point, std::vector<double>& residuals);
    //! Runs the simulations at the point, keeps its residuals and notifies the observers.
    void evaluateAtPoint(const std::vector<double>& point);
    void updateAfterEvaluation(double chi2);

    FitSuiteKit m_fit_kit;
    FitSuiteParameters m_fit_parameters;
    std::vector<const FitParameter*> m_without_step; //!< parameters added without a step
    strategies_t m_strategies;            //!< owned
    std::unique_ptr<IMinimizer> mp_minimizer;

    size_t m_n_call;
    bool m_is_last_iteration;
    double m_current_chi2;
    size_t m_strategy_index;

    // The residual cache of elementFunction: the point, its residuals and the Jacobian
    // (data size x parameters, row-major), reused while the minimizer asks for the elements of
    // one point.
    std::vector<double> m_residual_point;
    std::vector<double> m_residuals;
    std::vector<double> m_jacobian_point;
    std::vector<double> m_jacobian;
    std::vector<double> m_work_point;
};

#endif // KORVANE_FITSUITE_H
