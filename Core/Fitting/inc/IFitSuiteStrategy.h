// Fit strategies: the stages of a fit. FitSuite::performFit runs the strategies it holds in the
// order they were added; each may change the fit (the data, the free parameters) and then
// minimizes through FitSuite::minimize(). Without strategies the suite minimizes once.
//
// FitSuiteStrategyDefault: one minimization.
// FitSuiteStrategyAdjustData(n, preserve, call_minimize): every fit object's real data are
//   thinned to every 2^n-th value along each axis (first value kept; a one-value axis stays;
//   when the suite normalizes its simulations, the grid passes through the cell of the data's
//   maximum instead, and the values become counts per cell of the thinned grid: each times the
//   solid angle of its thinned cell over that of its full cell, since a normalized simulation
//   counts per detector cell), and the simulations run on the thinned axes; then, with
//   call_minimize, one minimization;
//   with preserve the full data are put back after the stage, else the thinned data stay.
//   A kept cell still stands for its pixel of the full data, not for the wide bin that the
//   thinned axes would give it, so while the data are thinned the simulations evaluate every
//   cell at its grid point (Detector's isgisaxs_style); the mode is put back with the data.
// FitSuiteStrategyAdjustParameters(name): before its minimization, fix-all fixes every fit
//   parameter, the patterns to fix fix the matching ones, the patterns to release free the
//   matching ones, and release-all frees every parameter (in this order); with preserve the
//   fixed/free states of before the stage are put back after it. The values found are kept.
//   A pattern that matches no fit parameter throws Exceptions::LogicErrorException naming it.
#ifndef KORVANE_IFITSUITESTRATEGY_H
#define KORVANE_IFITSUITESTRATEGY_H

#include "INamed.h"

#include <cstddef>
#include <string>
#include <vector>

class FitSuite;

class IFitSuiteStrategy : public INamed {
public:
    IFitSuiteStrategy() : m_fit_suite(nullptr) {}
    explicit IFitSuiteStrategy(const std::string& name) : INamed(name), m_fit_suite(nullptr) {}
    virtual ~IFitSuiteStrategy() {}

    //! Stores the suite (not owned; null forgets it).
    virtual void init(FitSuite* fit_suite) { m_fit_suite = fit_suite; }
    //! Runs the stage. Without a suite throws Exceptions::NullPointerException.
    virtual void execute() = 0;

    FitSuite* getFitSuite() const { return m_fit_suite; }

protected:
    //! The suite, or NullPointerException naming the strategy.
    FitSuite* checkedFitSuite() const;

    FitSuite* m_fit_suite;
};

class FitSuiteStrategyDefault : public IFitSuiteStrategy {
public:
    FitSuiteStrategyDefault() : IFitSuiteStrategy("FitSuiteStrategyDefault") {}
    virtual void execute();
};

class FitSuiteStrategyAdjustData : public IFitSuiteStrategy {
public:
    FitSuiteStrategyAdjustData(int power_of_two = 1, bool preserve_original_data = true,
                               bool call_minimize = true)
        : IFitSuiteStrategy("FitSuiteStrategyAdjustData"),
          m_power_of_two(static_cast<size_t>(power_of_two)),
          m_preserve_original_data(preserve_original_data), m_call_minimize(call_minimize)
    {
    }
    //! A negative power (widened to a huge size) throws Exceptions::LogicErrorException.
    virtual void execute();

    size_t getPowerOfTwo() const { return m_power_of_two; }
    bool getPreserveOriginalData() const { return m_preserve_original_data; }
    bool getCallMinimize() const { return m_call_minimize; }

private:
    size_t m_power_of_two;
    bool m_preserve_original_data;
    bool m_call_minimize;
};

class FitSuiteStrategyAdjustParameters : public IFitSuiteStrategy {
public:
    explicit FitSuiteStrategyAdjustParameters(const std::string& name)
        : IFitSuiteStrategy(name), m_fix_all(false), m_release_all(false),
          m_preserve_original_values(false)
    {
    }
    FitSuiteStrategyAdjustParameters()
        : IFitSuiteStrategy("FitSuiteStrategyAdjustParameters"), m_fix_all(false),
          m_release_all(false), m_preserve_original_values(false)
    {
    }
    virtual void execute();

    FitSuiteStrategyAdjustParameters& fix_all()
    {
        m_fix_all = true;
        return *this;
    }
    FitSuiteStrategyAdjustParameters& release_all()
    {
        m_release_all = true;
        return *this;
    }
    FitSuiteStrategyAdjustParameters& fix(const std::string& pattern)
    {
        m_pars_to_fix.push_back(pattern);
        return *this;
    }
    FitSuiteStrategyAdjustParameters& release(const std::string& pattern)
    {
        m_pars_to_release.push_back(pattern);
        return *this;
    }
    void setPreserveOriginalValues(bool preserve_values) { m_preserve_original_values = preserve_values; }

    bool getFixAll() const { return m_fix_all; }
    bool getReleaseAll() const { return m_release_all; }
    const std::vector<std::string>& getParametersToFix() const { return m_pars_to_fix; }
    const std::vector<std::string>& getParametersToRelease() const { return m_pars_to_release; }
    bool getPreserveOriginalValues() const { return m_preserve_original_values; }

private:
    bool m_fix_all;
    bool m_release_all;
    std::vector<std::string> m_pars_to_fix;
    std::vector<std::string> m_pars_to_release;
    bool m_preserve_original_values;
};

#endif // KORVANE_IFITSUITESTRATEGY_H
