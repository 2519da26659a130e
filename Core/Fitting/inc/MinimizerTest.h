// MinimizerTest: a minimizer that does not minimize: minimize() evaluates the objective once at
// the start values of the parameters, and the "minimum" is that point. It shows what a fit set-up
// gives at given values (a check of the simulation, the data and the chi-squared module).
#ifndef KORVANE_MINIMIZERTEST_H
#define KORVANE_MINIMIZERTEST_H

#include "IMinimizer.h"

class MinimizerTest : public IMinimizer {
public:
    MinimizerTest();
    virtual ~MinimizerTest() {}

    //! Without an objective throws Exceptions::NullPointerException.
    virtual void minimize();
    virtual void setParameter(size_t index, const FitParameter* par);
    virtual void setParameters(const FitSuiteParameters& pars);
    virtual void setChiSquaredFunction(function_chi2_t fun_chi2, size_t nparameters);
    //! Kept but not used.
    virtual void setGradientFunction(function_gradient_t fun_gradient, size_t nparameters,
                                     size_t ndatasize);
    virtual size_t getNumberOfVariables() const { return m_values.size(); }
    virtual double getMinValue() const { return m_min_value; }
    //! An index at or beyond getNumberOfVariables() throws Exceptions::OutOfBoundsException.
    virtual double getValueOfVariableAtMinimum(size_t index) const;
    virtual std::vector<double> getValueOfVariablesAtMinimum() const { return m_values; }
    //! 0: no errors are estimated. An index beyond the variables throws OutOfBoundsException.
    virtual double getErrorOfVariable(size_t index) const;
    virtual void clear();
    virtual void printResults() const;
    virtual size_t getNCalls() const { return m_n_calls; }

protected:
    function_chi2_t m_fcn;
    std::vector<double> m_values;
    std::vector<std::string> m_names;
    double m_min_value;
    size_t m_n_calls;
};

#endif // KORVANE_MINIMIZERTEST_H
