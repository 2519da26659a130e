// Internal to the layer (made through Factory::CreateMinimizer): "GSLMultiMin", GSL's
// gradient minimizers (conjugate Fletcher-Reeves and Polak-Ribiere, BFGS, BFGS2, steepest
// descent) over the free internal variables; "GSLMultiFit", GSL's Levenberg-Marquardt solver
// on least-squares residuals; "GSLSimAn", simulated annealing through GSLSimAnnealing.
#ifndef ROOTCOMPAT_MATH_GSLMINIMIZER_H
#define ROOTCOMPAT_MATH_GSLMINIMIZER_H

#include "Math/GSLSimAnnealing.h"

#include "BasicMinimizer.h"

namespace ROOT {
namespace Math {
namespace Detail {

enum class GSLMultiMinAlgorithm { kConjugateFR, kConjugatePR, kVectorBFGS, kVectorBFGS2, kSteepestDescent };

// The gradient is the objective's own when it is a gradient function, otherwise numerical
// (MultiNumGradFunction). Initial step: the length of the vector of internal steps; line-search
// tolerance 0.1. Converged when the gradient norm is below Tolerance(); at most MaxIterations()
// iterations (1000 when 0). No errors.
class GSLMinimizer : public BasicMinimizer {
public:
   explicit GSLMinimizer(GSLMultiMinAlgorithm algo);
   virtual bool Minimize();
   virtual double Edm() const { return 0; }

private:
   GSLMultiMinAlgorithm fAlgo;
};

// Least squares from a least-squares fit-method function: residuals and their gradients
// (DataElement) through gsl_multifit_fdfsolver_lmsder. MinValue() is the sum of squared
// residuals; converged when the EDM g^T (J^T J)^-1 g (g = J^T r) falls below
// 0.002 Tolerance() ErrorDef(); covariance ErrorDef() (J^T J)^-1; at most MaxIterations()
// iterations (100 when 0).
class GSLNLSMinimizer : public BasicMinimizer {
public:
   GSLNLSMinimizer();
   virtual bool Minimize();
};

// Simulated annealing with GSLSimAnParams' defaults; each variable's step is its scale. No
// errors, EDM 0.
class GSLSimAnMinimizer : public BasicMinimizer {
public:
   GSLSimAnMinimizer();
   virtual bool Minimize();
   virtual double Edm() const { return 0; }
   GSLSimAnParams& Params() { return fSolver.Params(); }

private:
   GSLSimAnnealing fSolver;
};

} // namespace Detail
} // namespace Math
} // namespace ROOT

#endif
