// The program's own non-linear least-squares minimizer: ROOT::Patch::GSLNLSMinimizer implements
// ROOT's minimizer interface on GSL's Levenberg-Marquardt solvers (lmsder, lmder) for a
// least-squares objective (a fit-method function with one residual per data point). Bounded and
// fixed variables go through ROOT's variable transformation. The minimizer adapter makes it for
// the catalogue name "GSLMultiFit". Beside it live the pieces it hands to GSL: the solver driver
// GSLMultiFit, the residual functions LSResidualFunc, the objective in internal coordinates
// FitTransformFunction and the three GSL callbacks of GSLMultiFitFunctionAdapter.
#ifndef ROOTGSLNLSMINIMIZER_H
#define ROOTGSLNLSMINIMIZER_H

#include "Math/FitMethodFunction.h"
#include "Math/IFunction.h"
#include "Math/MinimTransformFunction.h"
#include "Math/MinimTransformVariable.h"
#include "Math/Minimizer.h"

#include <gsl/gsl_multifit_nlin.h>

#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ROOT {
namespace Patch {

typedef ROOT::Math::BasicFitMethodFunction<ROOT::Math::IBaseFunctionMultiDim> LSObjectiveFunction;

//! Residual number i of a least-squares objective, seen as a function of the parameters with an
//! analytic gradient (the objective's DataElement with a gradient array). Refers to the objective
//! without owning it; copied by value.
class LSResidualFunc : public ROOT::Math::IGradientFunctionMultiDim {
public:
    LSResidualFunc() : m_index(0), m_chi2(0) {}
    LSResidualFunc(const LSObjectiveFunction& func, unsigned int i) : m_index(i), m_chi2(&func) {}
    LSResidualFunc(const LSResidualFunc& rhs)
        : ROOT::Math::IBaseFunctionMultiDim(), ROOT::Math::IGradientFunctionMultiDim(), m_index(rhs.m_index),
          m_chi2(rhs.m_chi2)
    {
    }
    LSResidualFunc& operator=(const LSResidualFunc& rhs)
    {
        m_index = rhs.m_index;
        m_chi2 = rhs.m_chi2;
        return *this;
    }
    virtual ~LSResidualFunc() {}

    //! Fills the NDim() derivatives of the residual at x.
    virtual void Gradient(const double* x, double* g) const
    {
        double f0 = 0;
        FdF(x, f0, g);
    }
    //! The residual and its gradient; the objective is asked twice (value, then value and gradient).
    virtual void FdF(const double* x, double& f, double* g) const
    {
        f = DoEval(x);
        m_chi2->DataElement(x, m_index, g);
    }
    virtual LSResidualFunc* Clone() const { return new LSResidualFunc(*m_chi2, m_index); }
    virtual unsigned int NDim() const { return m_chi2->NDim(); }

    unsigned int getIndex() const { return m_index; }

private:
    virtual double DoEval(const double* x) const { return m_chi2->DataElement(x, m_index, 0); }
    //! Not supported (the GSL callbacks never ask for a single derivative): writes a line and
    //! throws the int 1.
    virtual double DoDerivative(const double* x, unsigned int icoord) const;

    unsigned int m_index;
    const LSObjectiveFunction* m_chi2;
};

//! A least-squares objective in the internal (free, unbounded) coordinates of a variable
//! transformation. Owns the transformation; refers to the objective. Not copyable; Clone() gives 0.
class FitTransformFunction : public LSObjectiveFunction {
public:
    //! Takes over transform, which must be built over (a gradient wrapper of) func.
    FitTransformFunction(const LSObjectiveFunction& func, ROOT::Math::MinimTransformFunction* transform);
    virtual ~FitTransformFunction();

    FitTransformFunction(const FitTransformFunction&) = delete;
    FitTransformFunction& operator=(const FitTransformFunction&) = delete;

    virtual LSObjectiveFunction* Clone() const { return 0; }
    //! Number of free internal variables.
    virtual unsigned int NDim() const { return fTransform->NDim(); }
    //! Number of external variables, fixed ones included.
    unsigned int NTot() const { return fTransform->NTot(); }

    //! Residual i at the internal point x; with g, its gradient in internal coordinates.
    virtual double DataElement(const double* x, unsigned int i, double* g = 0) const;
    virtual Type_t Type() const { return fFunc.Type(); }

    const double* Transformation(const double* x) const { return fTransform->Transformation(x); }
    void InvTransformation(const double* xext, double* xint) const { fTransform->InvTransformation(xext, xint); }
    void MatrixTransformation(const double* x, const double* covInt, double* covExt) const
    {
        fTransform->MatrixTransformation(x, covInt, covExt);
    }

private:
    virtual double DoEval(const double* x) const { return fFunc(fTransform->Transformation(x)); }

    const LSObjectiveFunction& fFunc;
    ROOT::Math::MinimTransformFunction* fTransform;
    mutable std::vector<double> fGrad; // scratch: the external gradient
};

//! What the GSL callbacks work on (their parameter pointer): the residual functions, the number
//! of residual-vector evaluations asked for, and the first exception a residual threw.
template <class FuncVector> struct GSLMultiFitCallbackData {
    GSLMultiFitCallbackData() : ncalls(0) {}
    FuncVector residuals;
    unsigned int ncalls;
    std::exception_ptr error;
};

//! The three GSL callbacks over a list of residual functions. An exception thrown by a residual
//! is kept in the callback data and GSL is told the function failed (GSL_EBADFUNC); so is a
//! residual that is not finite, so that the solver never steps from such a point.
template <class FuncVector> class GSLMultiFitFunctionAdapter {
public:
    typedef GSLMultiFitCallbackData<FuncVector> Data;
    static int F(const gsl_vector* x, void* p, gsl_vector* f);
    static int Df(const gsl_vector* x, void* p, gsl_matrix* h);
    static int FDf(const gsl_vector* x, void* p, gsl_vector* f, gsl_matrix* h);
};

//! Drives one GSL least-squares solver. Owns the solver, the cached vector and matrices (released
//! by the destructor and on every new Set) and a copy of the residual list; not copyable.
class GSLMultiFit {
public:
    //! A solver type of GSL (null: lmsder).
    explicit GSLMultiFit(const gsl_multifit_fdfsolver_type* type = 0);
    ~GSLMultiFit();

    GSLMultiFit(const GSLMultiFit&) = delete;
    GSLMultiFit& operator=(const GSLMultiFit&) = delete;

    //! (Re)starts the solver on the residual functions from the NDim() values of x0. Returns 0
    //! on success, -1 for an empty list, GSL_EINVAL when the solver cannot be made (fewer
    //! residuals than free variables, or no free variable), or GSL's status of the first
    //! evaluation. An exception of a residual passes to the caller.
    int Set(const std::vector<LSResidualFunc>& residuals, const double* x0);

    std::string SolverName() const;
    //! One solver step; -1 without solver. An exception of a residual passes to the caller.
    int Iterate();
    //! The solver's current point (p values), null without solver.
    const double* Position() const;
    //! g = J^T f at the current point, null without solver (valid until the next call).
    const double* Gradient() const;
    //! (J^T J)^-1 at the current point (p x p, row-major), null without solver or on a GSL error.
    const double* CovarMatrix() const;
    //! 0.5 g^T (J^T J)^-1 g; -1 when it cannot be computed.
    double Edm() const;
    int TestDelta(double absTol, double relTol) const;
    int TestGradient(double absTol) const;

    //! Residual-vector evaluations (values and Jacobians) since the last Set.
    unsigned int NCalls() const { return m_data.ncalls; }

private:
    typedef GSLMultiFitFunctionAdapter<std::vector<LSResidualFunc> > Adapter;

    //! Fills the cached Jacobian from the solver; false on failure.
    bool fillJacobian() const;
    //! Passes on an exception that a residual threw inside GSL.
    void rethrowError();

    gsl_multifit_function_fdf m_fdf;
    gsl_multifit_fdfsolver* fSolver;
    mutable gsl_vector* fVec; // the start point, later the last gradient
    mutable gsl_matrix* fCov; // the last covariance
    mutable gsl_matrix* fJac; // scratch: the Jacobian (GSL 2 keeps it inside the solver)
    const gsl_multifit_fdfsolver_type* fType;
    Adapter::Data m_data;
};

//! Non-linear least squares on GSL. Uses the base's print level, tolerance, maximum number of
//! iterations and status. Keeps a reference to its objective (set by SetFunction), which must
//! outlive every Minimize. Not copyable.
//!
//! Minimize() returns true only when the solver converged (delta or edm test) at a finite
//! point with a usable covariance; a run stopped by the iteration limit, by a residual that is
//! not a number or by a covariance that cannot be computed returns false with the values of
//! the last point.
class GSLNLSMinimizer : public ROOT::Math::Minimizer {
public:
    //! type 1: lmsder, 2: lmder, otherwise lmsder.
    explicit GSLNLSMinimizer(int type = 0);
    virtual ~GSLNLSMinimizer();

    //! Accepts only a least-squares fit-method function; anything else changes nothing (with a
    //! line on standard output at a print level above 0).
    virtual void SetFunction(const ROOT::Math::IMultiGenFunction& func);
    virtual void SetFunction(const ROOT::Math::IMultiGradFunction& func)
    {
        SetFunction(static_cast<const ROOT::Math::IMultiGenFunction&>(func));
    }

    virtual bool SetVariable(unsigned int ivar, const std::string& name, double val, double step);
    virtual bool SetLowerLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                         double lower);
    virtual bool SetUpperLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                         double upper);
    virtual bool SetLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                    double lower, double upper);
    virtual bool SetFixedVariable(unsigned int ivar, const std::string& name, double val);
    virtual bool SetVariableValue(unsigned int ivar, double val);
    virtual bool SetVariableValues(const double* x);

    virtual bool Minimize();

    virtual double MinValue() const { return fMinVal; }
    virtual double Edm() const { return fEdm; }
    virtual const double* X() const { return fValues.empty() ? 0 : &fValues.front(); }
    virtual const double* MinGradient() const { return fGSLMultiFit->Gradient(); }
    //! The objective's own count when it keeps one, otherwise the residual-vector evaluations
    //! (values and Jacobians) this minimizer asked for.
    virtual unsigned int NCalls() const;
    virtual unsigned int NDim() const { return fDim; }
    virtual unsigned int NFree() const { return fNFree; }
    virtual bool ProvidesError() const { return true; }
    virtual const double* Errors() const { return fErrors.empty() ? 0 : &fErrors.front(); }
    virtual double CovMatrix(unsigned int i, unsigned int j) const;
    virtual int CovMatrixStatus() const;

private:
    //! One line on standard error in ROOT's form.
    static void reportError(const std::string& text);

    unsigned int fDim;
    unsigned int fNFree;
    unsigned int fSize;
    GSLMultiFit* fGSLMultiFit;
    const LSObjectiveFunction* fObjFunc;
    double fMinVal;
    double fEdm;
    std::vector<double> fValues;
    std::vector<double> fErrors;
    std::vector<double> fCovMatrix;
    std::vector<double> fSteps; // kept, not used by the solver
    std::vector<std::string> fNames;
    std::vector<LSResidualFunc> fResiduals;
    std::vector<ROOT::Math::EMinimVariableType> fVarTypes;
    std::map<unsigned int, std::pair<double, double> > fBounds;
};

} // namespace Patch
} // namespace ROOT

#endif // ROOTGSLNLSMINIMIZER_H
