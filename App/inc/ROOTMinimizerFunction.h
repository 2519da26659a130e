// The two function adapters through which ROOTMinimizer hands the fit engine's objective to a
// ROOT minimizer: the chi-squared value as a plain function of the parameters, and, for the
// minimizers that work on residuals, a least-squares fit-method function with one residual per
// data point.
#ifndef ROOTMINIMIZERFUNCTION_H
#define ROOTMINIMIZERFUNCTION_H

#include "IMinimizer.h"

#include "Math/FitMethodFunction.h"
#include "Math/Functor.h"

//! The chi-squared callback as a ROOT functor of nparameters variables. Keeps its own copy of
//! the callback; a clone is a plain Functor over a copy of it.
class ROOTMinimizerChiSquaredFunction : public ROOT::Math::Functor {
public:
    ROOTMinimizerChiSquaredFunction(IMinimizer::function_chi2_t fcn, int ndims)
        : ROOT::Math::Functor(fcn, ndims), m_fcn(fcn)
    {
    }
    virtual ~ROOTMinimizerChiSquaredFunction() {}

private:
    IMinimizer::function_chi2_t m_fcn;
};

//! The residual callback as a ROOT least-squares fit-method function: nparameters variables,
//! ndatasize data points, element i the residual of data point i. Its value is the mean of the
//! squared residuals. The call counter of the base is not advanced.
class ROOTMinimizerGradientFunction
    : public ROOT::Math::BasicFitMethodFunction<ROOT::Math::IBaseFunctionMultiDim> {
public:
    typedef ROOT::Math::BasicFitMethodFunction<ROOT::Math::IBaseFunctionMultiDim> FitMethodFunction;
    typedef FitMethodFunction::Type_t Type_t;

    ROOTMinimizerGradientFunction(IMinimizer::function_gradient_t fcn, int ndims, int nelements)
        : FitMethodFunction(ndims, nelements), m_fcn(fcn)
    {
    }
    virtual ~ROOTMinimizerGradientFunction() {}

    //! A new adapter over a copy of the callback, with the same sizes and a call counter of 0.
    virtual ROOTMinimizerGradientFunction* Clone() const
    {
        return new ROOTMinimizerGradientFunction(m_fcn, NDim(), NPoints());
    }

    //! The residual of data point i at x; g, when given, receives its NDim() derivatives.
    virtual double DataElement(const double* x, unsigned int i, double* g = 0) const
    {
        return m_fcn(x, i, g);
    }

    virtual Type_t Type() const { return FitMethodFunction::kLeastSquare; }

private:
    //! The mean of the squared residuals (0/0, not a number, without data points).
    virtual double DoEval(const double* x) const
    {
        double chi2 = 0.0;
        for (unsigned int i = 0; i < NPoints(); ++i) {
            const double r = DataElement(x, i, 0);
            chi2 += r * r;
        }
        return chi2 / NPoints();
    }

    IMinimizer::function_gradient_t m_fcn;
};

#endif // ROOTMINIMIZERFUNCTION_H
