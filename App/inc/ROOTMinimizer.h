// ROOTMinimizer: the IMinimizer through which the fit engine drives a minimizer with ROOT's
// interface (Migrad and its relatives, Fumili, the GSL minimizers, Genetic, and the program's own
// least-squares and annealing minimizers). It chooses and owns the ROOT minimizer, turns fit
// parameters into ROOT variables and hands ROOT the objective in the form that minimizer uses:
// the residual-based least-squares function for "Fumili", "GSLMultiFit" and "Minuit2" with
// "Fumili", the chi-squared function for all others. MinimizerFactory makes it.
#ifndef ROOTMINIMIZER_H
#define ROOTMINIMIZER_H

#include "IMinimizer.h"

#include <string>
#include <vector>

namespace ROOT {
namespace Math {
class Minimizer;
}
} // namespace ROOT

class ROOTMinimizerChiSquaredFunction;
class ROOTMinimizerGradientFunction;

//! Owns the ROOT minimizer and both function adapters; not copyable.
class ROOTMinimizer : public IMinimizer {
public:
    //! A minimizer name known to ROOT's factory ("Minuit", "Minuit2", "Fumili", "GSLMultiMin",
    //! "Genetic") or one of the program's own ("GSLMultiFit", "GSLSimAn"), with an algorithm
    //! name (possibly empty). A pair for which no ROOT minimizer can be made throws
    //! Exceptions::LogicErrorException naming it. Iteration and call limits are set to 10000.
    ROOTMinimizer(const std::string& minimizer_name, const std::string& algo_type);
    virtual ~ROOTMinimizer();

    //! Runs the ROOT minimizer.
    virtual void minimize();

    //! Declares one ROOT variable: fixed, limited on both sides, below, above, or free. The
    //! "Genetic" minimizer accepts only fixed or two-sided parameters, and a variable ROOT
    //! refuses (an index used for another name) is an error; both throw LogicErrorException.
    virtual void setParameter(size_t index, const FitParameter* par);
    //! All fit parameters in order; a variable count other than the parameter count throws.
    virtual void setParameters(const FitSuiteParameters& parameters);

    virtual void setChiSquaredFunction(function_chi2_t fun_chi2, size_t nparameters);
    virtual void setGradientFunction(function_gradient_t fun_gradient, size_t nparameters,
                                     size_t ndatasize);

    virtual size_t getNumberOfVariables() const;
    virtual double getMinValue() const;
    //! An index at or above the number of variables throws Exceptions::OutOfBoundsException.
    virtual double getValueOfVariableAtMinimum(size_t index) const;
    virtual std::vector<double> getValueOfVariablesAtMinimum() const;
    //! 0 when the ROOT minimizer provides no errors; otherwise an index at or above the number
    //! of variables throws Exceptions::OutOfBoundsException.
    virtual double getErrorOfVariable(size_t index) const;

    virtual void clear();
    virtual void printResults() const;
    //! Applies an option string (see ROOTMinimizerHelper); failures throw.
    virtual void setOptions(const std::string& options);
    virtual size_t getNCalls() const;

    //! True for the minimizers that work on residuals.
    bool isGradientBasedAgorithm();

    //! The ROOT minimizer (owned by this object).
    ROOT::Math::Minimizer* getROOTMinimizer() { return m_root_minimizer; }
    const ROOT::Math::Minimizer* getROOTMinimizer() const { return m_root_minimizer; }

private:
    std::string m_minimizer_name;
    std::string m_algorithm_name;
    ROOT::Math::Minimizer* m_root_minimizer;
    ROOTMinimizerChiSquaredFunction* m_chi2_func;
    ROOTMinimizerGradientFunction* m_gradient_func;
};

#endif // ROOTMINIMIZER_H
