// IMinimizer: the interface through which the fit engine (FitSuite) drives a minimizer. The
// engine hands over the objective callbacks and the fit parameters, starts the minimization and
// reads the results back. Every operation but minimize() has a default body that throws
// Exceptions::NotImplementedException "IMinimizer::<operation>() -> Not implemented.", so an
// implementation overrides what it supports and a caller learns at once what is missing.
//
// The engine calls, before every minimize(): clear(), setChiSquaredFunction(),
// setGradientFunction(), setParameters(); after it: getValueOfVariablesAtMinimum() and
// getErrorOfVariable(i). It owns the minimizer and deletes it through this interface.
#ifndef KORVANE_IMINIMIZER_H
#define KORVANE_IMINIMIZER_H

#include <boost/function.hpp>

#include <cstddef>
#include <string>
#include <vector>

class FitParameter;
class FitSuiteParameters;

class IMinimizer {
public:
    //! The objective: parameter values (all parameters, fixed ones included, in the order of the
    //! fit suite's list) -> chi-squared.
    typedef boost::function<double(const double*)> function_chi2_t;
    //! The residual of one data element: parameter values, element index (0 to the data size
    //! minus 1), and an array of one derivative per parameter that the callback fills when it
    //! is not null -> the residual. The sum of the squared residuals is the chi-squared.
    typedef boost::function<double(const double*, unsigned int, double*)> function_gradient_t;

    IMinimizer() {}
    virtual ~IMinimizer() {}
    IMinimizer(const IMinimizer&) = delete;
    IMinimizer& operator=(const IMinimizer&) = delete;

    //! Runs the minimization; the results are read through the operations below.
    virtual void minimize() = 0;

    //! Defines variable 'index' from the parameter's name, value, step and limits; the
    //! parameter stays the caller's.
    virtual void setParameter(size_t index, const FitParameter* par);
    //! Defines all variables from the list, in list order.
    virtual void setParameters(const FitSuiteParameters& pars);

    //! The objective and the number of parameters its array holds.
    virtual void setChiSquaredFunction(function_chi2_t fun_chi2, size_t nparameters);
    //! The residual callback of least-squares minimizers, the number of parameters and the
    //! number of data elements.
    virtual void setGradientFunction(function_gradient_t fun_gradient, size_t nparameters,
                                     size_t ndatasize);

    virtual size_t getNumberOfVariables() const;
    //! The objective at the minimum found.
    virtual double getMinValue() const;
    virtual double getValueOfVariableAtMinimum(size_t index) const;
    //! All variables at the minimum, in variable order.
    virtual std::vector<double> getValueOfVariablesAtMinimum() const;
    virtual double getErrorOfVariable(size_t index) const;

    //! Forgets the variables and the state of the last minimization.
    virtual void clear();
    //! Writes the result report to standard output.
    virtual void printResults() const;
    //! Applies an option string (its syntax is the minimizer's).
    virtual void setOptions(const std::string& options);
    //! The number of objective evaluations so far.
    virtual size_t getNCalls() const;
};

#endif // KORVANE_IMINIMIZER_H
