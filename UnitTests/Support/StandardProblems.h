// The standard minimization problems the minimizer tests and the call-count benchmark share:
// Rosenbrock, Wood, Powell's singular function, a quadratic with a known covariance, a problem
// whose minimum lies on a bound, and straight-line least squares on noisy data with known errors.
#ifndef ROOTCOMPAT_UNITTESTS_MATH_STANDARDPROBLEMS_H
#define ROOTCOMPAT_UNITTESTS_MATH_STANDARDPROBLEMS_H

#include "Math/FitMethodFunction.h"
#include "Math/Functor.h"
#include "Math/Minimizer.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace StandardProblems {

inline double Rosenbrock(const double* x)
{
   return 100 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1 - x[0], 2);
}

inline double Wood(const double* x)
{
   return 100 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1 - x[0], 2) + 90 * std::pow(x[3] - x[2] * x[2], 2) +
          std::pow(1 - x[2], 2) + 10.1 * (std::pow(x[1] - 1, 2) + std::pow(x[3] - 1, 2)) +
          19.8 * (x[1] - 1) * (x[3] - 1);
}

inline double PowellSingular(const double* x)
{
   return std::pow(x[0] + 10 * x[1], 2) + 5 * std::pow(x[2] - x[3], 2) + std::pow(x[1] - 2 * x[2], 4) +
          10 * std::pow(x[0] - x[3], 4);
}

// chi2 = (x - mu)^T C^-1 (x - mu) with a known covariance C (errors 0.5, 2, 1; correlations
// 0.6, -0.3, 0.2); with ErrorDef 1 a minimizer's covariance must be C.
struct Quadratic {
   static constexpr double mu[3] = {1.0, -2.0, 3.0};
   double C[3][3];
   double Cinv[3][3];
   Quadratic()
   {
      const double s[3] = {0.5, 2.0, 1.0};
      const double r[3][3] = {{1, 0.6, -0.3}, {0.6, 1, 0.2}, {-0.3, 0.2, 1}};
      for (int i = 0; i < 3; ++i)
         for (int j = 0; j < 3; ++j)
            C[i][j] = s[i] * s[j] * r[i][j];
      Invert3(C, Cinv);
   }
   double operator()(const double* x) const
   {
      double d[3], chi2 = 0;
      for (int i = 0; i < 3; ++i)
         d[i] = x[i] - mu[i];
      for (int i = 0; i < 3; ++i)
         for (int j = 0; j < 3; ++j)
            chi2 += d[i] * Cinv[i][j] * d[j];
      return chi2;
   }
   static void Invert3(const double a[3][3], double inv[3][3])
   {
      const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                         a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
      inv[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
      inv[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
      inv[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
      inv[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) / det;
      inv[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
      inv[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
      inv[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
      inv[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
      inv[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
   }
};

// (x - 2)^2 + (y - 1)^2 with x <= 1: the minimum (1, 1), value 1, lies on the bound of x.
inline double OnBound(const double* x) { return std::pow(x[0] - 2, 2) + std::pow(x[1] - 1, 2); }

// y = a + b t at 21 points t = 0..10 with Gaussian noise of known sigma, as residuals
// (y_i - a - b t_i) / sigma. The weighted least-squares solution and its errors are known in
// closed form.
class LineFit : public ROOT::Math::FitMethodFunction {
public:
   explicit LineFit(unsigned int seed = 7, double sigma = 0.2) : ROOT::Math::FitMethodFunction(2, 21), fSigma(sigma)
   {
      std::mt19937 rng(seed);
      std::normal_distribution<double> g(0, 1);
      for (int i = 0; i < 21; ++i) {
         fT.push_back(0.5 * i);
         fY.push_back(1.5 - 0.7 * fT.back() + sigma * g(rng));
      }
   }
   ROOT::Math::FitMethodFunction* Clone() const { return new LineFit(*this); }
   Type_t Type() const { return kLeastSquare; }
   double DataElement(const double* p, unsigned int i, double* g = 0) const
   {
      if (g) {
         g[0] = -1 / fSigma;
         g[1] = -fT[i] / fSigma;
      }
      return (fY[i] - p[0] - p[1] * fT[i]) / fSigma;
   }
   // the closed-form solution: a, b, their errors and their correlation
   void Exact(double& a, double& b, double& ea, double& eb, double& rho) const
   {
      double S = 0, St = 0, Stt = 0, Sy = 0, Sty = 0;
      for (size_t i = 0; i < fT.size(); ++i) {
         S += 1;
         St += fT[i];
         Stt += fT[i] * fT[i];
         Sy += fY[i];
         Sty += fT[i] * fY[i];
      }
      const double D = S * Stt - St * St;
      a = (Stt * Sy - St * Sty) / D;
      b = (S * Sty - St * Sy) / D;
      const double s2 = fSigma * fSigma;
      ea = std::sqrt(s2 * Stt / D);
      eb = std::sqrt(s2 * S / D);
      rho = -St / std::sqrt(S * Stt);
   }

private:
   double DoEval(const double* p) const
   {
      double chi2 = 0;
      for (unsigned int i = 0; i < NPoints(); ++i) {
         const double r = DataElement(p, i);
         chi2 += r * r;
      }
      return chi2;
   }
   double fSigma;
   std::vector<double> fT, fY;
};

} // namespace StandardProblems

#endif
