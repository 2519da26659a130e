// MinimTransformFunction: the function of the free internal variables over bounded and fixed ones.
#include "Math/MinimTransformFunction.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace ROOT {
namespace Math {

namespace {

// Presents a function of all external variables as a function of the free internal ones only. The
// constructor records one transformation per external variable and, in fIndex, which external
// variable each internal one stands for. An evaluation expands the internal point into fX, calls
// the wrapped function there, and multiplies derivatives by d(external)/d(internal). fX and fGExt
// are work space shared by the const methods, so simultaneous calls on one object would overwrite
// each other's point.
std::invalid_argument BadVariable(unsigned int i, const std::string& what)
{
   std::ostringstream os;
   os << "MinimTransformFunction: variable " << i << ": " << what;
   return std::invalid_argument(os.str());
}

} // namespace

MinimTransformFunction::MinimTransformFunction(const IMultiGradFunction* f,
                                               const std::vector<EMinimVariableType>& types,
                                               const std::vector<double>& values,
                                               const std::map<unsigned int, std::pair<double, double>>& bounds)
    : fFunc(f)
{
   // The object owns f from the moment the constructor is entered. A destructor does not run when
   // its constructor throws, so the handler below must delete f, and the caller must not delete it
   // again after an exception.
   try {
      if (!f)
         throw std::invalid_argument("MinimTransformFunction: no function");
      const unsigned int ntot = f->NDim();
      if (types.size() != ntot || values.size() != ntot) {
         std::ostringstream os;
         os << "MinimTransformFunction: the function has " << ntot << " variables but " << types.size()
            << " kinds and " << values.size() << " values were given";
         throw std::invalid_argument(os.str());
      }
      // Fixed variables keep these values for the object's whole life, since DoTransform writes
      // only the free entries.
      fX = values;
      fGExt.resize(ntot);
      fVariables.reserve(ntot);
      for (unsigned int i = 0; i < ntot; ++i) {
         const EMinimVariableType type = types[i];
         // Kinds {kDefault, kFix, kBounds} give fIndex = {0, 2}: internal variable 1 is external
         // variable 2.
         if (type != kFix)
            fIndex.push_back(i);
         if (type == kFix) {
            fVariables.push_back(MinimTransformVariable(values[i]));
         } else if (type == kDefault) {
            fVariables.push_back(MinimTransformVariable());
         } else {
            auto itr = bounds.find(i);
            if (itr == bounds.end())
               throw BadVariable(i, "bounded, but no bounds were given");
            const double low = itr->second.first;
            const double up = itr->second.second;
            if (type == kBounds) {
               // Written as a negation so that a bound that is not a number is refused as well as
               // equal or reversed bounds.
               if (!(low < up)) {
                  std::ostringstream os;
                  os << "lower bound " << low << " is not below upper bound " << up;
                  throw BadVariable(i, os.str());
               }
               fVariables.push_back(MinimTransformVariable(low, up, new SinVariableTransformation()));
            } else if (type == kLowBound) {
               // Only the first number of the pair matters for a lower bound; the second is
               // ignored. For kUpBound it is the other way round.
               if (std::isnan(low))
                  throw BadVariable(i, "lower bound is not a number");
               fVariables.push_back(MinimTransformVariable(low, true, new SqrtLowVariableTransformation()));
            } else if (type == kUpBound) {
               if (std::isnan(up))
                  throw BadVariable(i, "upper bound is not a number");
               fVariables.push_back(MinimTransformVariable(up, false, new SqrtUpVariableTransformation()));
            } else {
               throw BadVariable(i, "unknown variable kind");
            }
         }
      }
   } catch (...) {
      delete fFunc;
      fFunc = 0;
      throw;
   }
}

MinimTransformFunction::~MinimTransformFunction() { delete fFunc; }

// Must run before each use of fX, which otherwise still holds the point of the previous call. x
// has one entry per free variable.
void MinimTransformFunction::DoTransform(const double* x) const
{
   for (unsigned int i = 0; i < fIndex.size(); ++i) {
      const unsigned int extIndex = fIndex[i];
      const MinimTransformVariable& var = fVariables[extIndex];
      fX[extIndex] = var.IsLimited() ? var.InternalToExternal(x[i]) : x[i];
   }
}

double MinimTransformFunction::DoEval(const double* x) const
{
   DoTransform(x);
   return (*fFunc)(&fX.front());
}

// icoord counts free variables, while the wrapped function must be asked for the external index:
// with fIndex = {0, 2}, icoord 1 asks for derivative 2.
double MinimTransformFunction::DoDerivative(const double* x, unsigned int icoord) const
{
   DoTransform(x);
   const unsigned int extIndex = fIndex[icoord];
   const double dExtdInt = fVariables[extIndex].DerivativeIntToExt(x[icoord]);
   return fFunc->Derivative(&fX.front(), extIndex) * dExtdInt;
}

void MinimTransformFunction::Gradient(const double* x, double* grad) const
{
   DoTransform(x);
   // The wrapped function writes a component for every external variable, fixed ones included, so
   // it needs fGExt; grad has room only for the free ones.
   fFunc->Gradient(&fX.front(), &fGExt.front());
   GradientTransformation(x, &fGExt.front(), grad);
}

void MinimTransformFunction::FdF(const double* x, double& f, double* df) const
{
   DoTransform(x);
   fFunc->FdF(&fX.front(), f, &fGExt.front());
   GradientTransformation(x, &fGExt.front(), df);
}

// xext holds all external variables and xint receives the free ones, so fixed entries are skipped.
// The result can serve as a start point for DoEval.
void MinimTransformFunction::InvTransformation(const double* xext, double* xint) const
{
   for (unsigned int i = 0; i < fIndex.size(); ++i) {
      const unsigned int extIndex = fIndex[i];
      const MinimTransformVariable& var = fVariables[extIndex];
      xint[i] = var.IsLimited() ? var.ExternalToInternal(xext[extIndex]) : xext[extIndex];
   }
}

// Here x is the external point, unlike in GradientTransformation and MatrixTransformation, which
// take the internal one.
void MinimTransformFunction::InvStepTransformation(const double* x, const double* sext, double* sint) const
{
   for (unsigned int i = 0; i < fIndex.size(); ++i) {
      const unsigned int extIndex = fIndex[i];
      const MinimTransformVariable& var = fVariables[extIndex];
      if (var.IsLimited()) {
         // the internal distance of one external step, taken downwards when upwards would reach the bound
         double x2 = x[extIndex] + sext[extIndex];
         if (var.HasUpperBound() && x2 >= var.UpperBound())
            x2 = x[extIndex] - sext[extIndex];
         const double sintv = var.ExternalToInternal(x2) - var.ExternalToInternal(x[extIndex]);
         // With bounds 0 and 10, x = 9 and a step of 2, x2 would be 11 and becomes 7. The internal
         // values are asin(0.4) = 0.412 and asin(0.8) = 0.927, so the step is 0.516. The absolute
         // value is needed because a downward move gives a negative difference.
         sint[i] = std::abs(sintv);
      } else {
         sint[i] = sext[extIndex];
      }
   }
}

// Applies the chain rule to each free variable. With bounds 0 and 10 and internal value 0, the
// sine form has derivative 5, so an external component of 2 becomes 10.
void MinimTransformFunction::GradientTransformation(const double* x, const double* gext, double* gint) const
{
   for (unsigned int i = 0; i < fIndex.size(); ++i) {
      const unsigned int extIndex = fIndex[i];
      const MinimTransformVariable& var = fVariables[extIndex];
      gint[i] = var.IsLimited() ? gext[extIndex] * var.DerivativeIntToExt(x[i]) : gext[extIndex];
   }
}

// Propagates the covariance to first order: each element is multiplied by the derivatives of its
// two variables at x. covInt is nfree by nfree and covExt is ntot by ntot, both stored by rows,
// and they must not overlap because covExt is cleared first.
void MinimTransformFunction::MatrixTransformation(const double* x, const double* covInt, double* covExt) const
{
   const unsigned int nfree = fIndex.size();
   const unsigned int ntot = NTot();
   // The loops below write only pairs of free variables; this leaves the rows and columns of fixed
   // variables at zero.
   for (unsigned int k = 0; k < ntot * ntot; ++k)
      covExt[k] = 0;
   for (unsigned int i = 0; i < nfree; ++i) {
      const unsigned int iext = fIndex[i];
      const MinimTransformVariable& ivar = fVariables[iext];
      const double ddi = ivar.IsLimited() ? ivar.DerivativeIntToExt(x[i]) : 1.0;
      for (unsigned int j = 0; j < nfree; ++j) {
         const unsigned int jext = fIndex[j];
         const MinimTransformVariable& jvar = fVariables[jext];
         const double ddj = jvar.IsLimited() ? jvar.DerivativeIntToExt(x[j]) : 1.0;
         // With ntot = 3 and fIndex = {0, 2}, internal element (0, 1) at covInt[1] goes to
         // covExt[2], and (1, 1) at covInt[3] goes to covExt[8].
         covExt[iext * ntot + jext] = ddi * ddj * covInt[i * nfree + j];
      }
   }
}

} // namespace Math
} // namespace ROOT
