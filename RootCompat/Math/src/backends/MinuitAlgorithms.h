// Internal to the minimizer back-ends: the variable-metric algorithms on the free internal
// variables, written from the published descriptions of the methods:
//  - Migrad: quasi-Newton (Davidon-Fletcher-Powell update with Fletcher's switch to the BFGS
//    form), numerical first derivatives with steps tuned from the second derivatives, parabolic
//    line search, convergence on the estimated distance to the minimum EDM = g^T V g / 2;
//  - Hesse: the matrix of second derivatives by finite differences with tuned steps, forced
//    positive definite when needed;
//  - Simplex: the Nelder-Mead method; Fumili: Gauss-Newton on least-squares residuals with a
//    trust box and a learned step length.
// V denotes the inverse of the second-derivative matrix; the covariance is 2 up V.
#ifndef ROOTCOMPAT_MATH_MINUITALGORITHMS_H
#define ROOTCOMPAT_MATH_MINUITALGORITHMS_H

#include <Eigen/Dense>

#include <functional>
#include <string>
#include <vector>

namespace ROOT {
namespace Math {
namespace Detail {

// Relative precision of the objective: eps (the user's precision, or 4 x the machine epsilon)
// and eps2 = 2 sqrt(eps), the relative size below which differences are taken as noise.
struct MnPrecision {
   explicit MnPrecision(double userPrecision);
   double eps;
   double eps2;
};

// The cycle counts and tolerances of the derivative calculations for strategy levels 0, 1, 2.
struct MnStrategy {
   explicit MnStrategy(int level);
   int level;
   unsigned int gradCycles;
   double gradStepTol;
   double gradTol;
   unsigned int hessCycles;
   double hessStepTol;
   double hessG2Tol;
};

// One objective over the free internal variables with everything the algorithms need.
struct MnProblem {
   std::function<double(const double*)> fcn; // counted by the caller
   std::function<unsigned int()> ncalls;     // calls made so far
   std::vector<bool> twoSided;               // internal value is an angle (steps kept below 0.5)
   double up;
   MnPrecision prec;
   MnStrategy strategy;
   unsigned int maxcalls;
   int printLevel;
   std::string name; // for messages
};

// First derivatives, second derivatives and the steps used for them.
struct MnGradient {
   Eigen::VectorXd g;
   Eigen::VectorXd g2;
   Eigen::VectorXd gstep;
};

struct MnResult {
   Eigen::VectorXd x;
   double fval = 0;
   double edm = -1;
   bool hasV = false;
   Eigen::MatrixXd V; // inverse second-derivative matrix, internal
   int covStatus = -1;
   MnGradient grad;
   // 0 valid; 1 covariance forced positive definite; 2 Hesse failed; 3 EDM above maximum;
   // 4 call limit; 5 other failure (message says which)
   int status = 5;
   std::string message;
   unsigned int iterations = 0;
};

// The minimum EDM of convergence for tolerance tol: 0.002 tol up.
double EdmLimit(double tol, double up);

bool NumericalGradient(const MnProblem& p, const Eigen::VectorXd& x, double fval, MnGradient& gr);
void InitialGradient(const MnProblem& p, const Eigen::VectorXd& x, const Eigen::VectorXd& dirin, MnGradient& gr);

struct MnHesse {
   bool ok = false;
   bool madePosDef = false;
   Eigen::MatrixXd V;
   MnGradient grad;
   std::string message;
};
MnHesse Hesse(const MnProblem& p, const Eigen::VectorXd& x, double fval, const MnGradient& start,
              unsigned int maxcalls);

// A positive-definite matrix close to m (m itself when it is already well conditioned).
Eigen::MatrixXd MakePosDef(const Eigen::MatrixXd& m, double eps2, bool& changed);

MnResult Migrad(const MnProblem& p, const Eigen::VectorXd& x0, const Eigen::VectorXd& dirin, double tol);
MnResult Simplex(const MnProblem& p, const Eigen::VectorXd& x0, const Eigen::VectorXd& dirin, double tol);

// Least squares F = sum r_i^2 over internal variables: eval computes F and, when grad and z
// are given, grad = sum r_i dr_i and z = sum dr_i dr_i^T. Returns false when a value is not finite.
struct LsProblem {
   std::function<bool(const double* x, double& F, Eigen::VectorXd* grad, Eigen::MatrixXd* z)> eval;
   std::function<unsigned int()> ncalls;
   double up;
   unsigned int maxcalls;
   unsigned int maxiter;
   int printLevel;
   std::string name;
};
MnResult Fumili(const LsProblem& p, const Eigen::VectorXd& x0, const Eigen::VectorXd& dirin, double tol);

} // namespace Detail
} // namespace Math
} // namespace ROOT

#endif
