// Migrad, Hesse, Simplex and Fumili on the free internal variables.
#include "MinuitAlgorithms.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <numeric>

namespace ROOT {
namespace Math {
namespace Detail {

using Eigen::MatrixXd;
using Eigen::VectorXd;

namespace {

const double kInf = std::numeric_limits<double>::infinity();

double Eval(const MnProblem& p, const VectorXd& x)
{
   const double f = p.fcn(x.data());
   return std::isfinite(f) ? f : kInf;
}

bool OutOfCalls(const MnProblem& p) { return p.ncalls() >= p.maxcalls; }

double EdmOf(const VectorXd& g, const MatrixXd& V) { return 0.5 * g.dot(V * g); }

// The internal value of a two-sided variable is an angle: the objective sees only its sine. A long
// step can carry it many periods away, where its digits no longer resolve the small steps the
// gradient and the line search need (the smallest gradient step grows with |v|). So the new point
// xnew is brought back to the principal branch [-pi/2, pi/2], by the shift and reflection that
// leave its sine unchanged; the old point x, its gradient and the matrix V are mapped the same
// way, so that the next update sees one consistent set of coordinates.
void FoldAngles(const MnProblem& p, VectorXd& xnew, VectorXd& x, MnGradient& gr, MatrixXd& V)
{
   for (int i = 0; i < xnew.size(); ++i) {
      if (!p.twoSided[i] || std::abs(xnew(i)) <= 0.5 * M_PI)
         continue;
      const double v = xnew(i);
      const double folded = std::asin(std::sin(v));
      const double sigma = std::cos(v) >= 0 ? 1.0 : -1.0;
      xnew(i) = folded;
      x(i) = sigma * (x(i) - v) + folded;
      gr.g(i) *= sigma;
      V.row(i) *= sigma;
      V.col(i) *= sigma;
   }
}

// V from the second derivatives alone (the diagonal approximation).
MatrixXd DiagonalV(const MnGradient& gr, const VectorXd& dirin, double up)
{
   const int n = gr.g2.size();
   MatrixXd V = MatrixXd::Zero(n, n);
   for (int i = 0; i < n; ++i) {
      // where the curvature is not positive, the step given with the variable is the scale
      const double g2 = gr.g2(i);
      if (g2 > 0 && std::isfinite(g2))
         V(i, i) = 1. / g2;
      else
         V(i, i) = dirin(i) * dirin(i) / (2 * up);
   }
   return V;
}

struct LineSearchResult {
   double lambda;
   double f;
};

// Minimum of a parabola through three points; false when it opens downwards.
bool ParabolaMinimum(double l0, double f0, double l1, double f1, double l2, double f2, double& lmin)
{
   const double d01 = l0 - l1, d02 = l0 - l2, d12 = l1 - l2;
   const double denom = d01 * d02 * d12;
   if (denom == 0)
      return false;
   const double a = (l2 * (f1 - f0) + l1 * (f0 - f2) + l0 * (f2 - f1)) / denom;
   const double b = (l2 * l2 * (f0 - f1) + l1 * l1 * (f2 - f0) + l0 * l0 * (f1 - f2)) / denom;
   if (!(a > 0))
      return false;
   lmin = -b / (2 * a);
   return std::isfinite(lmin);
}

// Parabolic search for the minimum of f(x0 + lambda step), lambda > 0, with slope gdel < 0 at 0.
LineSearchResult LineSearch(const MnProblem& p, const VectorXd& x0, double f0, const VectorXd& step, double gdel)
{
   const double toler = 0.05;  // relative accuracy of lambda at which the search stops
   const double slambg = 5;    // largest extrapolation, in units of the full step
   const double alpha = 2;     // or this many times the best lambda so far
   const int maxiter = 12;
   const double eps2 = p.prec.eps2;

   // lambda below which no component of x changes beyond the noise
   double slamin = kInf;
   for (int i = 0; i < x0.size(); ++i)
      if (step(i) != 0)
         slamin = std::min(slamin, eps2 * (std::abs(x0(i)) + eps2) / std::abs(step(i)));
   if (!std::isfinite(slamin))
      return {0, f0};

   std::vector<std::pair<double, double>> pts;
   pts.push_back({0, f0});
   double lam1 = 1;
   double f1 = Eval(p, x0 + lam1 * step);
   // an objective that is not finite there: shorten the step
   for (int k = 0; !std::isfinite(f1) && k < 20 && lam1 > slamin && !OutOfCalls(p); ++k) {
      lam1 *= 0.25;
      f1 = Eval(p, x0 + lam1 * step);
   }
   if (!std::isfinite(f1))
      return {0, f0};
   pts.push_back({lam1, f1});
   LineSearchResult best = f1 < f0 ? LineSearchResult{lam1, f1} : LineSearchResult{0, f0};

   for (int iter = 0; iter < maxiter && !OutOfCalls(p); ++iter) {
      double lamNew = 0;
      const double slamax = std::max(slambg, alpha * std::abs(best.lambda));
      if (pts.size() == 2) {
         // f(l) ~ f0 + gdel l + a l^2 through the start (with its slope) and the first trial
         const double a = (f1 - f0 - gdel * lam1) / (lam1 * lam1);
         if (a > 0) {
            lamNew = -gdel / (2 * a);
            // the full quasi-Newton step is close to the parabola's minimum: take it
            if (f1 < f0 && std::abs(lamNew - lam1) < 0.3 * lam1)
               break;
         } else {
            lamNew = slamax;
         }
         if (!(best.f < f0))
            lamNew = std::max(lamNew, toler * lam1);
      } else if (!(best.f < f0)) {
         // Every trial so far lies above the start: the step is far too long (the objective
         // rises faster than the quadratic model). Shrink it, each time from the parabola through
         // the start, with its slope, and the shortest trial, by a factor between 2 and 20.
         double lmin = kInf, fmin = 0;
         for (const auto& pt : pts)
            if (pt.first > 0 && pt.first < lmin) {
               lmin = pt.first;
               fmin = pt.second;
            }
         const double a = (fmin - f0 - gdel * lmin) / (lmin * lmin);
         lamNew = a > 0 ? -gdel / (2 * a) : 0.5 * lmin;
         lamNew = std::min(std::max(lamNew, toler * lmin), 0.5 * lmin);
      } else {
         std::vector<std::pair<double, double>> s = pts;
         std::sort(s.begin(), s.end());
         int ib = 0;
         for (int k = 1; k < static_cast<int>(s.size()); ++k)
            if (s[k].second < s[ib].second)
               ib = k;
         int i0 = std::max(0, std::min(ib - 1, static_cast<int>(s.size()) - 3));
         if (!ParabolaMinimum(s[i0].first, s[i0].second, s[i0 + 1].first, s[i0 + 1].second, s[i0 + 2].first,
                              s[i0 + 2].second, lamNew)) {
            // no curvature: go further in the direction in which the values fall
            lamNew = ib == static_cast<int>(s.size()) - 1 ? alpha * s[ib].first : 0.5 * (s[ib].first + s[i0].first);
         }
      }
      if (lamNew > slamax)
         lamNew = slamax;
      if (!(lamNew > 0)) {
         double lpos = kInf;
         for (const auto& pt : pts)
            if (pt.first > 0)
               lpos = std::min(lpos, pt.first);
         lamNew = 0.25 * lpos;
      }
      if (lamNew < slamin)
         break;
      if (best.lambda > 0 && std::abs(lamNew - best.lambda) < toler * best.lambda)
         break;
      bool seen = false;
      for (const auto& pt : pts)
         if (std::abs(pt.first - lamNew) < std::max(slamin, 1e-3 * lamNew))
            seen = true;
      if (seen)
         break;
      const double fn = Eval(p, x0 + lamNew * step);
      pts.push_back({lamNew, fn});
      if (fn < best.f)
         best = {lamNew, fn};
      // once the search has improved on the start, a few refinements are enough
      if (best.f < f0 && iter >= 2)
         break;
   }
   return best;
}

void PrintIteration(const MnProblem& p, const char* what, unsigned int iter, double f, double edm)
{
   const std::streamsize pr = std::cout.precision(12);
   std::cout << p.name << " " << what << " " << iter << ": FCN = " << f << "  Edm = " << edm
             << "  Ncalls = " << p.ncalls() << std::endl;
   std::cout.precision(pr);
}

} // namespace

MnPrecision::MnPrecision(double userPrecision)
{
   const double machine = 4.0 * DBL_EPSILON;
   eps = (userPrecision > machine && userPrecision < 1) ? userPrecision : machine;
   eps2 = 2. * std::sqrt(eps);
}

MnStrategy::MnStrategy(int lvl) : level(lvl)
{
   if (lvl <= 0) {
      level = 0;
      gradCycles = 2;
      gradStepTol = 0.5;
      gradTol = 0.1;
      hessCycles = 3;
      hessStepTol = 0.5;
      hessG2Tol = 0.1;
   } else if (lvl == 1) {
      gradCycles = 3;
      gradStepTol = 0.3;
      gradTol = 0.05;
      hessCycles = 5;
      hessStepTol = 0.3;
      hessG2Tol = 0.05;
   } else {
      level = 2;
      gradCycles = 5;
      gradStepTol = 0.1;
      gradTol = 0.02;
      hessCycles = 7;
      hessStepTol = 0.1;
      hessG2Tol = 0.02;
   }
}

double EdmLimit(double tol, double up) { return 0.002 * tol * up; }

void InitialGradient(const MnProblem& p, const VectorXd& x, const VectorXd& dirin, MnGradient& gr)
{
   const int n = x.size();
   gr.g.resize(n);
   gr.g2.resize(n);
   gr.gstep.resize(n);
   const double eps2 = p.prec.eps2;
   for (int i = 0; i < n; ++i) {
      const double d = dirin(i) > 0 ? dirin(i) : 0.1;
      const double g2 = 2. * p.up / (d * d);
      const double gsmin = 8. * eps2 * (std::abs(x(i)) + eps2);
      double gstep = std::max(gsmin, 0.1 * d);
      if (p.twoSided[i] && gstep > 0.5)
         gstep = 0.5;
      gr.g(i) = g2 * d;
      gr.g2(i) = g2;
      gr.gstep(i) = gstep;
   }
}

// Central differences, each step chosen so that its error balances the rounding error of the
// objective (from the current second-derivative estimate), refined over a few cycles until the
// step and the derivative settle.
bool NumericalGradient(const MnProblem& p, const VectorXd& x0, double fval, MnGradient& gr)
{
   const int n = x0.size();
   const double eps = p.prec.eps;
   const double eps2 = p.prec.eps2;
   const double dfmin = 8. * eps2 * (std::abs(fval) + p.up);
   const double vrysml = 8. * eps * eps;
   VectorXd x = x0;
   for (int i = 0; i < n; ++i) {
      const double xtf = x(i);
      const double epspri = eps2 + std::abs(gr.g(i) * eps2);
      double stepb4 = 0;
      for (unsigned int j = 0; j < p.strategy.gradCycles; ++j) {
         const double optstp = std::sqrt(dfmin / (std::abs(gr.g2(i)) + epspri));
         double step = std::max(optstp, std::abs(0.1 * gr.gstep(i)));
         if (p.twoSided[i] && step > 0.5)
            step = 0.5;
         const double stpmax = 10. * std::abs(gr.gstep(i));
         if (step > stpmax)
            step = stpmax;
         const double stpmin = std::max(vrysml, 8. * std::abs(eps2 * x(i)));
         if (step < stpmin)
            step = stpmin;
         if (std::abs((step - stepb4) / step) < p.strategy.gradStepTol)
            break;
         double fs1 = 0, fs2 = 0;
         bool finite = false;
         for (int k = 0; k < 4 && !finite; ++k) {
            x(i) = xtf + step;
            fs1 = Eval(p, x);
            x(i) = xtf - step;
            fs2 = Eval(p, x);
            x(i) = xtf;
            finite = std::isfinite(fs1) && std::isfinite(fs2);
            if (!finite)
               step *= 0.1;
         }
         if (!finite)
            return false;
         gr.gstep(i) = step;
         stepb4 = step;
         const double grdb4 = gr.g(i);
         gr.g(i) = 0.5 * (fs1 - fs2) / step;
         gr.g2(i) = (fs1 + fs2 - 2. * fval) / (step * step);
         if (std::abs(grdb4 - gr.g(i)) / (std::abs(gr.g(i)) + dfmin / step) < p.strategy.gradTol)
            break;
      }
   }
   return true;
}

MatrixXd MakePosDef(const MatrixXd& m, double eps2, bool& changed)
{
   changed = false;
   const int n = m.rows();
   MatrixXd a = 0.5 * (m + m.transpose());
   if (n == 0)
      return a;
   const double epspdf = std::max(1e-6, eps2);
   double dgmin = a(0, 0), dgmax = std::abs(a(0, 0));
   for (int i = 1; i < n; ++i) {
      dgmin = std::min(dgmin, a(i, i));
      dgmax = std::max(dgmax, std::abs(a(i, i)));
   }
   if (!(dgmax > 0))
      dgmax = 1;
   if (dgmin <= epspdf * dgmax) {
      // a diagonal that is not clearly positive: lift all of it
      const double dg = epspdf * dgmax - dgmin + 1e-3 * dgmax;
      for (int i = 0; i < n; ++i)
         a(i, i) += dg;
      changed = true;
   }
   VectorXd s(n);
   for (int i = 0; i < n; ++i)
      s(i) = 1. / std::sqrt(a(i, i));
   const MatrixXd scaled = s.asDiagonal() * a * s.asDiagonal();
   Eigen::SelfAdjointEigenSolver<MatrixXd> es(scaled, Eigen::EigenvaluesOnly);
   const double pmin = es.eigenvalues().minCoeff();
   const double pmax = std::max(std::abs(es.eigenvalues().maxCoeff()), 1.0);
   if (pmin > epspdf * pmax)
      return a;
   const double padd = 0.001 * pmax - pmin;
   for (int i = 0; i < n; ++i)
      a(i, i) *= (1. + padd);
   changed = true;
   return a;
}

MnHesse Hesse(const MnProblem& p, const VectorXd& x0, double amin, const MnGradient& start, unsigned int maxcalls)
{
   MnHesse res;
   res.grad = start;
   MnGradient& gr = res.grad;
   const int n = x0.size();
   const double eps2 = p.prec.eps2;
   const double aimsag = std::sqrt(eps2) * (std::abs(amin) + p.up);
   const unsigned int callLimit = p.ncalls() + maxcalls;
   VectorXd x = x0, yy(n), dirin(n);
   MatrixXd H = MatrixXd::Zero(n, n);

   for (int i = 0; i < n; ++i) {
      const double xtf = x(i);
      const double dmin = 8. * eps2 * (std::abs(xtf) + eps2);
      double d = std::max(std::abs(gr.gstep(i)), dmin);
      bool done = false;
      for (unsigned int icyc = 0; icyc < p.strategy.hessCycles && !done; ++icyc) {
         double sag = 0, fs1 = 0, fs2 = 0;
         bool found = false;
         for (int multpy = 0; multpy < 5; ++multpy) {
            x(i) = xtf + d;
            fs1 = Eval(p, x);
            x(i) = xtf - d;
            fs2 = Eval(p, x);
            x(i) = xtf;
            if (!std::isfinite(fs1) || !std::isfinite(fs2)) {
               res.message = "the function is not finite near the minimum (variable " + std::to_string(i) + ")";
               return res;
            }
            sag = 0.5 * (fs1 + fs2 - 2. * amin);
            if (sag > eps2) {
               found = true;
               break;
            }
            if (p.twoSided[i] && d > 0.5)
               break;
            d *= 10.;
         }
         if (!found) {
            res.message = "the second derivative of variable " + std::to_string(i) + " is zero or negative";
            return res;
         }
         const double g2bfor = gr.g2(i);
         gr.g2(i) = 2. * sag / (d * d);
         gr.g(i) = (fs1 - fs2) / (2. * d);
         gr.gstep(i) = d;
         dirin(i) = d;
         yy(i) = fs1;
         const double dlast = d;
         d = std::sqrt(2. * aimsag / std::abs(gr.g2(i)));
         if (p.twoSided[i])
            d = std::min(0.5, d);
         if (d < dmin)
            d = dmin;
         if (std::abs((d - dlast) / d) < p.strategy.hessStepTol)
            done = true;
         else if (std::abs((gr.g2(i) - g2bfor) / gr.g2(i)) < p.strategy.hessG2Tol)
            done = true;
         d = std::min(d, 10. * dlast);
         d = std::max(d, 0.1 * dlast);
         if (p.ncalls() >= callLimit) {
            res.message = "the call limit was reached";
            return res;
         }
      }
      H(i, i) = gr.g2(i);
   }
   // off-diagonal elements from one more point each
   for (int i = 0; i < n; ++i) {
      x(i) += dirin(i);
      for (int j = 0; j < i; ++j) {
         x(j) += dirin(j);
         const double fs1 = Eval(p, x);
         x(j) -= dirin(j);
         if (!std::isfinite(fs1)) {
            res.message = "the function is not finite near the minimum";
            return res;
         }
         const double elem = (fs1 + amin - yy(i) - yy(j)) / (dirin(i) * dirin(j));
         H(i, j) = elem;
         H(j, i) = elem;
      }
      x(i) -= dirin(i);
   }
   Eigen::LLT<MatrixXd> llt(H);
   if (llt.info() != Eigen::Success) {
      bool changed = false;
      const MatrixXd Hp = MakePosDef(H, eps2, changed);
      llt.compute(Hp);
      res.madePosDef = true;
      if (llt.info() != Eigen::Success) {
         res.message = "the matrix of second derivatives cannot be inverted";
         return res;
      }
   }
   res.V = llt.solve(MatrixXd::Identity(n, n));
   res.V = 0.5 * (res.V + res.V.transpose());
   res.ok = true;
   return res;
}

MnResult Migrad(const MnProblem& p, const VectorXd& x0, const VectorXd& dirin, double tol)
{
   MnResult res;
   const int n = x0.size();
   const double edmval = EdmLimit(tol, p.up);
   const double eps2 = p.prec.eps2;
   VectorXd x = x0;
   double f = Eval(p, x);
   res.x = x;
   res.fval = f;
   if (!std::isfinite(f)) {
      res.message = "the function is not finite at the start point";
      return res;
   }
   MnGradient gr;
   InitialGradient(p, x, dirin, gr);
   if (!NumericalGradient(p, x, f, gr)) {
      res.message = "the function is not finite next to the start point";
      return res;
   }
   MatrixXd V = DiagonalV(gr, dirin, p.up);
   bool fromHesse = false, madePosDef = false, hesseFailed = false, callLimit = false;
   if (p.strategy.level >= 2) {
      MnHesse h = Hesse(p, x, f, gr, 200 + 100 * n + 5 * n * n);
      if (h.ok) {
         V = h.V;
         gr = h.grad;
      }
   }
   double edm = EdmOf(gr.g, V);
   if (!(edm >= 0)) {
      V = DiagonalV(gr, dirin, p.up);
      edm = EdmOf(gr.g, V);
   }
   if (p.printLevel > 1)
      PrintIteration(p, "start", 0, f, edm);

   unsigned int iter = 0;
   int hesseRuns = 0;
   bool stalled = false;
   while (true) {
      bool resetOnce = false;
      while (edm >= edmval) {
         if (OutOfCalls(p)) {
            callLimit = true;
            break;
         }
         VectorXd step = -V * gr.g;
         double gdel = step.dot(gr.g);
         if (!(gdel < 0)) {
            bool changed = false;
            V = MakePosDef(V, eps2, changed);
            step = -V * gr.g;
            gdel = step.dot(gr.g);
            if (!(gdel < 0)) {
               V = DiagonalV(gr, dirin, p.up);
               step = -V * gr.g;
               gdel = step.dot(gr.g);
            }
            if (!(gdel < 0)) {
               stalled = true;
               break;
            }
         }
         const LineSearchResult ls = LineSearch(p, x, f, step, gdel);
         if (!(ls.f < f)) {
            // No lower point along the step. Within the objective's precision that is the
            // minimum; otherwise try once more with the diagonal matrix, unless the search just
            // made used that very matrix (it would only repeat itself).
            if (edm < std::abs(f) * eps2)
               break;
            MatrixXd diagonal = DiagonalV(gr, dirin, p.up);
            if (resetOnce || V == diagonal) {
               stalled = true;
               break;
            }
            V = diagonal;
            edm = EdmOf(gr.g, V);
            resetOnce = true;
            continue;
         }
         resetOnce = false;
         VectorXd x1 = x + ls.lambda * step;
         FoldAngles(p, x1, x, gr, V);
         MnGradient gr1 = gr;
         if (!NumericalGradient(p, x1, ls.f, gr1)) {
            res.x = x;
            res.fval = f;
            res.message = "the function is not finite next to a point of the search";
            return res;
         }
         const VectorXd dx = x1 - x;
         const VectorXd dg = gr1.g - gr.g;
         const double delgam = dx.dot(dg);
         const VectorXd vg = V * dg;
         const double gvg = dg.dot(vg);
         if (delgam > 0 && gvg > 0) {
            // Davidon-Fletcher-Powell update, switched to the BFGS form when delgam > gvg
            V += dx * dx.transpose() / delgam - vg * vg.transpose() / gvg;
            if (delgam > gvg) {
               const VectorXd flnu = dx / delgam - vg / gvg;
               V += gvg * flnu * flnu.transpose();
            }
            V = 0.5 * (V + V.transpose());
         }
         x = x1;
         f = ls.f;
         gr = gr1;
         edm = EdmOf(gr.g, V);
         if (!(edm >= 0)) {
            V = DiagonalV(gr, dirin, p.up);
            edm = EdmOf(gr.g, V);
         }
         ++iter;
         fromHesse = false;
         if (p.printLevel > 1)
            PrintIteration(p, "iteration", iter, f, edm);
      }
      // A search that stalls far from the minimum has usually been misled by derivative steps of
      // the wrong size (the variables' steps only seed them): the second derivatives from Hesse
      // tune the steps afresh from the precision of the objective, and the search goes on from them.
      if (callLimit || (p.strategy.level < 1 && !stalled) || fromHesse || hesseRuns >= 3)
         break;
      // The error matrix from second derivatives; with it the EDM is checked once more.
      MnHesse h = Hesse(p, x, f, gr, 200 + 100 * n + 5 * n * n);
      ++hesseRuns;
      if (!h.ok) {
         if (stalled && !OutOfCalls(p)) {
            // Away from the minimum the curvature need not be positive, but the steps Hesse tuned
            // are still the better ones: the gradient is taken afresh with them and the search
            // goes on from the diagonal matrix.
            MnGradient g1 = gr;
            for (int i = 0; i < n; ++i)
               if (h.grad.gstep(i) > 0 && std::isfinite(h.grad.g2(i)) && h.grad.g2(i) > 0) {
                  g1.gstep(i) = h.grad.gstep(i);
                  g1.g2(i) = h.grad.g2(i);
               }
            if (NumericalGradient(p, x, f, g1)) {
               gr = g1;
               V = DiagonalV(gr, dirin, p.up);
               edm = EdmOf(gr.g, V);
               stalled = false;
               continue;
            }
         }
         hesseFailed = true;
         if (p.printLevel > 0)
            std::cout << p.name << ": Hesse failed: " << h.message << std::endl;
         break;
      }
      stalled = false;
      V = h.V;
      gr = h.grad;
      madePosDef = h.madePosDef;
      fromHesse = true;
      edm = EdmOf(gr.g, V);
      if (p.printLevel > 1)
         PrintIteration(p, "after Hesse", iter, f, edm);
      if (edm < edmval || OutOfCalls(p))
         break;
   }

   res.x = x;
   res.fval = f;
   res.edm = edm;
   res.V = V;
   res.hasV = true;
   res.grad = gr;
   res.iterations = iter;
   if (callLimit && edm >= edmval) {
      res.status = 4;
      res.covStatus = 1;
      res.message = "the call limit was reached";
   } else if (edm > 10 * edmval && edm >= std::abs(f) * eps2) {
      res.status = 3;
      res.covStatus = fromHesse ? (madePosDef ? 2 : 3) : 1;
      res.message = "the estimated distance to the minimum is above the maximum";
   } else if (hesseFailed) {
      res.status = 2;
      res.covStatus = 1;
      res.message = "Hesse failed";
   } else if (fromHesse && madePosDef) {
      res.status = 1;
      res.covStatus = 2;
      res.message = "the covariance matrix was forced positive definite";
   } else {
      res.status = 0;
      res.covStatus = fromHesse ? 3 : 1;
   }
   return res;
}

MnResult Simplex(const MnProblem& p, const VectorXd& x0, const VectorXd& dirin, double tol)
{
   MnResult res;
   const int n = x0.size();
   const double edmval = EdmLimit(tol, p.up);
   std::vector<VectorXd> xs(n + 1, x0);
   std::vector<double> fs(n + 1);
   fs[0] = Eval(p, x0);
   res.x = x0;
   res.fval = fs[0];
   if (!std::isfinite(fs[0])) {
      res.message = "the function is not finite at the start point";
      return res;
   }
   for (int i = 0; i < n; ++i) {
      double d = dirin(i) > 0 ? dirin(i) : 0.1;
      if (p.twoSided[i] && d > 1)
         d = 1;
      xs[i + 1](i) += d;
      fs[i + 1] = Eval(p, xs[i + 1]);
   }
   std::vector<int> idx(n + 1);
   bool converged = false, callLimit = false;
   unsigned int iter = 0;
   double edm = kInf;
   while (true) {
      std::iota(idx.begin(), idx.end(), 0);
      std::sort(idx.begin(), idx.end(), [&](int a, int b) { return fs[a] < fs[b]; });
      const int ib = idx[0], iw = idx[n], is = idx[n > 0 ? n - 1 : 0];
      edm = fs[iw] - fs[ib];
      if (edm < edmval) {
         converged = true;
         break;
      }
      if (OutOfCalls(p)) {
         callLimit = true;
         break;
      }
      VectorXd c = VectorXd::Zero(n);
      for (int k = 0; k <= n; ++k)
         if (k != iw)
            c += xs[k];
      c /= n;
      const VectorXd xr = c + (c - xs[iw]);
      const double fr = Eval(p, xr);
      if (fr < fs[ib]) {
         const VectorXd xe = c + 2. * (c - xs[iw]);
         const double fe = Eval(p, xe);
         if (fe < fr) {
            xs[iw] = xe;
            fs[iw] = fe;
         } else {
            xs[iw] = xr;
            fs[iw] = fr;
         }
      } else if (fr < fs[is]) {
         xs[iw] = xr;
         fs[iw] = fr;
      } else {
         const VectorXd xc = fr < fs[iw] ? VectorXd(c + 0.5 * (xr - c)) : VectorXd(c + 0.5 * (xs[iw] - c));
         const double fc = Eval(p, xc);
         if (fc < std::min(fr, fs[iw])) {
            xs[iw] = xc;
            fs[iw] = fc;
         } else {
            for (int k = 0; k <= n; ++k) {
               if (k == ib)
                  continue;
               xs[k] = xs[ib] + 0.5 * (xs[k] - xs[ib]);
               fs[k] = Eval(p, xs[k]);
            }
         }
      }
      ++iter;
      if (p.printLevel > 1 && iter % 10 == 0)
         PrintIteration(p, "simplex iteration", iter, fs[ib], edm);
   }
   int ib = 0;
   for (int k = 1; k <= n; ++k)
      if (fs[k] < fs[ib])
         ib = k;
   // the centroid of the final simplex is often a little lower than its best vertex
   VectorXd c = VectorXd::Zero(n);
   for (int k = 0; k <= n; ++k)
      c += xs[k];
   c /= (n + 1);
   const double fc = Eval(p, c);
   res.x = xs[ib];
   res.fval = fs[ib];
   if (fc < res.fval) {
      res.x = c;
      res.fval = fc;
   }
   res.edm = edm;
   res.iterations = iter;
   res.covStatus = -1;
   if (converged) {
      res.status = 0;
   } else if (callLimit) {
      res.status = 4;
      res.message = "the call limit was reached";
   }
   return res;
}

MnResult Fumili(const LsProblem& p, const VectorXd& x0, const VectorXd& dirin, double tol)
{
   // Gauss-Newton on F = sum r^2 with two controls. A trust box keeps each variable's step
   // within PL_k (10 initial steps plus the value's size, doubled after every step the box cut
   // short), so that a wild first step cannot leap into a far valley. A step multiplier mu,
   // learned from parabolas through measured values, corrects Gauss-Newton steps of the wrong
   // length, as residual gradients of the wrong scale give. Both leave exact steps untouched.
   MnResult res;
   const int n = x0.size();
   const double edmval = EdmLimit(tol, p.up);
   VectorXd x = x0;
   double F = 0;
   VectorXd grad(n);
   MatrixXd Z(n, n);
   res.x = x;
   if (!p.eval(x.data(), F, &grad, &Z)) {
      res.fval = F;
      res.message = "a residual is not finite at the start point";
      return res;
   }
   res.fval = F;
   VectorXd PL(n);
   for (int k = 0; k < n; ++k)
      PL(k) = 10. * (dirin(k) > 0 ? dirin(k) : 0.1) + std::abs(x(k));
   double mu = 1;
   double edm = kInf;
   bool converged = false, limit = false, stalled = false;
   unsigned int iter = 0, failures = 0;
   auto F_at = [&](double t, const VectorXd& delta) {
      const VectorXd xt = x + t * delta;
      double v = 0;
      return p.eval(xt.data(), v, 0, 0) && std::isfinite(v) ? v : kInf;
   };
   while (true) {
      // the Gauss-Newton step, lightly regularised when Z is singular
      VectorXd delta;
      Eigen::LDLT<MatrixXd> ldlt(Z);
      if (ldlt.info() == Eigen::Success && ldlt.isPositive())
         delta = -ldlt.solve(grad);
      if (delta.size() != n || !delta.allFinite()) {
         MatrixXd A = Z;
         for (int k = 0; k < n; ++k)
            A(k, k) += 1e-8 * std::max(std::abs(Z(k, k)), 1e-300) + 1e-300;
         delta = -A.ldlt().solve(grad);
      }
      edm = -grad.dot(delta);
      if (!delta.allFinite() || !(edm >= 0)) {
         stalled = true;
         break;
      }
      if (edm < edmval) {
         converged = true;
         break;
      }
      if (p.ncalls() >= p.maxcalls || iter >= p.maxiter) {
         limit = true;
         break;
      }
      double t1 = mu;
      bool boxed = false;
      for (int k = 0; k < n; ++k)
         if (t1 * std::abs(delta(k)) > PL(k)) {
            t1 = PL(k) / std::abs(delta(k));
            boxed = true;
         }
      const double F1 = F_at(t1, delta);
      double tBest = t1, FBest = F1;
      // F(t) ~ F - edm (2 u - u^2) with u = t / (the right multiplier): a decrease of at least 90%
      // of edm means the step length is close to right
      if (!(F1 < F && (F - F1) >= 0.9 * edm)) {
         const double t2 = F1 < F ? 2. * t1 : 0.25 * t1;
         const double F2 = F_at(t2, delta);
         if (F2 < FBest) {
            tBest = t2;
            FBest = F2;
         }
         double tp = 0;
         if (std::isfinite(F1) && std::isfinite(F2) && ParabolaMinimum(0, F, t1, F1, t2, F2, tp) && tp > 0 &&
             std::abs(tp - tBest) > 1e-3 * tBest) {
            tp = std::min(tp, 4. * std::max(t1, t2));
            const double F3 = F_at(tp, delta);
            if (F3 < FBest) {
               tBest = tp;
               FBest = F3;
            }
         }
      }
      if (!(FBest < F)) {
         // no decrease along the step: shorten it and try again
         mu = 0.25 * std::min(mu, t1);
         PL *= 0.5;
         if (++failures > 40) {
            stalled = true;
            break;
         }
         continue;
      }
      failures = 0;
      const double Fold = F;
      x += tBest * delta;
      if (!p.eval(x.data(), F, &grad, &Z)) {
         res.x = x;
         res.fval = FBest;
         res.message = "a residual or its gradient is not finite";
         return res;
      }
      if (boxed && tBest >= 0.9 * t1) {
         PL *= 2.;
      } else {
         // Where the step ended on the parabola F - edm (2 u - u^2): the measured decrease gives
         // u up to the side, the new gradient along the step gives the side (short of or past the
         // minimum). The right multiplier is then tBest / u.
         const double r = (Fold - F) / edm;
         const double side = grad.dot(delta);
         double u = 1;
         if (r < 1)
            u = side < 0 ? 1 - std::sqrt(1 - r) : 1 + std::sqrt(1 - r);
         if (u > 1e-3)
            mu = std::min(std::max(tBest / u, 1e-12), 4.);
      }
      ++iter;
      if (p.printLevel > 1) {
         const std::streamsize pr = std::cout.precision(12);
         std::cout << p.name << " iteration " << iter << ": FCN = " << F << "  Edm = " << edm
                   << "  step factor = " << tBest << "  Ncalls = " << p.ncalls() << std::endl;
         std::cout.precision(pr);
      }
   }
   res.x = x;
   res.fval = F;
   res.edm = edm;
   res.iterations = iter;
   Eigen::LDLT<MatrixXd> ldlt(Z);
   if (ldlt.info() == Eigen::Success && ldlt.isPositive()) {
      // F = sum r^2: the second-derivative matrix is 2 Z, so V = Z^-1 / 2
      res.V = 0.5 * ldlt.solve(MatrixXd::Identity(n, n));
      res.hasV = res.V.allFinite();
   }
   if (converged || (stalled && edm < 10 * edmval)) {
      res.status = res.hasV ? 0 : 2;
      res.covStatus = res.hasV ? 3 : -1;
      if (!res.hasV)
         res.message = "the matrix of the residual gradients is singular";
   } else if (limit) {
      res.status = 4;
      res.covStatus = res.hasV ? 1 : -1;
      res.message = "the call or iteration limit was reached";
   } else {
      res.status = 3;
      res.covStatus = res.hasV ? 1 : -1;
      res.message = "no further decrease of the sum of squares; the estimated distance to the minimum is above the maximum";
   }
   return res;
}

} // namespace Detail
} // namespace Math
} // namespace ROOT
