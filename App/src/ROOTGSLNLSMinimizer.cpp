// Least squares on GSL's Levenberg-Marquardt solvers; GSL 2 keeps the Jacobian inside the
// solver, so it is taken out with gsl_multifit_fdfsolver_jac whenever the gradient, the
// covariance or the edm is asked for.
#include "ROOTGSLNLSMinimizer.h"

#include "Math/MultiNumGradFunction.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_vector.h>

#include <cassert>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

namespace ROOT {
namespace Patch {

// ---------------------------------------------------------------------------------------------
// LSResidualFunc, FitTransformFunction

double LSResidualFunc::DoDerivative(const double*, unsigned int) const
{
    // Residuals get their derivatives through Gradient and FdF, which the adapter below calls;
    // asking for a single partial derivative ends in an int being thrown.
    std::cout << " LSResidual::DoDerivative:" << std::endl;
    throw 1;
}

// Takes ownership of transform, which the destructor deletes. fGrad has one slot per parameter of
// func, including fixed ones, because func writes its full external gradient there before it is
// reduced to the internal one.
FitTransformFunction::FitTransformFunction(const LSObjectiveFunction& func,
                                           ROOT::Math::MinimTransformFunction* transform)
    : LSObjectiveFunction(func.NDim(), func.NPoints()), fFunc(func), fTransform(transform), fGrad(func.NDim())
{
}

FitTransformFunction::~FitTransformFunction()
{
    assert(fTransform);
    delete fTransform;
}

// x is a point in internal coordinates. The wrapped function is evaluated at the matching external
// point, and its gradient is then carried back to the internal coordinates by the chain rule.
// Without g the gradient work is skipped. fGrad is shared by all calls on this object, so calls
// must not overlap.
double FitTransformFunction::DataElement(const double* x, unsigned int i, double* g) const
{
    const double* xExt = fTransform->Transformation(x);
    if (!g)
        return fFunc.DataElement(xExt, i, 0);
    const double value = fFunc.DataElement(xExt, i, &fGrad.front());
    fTransform->GradientTransformation(x, &fGrad.front(), g);
    return value;
}

// ---------------------------------------------------------------------------------------------
// GSLMultiFitFunctionAdapter

template <class FuncVector>
int GSLMultiFitFunctionAdapter<FuncVector>::F(const gsl_vector* x, void* p, gsl_vector* f)
{
    // GSL sizes f to the number of residuals, so this count matches the n given in
    // GSLMultiFit::Set.
    const unsigned int n = f->size;
    if (n == 0)
        return -1;
    Data* data = static_cast<Data*>(p);
    // After a stored exception every further evaluation is refused, so GSL winds down quickly and
    // the first exception is the one that gets rethrown.
    if (data->error)
        return GSL_EBADFUNC;
    // Counts callbacks, not residuals: one pass over 50 residuals adds 1.
    ++data->ncalls;
    try {
        bool finite = true;
        for (unsigned int i = 0; i < n; ++i) {
            const double r = (data->residuals[i])(x->data);
            gsl_vector_set(f, i, r);
            // The loop runs on after a value that is not finite so that f is completely filled;
            // the return code then tells GSL that the point is unusable.
            finite = finite && std::isfinite(r);
        }
        return finite ? 0 : GSL_EBADFUNC;
    } catch (...) {
        // An exception must not unwind through GSL's C frames. It is parked here and thrown again
        // by GSLMultiFit::rethrowError once GSL has returned.
        data->error = std::current_exception();
        return GSL_EBADFUNC;
    }
}

// Fills the Jacobian, one row per residual and one column per parameter, following the same error
// protocol as F.
template <class FuncVector>
int GSLMultiFitFunctionAdapter<FuncVector>::Df(const gsl_vector* x, void* p, gsl_matrix* h)
{
    const unsigned int n = h->size1;
    const unsigned int npar = h->size2;
    if (n == 0)
        return -1;
    if (npar == 0)
        return -2;
    Data* data = static_cast<Data*>(p);
    if (data->error)
        return GSL_EBADFUNC;
    ++data->ncalls;
    try {
        for (unsigned int i = 0; i < n; ++i) {
            assert(npar == (data->residuals[i]).NDim());
            // Rows lie tda doubles apart, which may exceed the number of columns. With a tda of 3,
            // the gradient of residual 2 starts at h->data + 6.
            data->residuals[i].Gradient(x->data, h->data + i * h->tda);
        }
        return 0;
    } catch (...) {
        data->error = std::current_exception();
        return GSL_EBADFUNC;
    }
}

// Gets values and gradients in one pass, so work common to both can be shared by FdF. Only the
// values are checked for being finite, not the gradient entries.
template <class FuncVector>
int GSLMultiFitFunctionAdapter<FuncVector>::FDf(const gsl_vector* x, void* p, gsl_vector* f, gsl_matrix* h)
{
    const unsigned int n = h->size1;
    const unsigned int npar = h->size2;
    if (n == 0)
        return -1;
    if (npar == 0)
        return -2;
    assert(f->size == n);
    Data* data = static_cast<Data*>(p);
    if (data->error)
        return GSL_EBADFUNC;
    ++data->ncalls;
    try {
        bool finite = true;
        for (unsigned int i = 0; i < n; ++i) {
            assert(npar == (data->residuals[i]).NDim());
            double value = 0;
            data->residuals[i].FdF(x->data, value, h->data + i * h->tda);
            gsl_vector_set(f, i, value);
            finite = finite && std::isfinite(value);
        }
        return finite ? 0 : GSL_EBADFUNC;
    } catch (...) {
        data->error = std::current_exception();
        return GSL_EBADFUNC;
    }
}

// The template members are defined in this source file, so the instantiation used by GSLMultiFit
// is generated explicitly here.
template class GSLMultiFitFunctionAdapter<std::vector<LSResidualFunc> >;

// ---------------------------------------------------------------------------------------------
// GSLMultiFit

GSLMultiFit::GSLMultiFit(const gsl_multifit_fdfsolver_type* type)
    : fSolver(0), fVec(0), fCov(0), fJac(0), fType(type ? type : gsl_multifit_fdfsolver_lmsder)
{
    m_fdf = gsl_multifit_function_fdf();
}

GSLMultiFit::~GSLMultiFit()
{
    if (fSolver)
        gsl_multifit_fdfsolver_free(fSolver);
    if (fVec)
        gsl_vector_free(fVec);
    if (fCov)
        gsl_matrix_free(fCov);
    if (fJac)
        gsl_matrix_free(fJac);
}

// Prepares a fit from scratch and evaluates the residuals at x0, which must hold as many values as
// residuals[0].NDim(). Returns 0 on success. An empty residual list returns -1 before anything is
// released, so an earlier solver then stays in place.
int GSLMultiFit::Set(const std::vector<LSResidualFunc>& residuals, const double* x0)
{
    const unsigned int n = residuals.size();
    if (n == 0)
        return -1;
    const unsigned int p = residuals[0].NDim();

    // The solver and the work buffers are sized by n and p, which may differ from the last fit.
    // The pointers are zeroed because the early returns below leave them unset and the destructor
    // frees whatever is not null.
    if (fSolver) {
        gsl_multifit_fdfsolver_free(fSolver);
        fSolver = 0;
    }
    if (fVec) {
        gsl_vector_free(fVec);
        fVec = 0;
    }
    if (fCov) {
        gsl_matrix_free(fCov);
        fCov = 0;
    }
    if (fJac) {
        gsl_matrix_free(fJac);
        fJac = 0;
    }
    m_data.residuals = residuals;
    m_data.ncalls = 0;
    m_data.error = std::exception_ptr();

    m_fdf = gsl_multifit_function_fdf();
    m_fdf.f = &Adapter::F;
    m_fdf.df = &Adapter::Df;
    m_fdf.fdf = &Adapter::FDf;
    m_fdf.n = n;
    m_fdf.p = p;
    // GSL keeps the address of m_fdf, and params points at m_data, so this object must stay at the
    // same address for as long as the solver is used.
    m_fdf.params = &m_data;

    // GSL refuses (and reports through its handler) fewer residuals than parameters and an
    // empty parameter vector; neither can be solved.
    if (p == 0 || n < p)
        return GSL_EINVAL;
    fSolver = gsl_multifit_fdfsolver_alloc(fType, n, p);
    if (!fSolver)
        return GSL_ENOMEM;
    fVec = gsl_vector_alloc(p);
    for (unsigned int i = 0; i < p; ++i)
        gsl_vector_set(fVec, i, x0[i]);
    // GSL copies the start point into the solver, which leaves fVec free to hold the gradient
    // later. The call already runs the callbacks, hence the check for a stored exception right
    // after it.
    const int status = gsl_multifit_fdfsolver_set(fSolver, &m_fdf, fVec);
    rethrowError();
    return status;
}

// Has to follow each GSL call that may run the callbacks. The stored exception is cleared before
// it is thrown, so that it is not reported twice and does not block later evaluations.
void GSLMultiFit::rethrowError()
{
    if (m_data.error) {
        std::exception_ptr e = m_data.error;
        m_data.error = std::exception_ptr();
        std::rethrow_exception(e);
    }
}

std::string GSLMultiFit::SolverName() const
{
    if (!fSolver)
        return "undefined";
    return gsl_multifit_fdfsolver_name(fSolver);
}

int GSLMultiFit::Iterate()
{
    if (!fSolver)
        return -1;
    const int status = gsl_multifit_fdfsolver_iterate(fSolver);
    rethrowError();
    return status;
}

// The array belongs to the solver: Iterate changes its contents, and Set or the destructor frees
// it.
const double* GSLMultiFit::Position() const
{
    if (!fSolver)
        return 0;
    return gsl_multifit_fdfsolver_position(fSolver)->data;
}

// Copies the solver's current Jacobian into fJac, which is allocated on first use and kept until
// Set. It must be called again after each iteration, since the copy does not follow the solver.
bool GSLMultiFit::fillJacobian() const
{
    if (!fSolver)
        return false;
    if (!fJac)
        fJac = gsl_matrix_alloc(m_fdf.n, m_fdf.p);
    return fJac && gsl_multifit_fdfsolver_jac(fSolver, fJac) == GSL_SUCCESS;
}

// Computes J^T f, the gradient of half the sum of squared residuals, at the current point. The
// result lives in fVec and is overwritten by the next call.
const double* GSLMultiFit::Gradient() const
{
    if (!fSolver || !fillJacobian())
        return 0;
    if (!fVec)
        fVec = gsl_vector_alloc(m_fdf.p);
    if (gsl_multifit_gradient(fJac, fSolver->f, fVec) != GSL_SUCCESS)
        return 0;
    return fVec->data;
}

// Computes the inverse of J^T J at the current point as a p by p matrix. Each call, including the
// one made by Edm, frees the previous matrix, so a returned pointer must be used up or copied
// before the next one.
const double* GSLMultiFit::CovarMatrix() const
{
    if (!fSolver)
        return 0;
    if (fCov) {
        gsl_matrix_free(fCov);
        fCov = 0;
    }
    if (!fillJacobian())
        return 0;
    fCov = gsl_matrix_alloc(m_fdf.p, m_fdf.p);
    if (!fCov)
        return 0;
    // The tolerance decides when columns of the Jacobian count as linearly dependent; GSL sets the
    // covariance entries of such columns to zero instead of inverting a singular matrix.
    if (gsl_multifit_covar(fJac, 1.e-4, fCov) != GSL_SUCCESS)
        return 0;
    return fCov->data;
}

// Estimated distance to the minimum, 0.5 * g^T C g, or -1 when it cannot be computed. For one
// residual of value 3 with slope 2, g is 6 and C is 0.25, giving 0.5 * 36 * 0.25 = 4.5, which is
// exactly the 0.5 * 3^2 left to gain.
double GSLMultiFit::Edm() const
{
    const double* g = Gradient();
    if (!g)
        return -1;
    const double* c = CovarMatrix();
    if (!c)
        return -1;
    gsl_vector* tmp = gsl_vector_alloc(m_fdf.p);
    if (!tmp)
        return -1;
    // Uses the members behind g and c: Gradient left its result in fVec, and CovarMatrix does not
    // touch that vector.
    int status = gsl_blas_dgemv(CblasNoTrans, 1.0, fCov, fVec, 0., tmp);
    double edm = 0;
    if (status == GSL_SUCCESS)
        status = gsl_blas_ddot(fVec, tmp, &edm);
    gsl_vector_free(tmp);
    if (status != GSL_SUCCESS)
        return -1;
    return 0.5 * edm;
}

// Succeeds when every |dx_i| is below absTol + relTol * |x_i|. With both tolerances at 0.01, a
// parameter at 100 may still move by up to 1.01.
int GSLMultiFit::TestDelta(double absTol, double relTol) const
{
    if (!fSolver)
        return -1;
    return gsl_multifit_test_delta(fSolver->dx, fSolver->x, absTol, relTol);
}

// Succeeds when the sum of the absolute gradient components is below absTol. The gradient is
// recomputed first, because fVec may still describe an earlier point.
int GSLMultiFit::TestGradient(double absTol) const
{
    if (!fSolver)
        return -1;
    Gradient();
    if (!fVec)
        return -1;
    return gsl_multifit_test_gradient(fVec, absTol);
}

// ---------------------------------------------------------------------------------------------
// GSLNLSMinimizer

namespace {

// Writes value with 18 significant digits and puts the stream's precision back.
std::string Digits18(double value)
{
    // The text is built in a stream of its own, so the precision of std::cout is never changed.
    std::ostringstream os;
    os << std::setprecision(18) << value;
    return os.str();
}

} // namespace

// Type 2 selects the unscaled solver lmder; any other value selects the scaled lmsder. An edm of
// -1 means that none has been computed yet.
GSLNLSMinimizer::GSLNLSMinimizer(int type)
    : fDim(0), fNFree(0), fSize(0), fGSLMultiFit(0), fObjFunc(0), fMinVal(0), fEdm(-1)
{
    const gsl_multifit_fdfsolver_type* gslType = gsl_multifit_fdfsolver_lmsder;
    if (type == 2)
        gslType = gsl_multifit_fdfsolver_lmder;
    fGSLMultiFit = new GSLMultiFit(gslType);
    fValues.reserve(10);
    fNames.reserve(10);
    fSteps.reserve(10);
    const int niter = ROOT::Math::MinimizerOptions::DefaultMaxIterations();
    // A default limit that is zero or negative is replaced by 100 iterations.
    SetMaxIterations(niter > 0 ? niter : 100);
    SetPrintLevel(ROOT::Math::MinimizerOptions::DefaultPrintLevel());
}

GSLNLSMinimizer::~GSLNLSMinimizer()
{
    assert(fGSLMultiFit);
    delete fGSLMultiFit;
}

// Accepts only least squares objectives, since the solver needs the single residuals and not just
// their sum. Any other function leaves the previous one in place. The objective is kept by pointer
// and not owned, so it must stay alive while this minimizer uses it.
void GSLNLSMinimizer::SetFunction(const ROOT::Math::IMultiGenFunction& func)
{
    const LSObjectiveFunction* chi2 = dynamic_cast<const LSObjectiveFunction*>(&func);
    if (!chi2) {
        if (PrintLevel() > 0)
            std::cout << "GSLNLSMinimizer: Invalid function set - only Chi2Func supported" << std::endl;
        return;
    }
    fSize = chi2->NPoints();
    fDim = chi2->NDim();
    fNFree = fDim;
    fResiduals.clear();
    fResiduals.reserve(fSize);
    for (unsigned int i = 0; i < fSize; ++i)
        fResiduals.push_back(LSResidualFunc(*chi2, i));
    fObjFunc = chi2;
}

// Variables have to be added in index order without gaps: with two variables present, index 2
// appends, index 0 or 1 redefines, and index 3 is refused. Redefining makes the variable free
// again and drops its bounds, so the other setters call this first and apply their type
// afterwards.
bool GSLNLSMinimizer::SetVariable(unsigned int ivar, const std::string& name, double val, double step)
{
    if (ivar > fValues.size())
        return false;
    if (ivar == fValues.size()) {
        fValues.push_back(val);
        fNames.push_back(name);
        fSteps.push_back(step);
        fVarTypes.push_back(ROOT::Math::kDefault);
    } else {
        fValues[ivar] = val;
        fNames[ivar] = name;
        fSteps[ivar] = step;
        fVarTypes[ivar] = ROOT::Math::kDefault;
        fBounds.erase(ivar);
    }
    return true;
}

bool GSLNLSMinimizer::SetLowerLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                              double lower)
{
    if (!SetVariable(ivar, name, val, step))
        return false;
    // A one-sided limit fills both halves of the pair with the same number; the variable type
    // tells which side is bounded.
    fBounds[ivar] = std::make_pair(lower, lower);
    fVarTypes[ivar] = ROOT::Math::kLowBound;
    return true;
}

bool GSLNLSMinimizer::SetUpperLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                              double upper)
{
    if (!SetVariable(ivar, name, val, step))
        return false;
    fBounds[ivar] = std::make_pair(upper, upper);
    fVarTypes[ivar] = ROOT::Math::kUpBound;
    return true;
}

bool GSLNLSMinimizer::SetLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                         double lower, double upper)
{
    if (!SetVariable(ivar, name, val, step))
        return false;
    fBounds[ivar] = std::make_pair(lower, upper);
    fVarTypes[ivar] = ROOT::Math::kBounds;
    return true;
}

// A fixed variable gets no entry in fBounds and is recognised by its type alone.
bool GSLNLSMinimizer::SetFixedVariable(unsigned int ivar, const std::string& name, double val)
{
    if (!SetVariable(ivar, name, val, 0.))
        return false;
    fVarTypes[ivar] = ROOT::Math::kFix;
    return true;
}

// Changes the value only; type, bounds and step stay as they are.
bool GSLNLSMinimizer::SetVariableValue(unsigned int ivar, double val)
{
    if (ivar >= fValues.size())
        return false;
    fValues[ivar] = val;
    return true;
}

// Reads one number per defined variable from x, so x must hold at least fValues.size() of them.
bool GSLNLSMinimizer::SetVariableValues(const double* x)
{
    if (!x)
        return false;
    std::copy(x, x + fValues.size(), fValues.begin());
    return true;
}

// Prefers the objective's own count. If that is zero, the number of solver callbacks is returned,
// where one callback covers all residuals.
unsigned int GSLNLSMinimizer::NCalls() const
{
    if (!fObjFunc)
        return 0;
    const unsigned int own = fObjFunc->NCalls();
    return own > 0 ? own : fGSLMultiFit->NCalls();
}

// The matrix is stored row by row in external coordinates; with fDim = 3, element (1, 2) is at
// index 5. Indices out of range and a missing matrix give 0.
double GSLNLSMinimizer::CovMatrix(unsigned int i, unsigned int j) const
{
    if (fCovMatrix.empty() || i >= fDim || j >= fDim)
        return 0;
    return fCovMatrix[i * fDim + j];
}

// 0 means no matrix, 3 a matrix from a run that ended with GSL_SUCCESS, and 1 a matrix from a run
// that ended with another status, for instance at the iteration limit.
int GSLNLSMinimizer::CovMatrixStatus() const
{
    if (fCovMatrix.empty())
        return 0;
    return fStatus == GSL_SUCCESS ? 3 : 1;
}

void GSLNLSMinimizer::reportError(const std::string& text)
{
    std::cerr << "Error in ROOT::Math::" << "GSLNLSMinimizer::Minimize" << ">: " << text << std::endl;
}

// Runs the fit in internal coordinates if a variable is bounded or fixed, otherwise directly. It
// iterates until the delta, gradient and edm tests agree, then writes values, errors and
// covariance back in external coordinates. fValues is overwritten with the end point, so a
// repeated call starts from there.
bool GSLNLSMinimizer::Minimize()
{
    if (fResiduals.size() != fSize || fObjFunc == 0) {
        reportError("Function has not been  set");
        return false;
    }
    const unsigned int npar = fValues.size();
    if (npar == 0 || npar < fDim) {
        std::ostringstream os;
        os << "Wrong number of parameters; npar = " << npar;
        reportError(os.str());
        return false;
    }

    bool doTransform = !fBounds.empty();
    // Needed besides the fBounds check because fixed variables have no bounds entry.
    for (unsigned int ivar = 0; ivar < fDim && !doTransform; ++ivar)
        doTransform = fVarTypes[ivar] != ROOT::Math::kDefault;

    std::vector<double> startValues(fValues.begin(), fValues.end());
    std::unique_ptr<FitTransformFunction> trFunc;
    const LSObjectiveFunction* func = fObjFunc;
    if (doTransform) {
        trFunc.reset(new FitTransformFunction(
            *fObjFunc,
            new ROOT::Math::MinimTransformFunction(new ROOT::Math::MultiNumGradFunction(*fObjFunc), fVarTypes,
                                                   fValues, fBounds)));
        func = trFunc.get();
        // startValues still has room for all variables here and is cut down to the free ones
        // afterwards: with four variables, one of them fixed, three values remain.
        trFunc->InvTransformation(&fValues.front(), &startValues[0]);
        fNFree = trFunc->NDim();
        assert(fValues.size() == trFunc->NTot());
        startValues.resize(fNFree);
    } else {
        fNFree = fDim;
    }
    // The residuals are bound to the objective this run works on, and to the objective itself
    // again afterwards: the transformed one does not outlive this call.
    for (unsigned int i = 0; i < fSize; ++i)
        fResiduals[i] = LSResidualFunc(*func, i);
    // The destructor restores the residuals on every way out, including an exception rethrown by
    // the fit. As rebind is declared after trFunc it is destroyed first, so fResiduals does not
    // outlast the transformed objective it refers to.
    struct Rebind {
        GSLNLSMinimizer* self;
        ~Rebind()
        {
            for (unsigned int i = 0; i < self->fSize; ++i)
                self->fResiduals[i] = LSResidualFunc(*self->fObjFunc, i);
        }
    } rebind{this};

    if (PrintLevel() > 0)
        std::cout << "Minimize using GSLNLSMinimizer " << std::endl;

    const int iret = fGSLMultiFit->Set(fResiduals, &startValues.front());
    if (iret) {
        std::ostringstream os;
        os << "Error setting the residual functions ; iret = " << iret;
        reportError(os.str());
        return false;
    }

    if (PrintLevel() > 0)
        std::cout << "GSLNLSMinimizer: " << fGSLMultiFit->SolverName() << " - start iterating......... "
                  << std::endl;

    // The external point of an internal one.
    auto external = [&](const double* x) -> const double* { return trFunc ? trFunc->Transformation(x) : x; };

    int status = 0;
    bool minFound = false;
    unsigned int iter = 0;
    const double tol = Tolerance();
    do {
        status = fGSLMultiFit->Iterate();
        if (PrintLevel() > 0) {
            std::cout << "----------> Iteration " << iter << " / " << MaxIterations() << " status "
                      << gsl_strerror(status) << std::endl;
            const double* xExt = external(fGSLMultiFit->Position());
            std::cout << "            FVAL = " << Digits18((*fObjFunc)(xExt)) << std::endl;
            std::cout << "            X Values : ";
            for (unsigned int i = 0; i < fDim; ++i)
                std::cout << " " << fNames[i] << " = " << xExt[i];
            std::cout << std::endl;
        }
        // A failed iteration skips the convergence tests; the edm computed after the loop can
        // still accept the point.
        if (status)
            break;
        status = fGSLMultiFit->TestDelta(tol, tol);
        if (status == GSL_SUCCESS)
            minFound = true;
        const int statusGrad = fGSLMultiFit->TestGradient(tol);
        // Small steps alone do not prove a minimum. If the gradient is still too large, the edm
        // decides: with tol = 0.01, an edm of 0.2 puts the status back to that of the gradient
        // test and the loop goes on, while 0.001 keeps the minimum.
        if (minFound && statusGrad != GSL_SUCCESS) {
            fEdm = fGSLMultiFit->Edm();
            if (fEdm > tol) {
                status = statusGrad;
                minFound = false;
            }
        }
        if (PrintLevel() > 0) {
            std::cout << "          after Gradient and Delta tests:  " << gsl_strerror(status);
            if (fEdm > 0)
                std::cout << ", edm is:  " << fEdm;
            std::cout << std::endl;
        }
        iter++;
    } while (status == GSL_CONTINUE && iter < MaxIterations());

    // A small edm also counts as convergence, but an edm that could not be computed (-1, or not
    // a number) does not. A run that the iteration limit or a residual that is not a number
    // stopped is never a success: it keeps its status (GSL_CONTINUE, GSL_EBADFUNC) and reports
    // failure, with the covariance of its last point when the edm there is small.
    fEdm = fGSLMultiFit->Edm();
    if (fEdm >= 0 && fEdm < tol)
        minFound = true;
    // Other error codes from Iterate are not listed, so with a small edm such a run can succeed.
    // fStatus then keeps the code, and CovMatrixStatus reports 1.
    const bool stopped = status == GSL_CONTINUE || status == GSL_EBADFUNC;

    const double* x = fGSLMultiFit->Position();
    if (x == 0)
        return false;
    const double* xExt = external(x);
    std::copy(xExt, xExt + fDim, fValues.begin());
    // Evaluated with the original objective, because fValues now holds external coordinates.
    fMinVal = (*fObjFunc)(&fValues.front());
    fStatus = status;
    fErrors.resize(fDim);

    // Fetched after the last Edm call above, which would have freed the matrix, and copied into
    // fCovMatrix before Edm is called again.
    const double* cov = minFound ? fGSLMultiFit->CovarMatrix() : 0;
    if (minFound && cov == 0)
        minFound = false; // no covariance at the found point: nothing to report errors from
    const bool success = minFound && !stopped && std::isfinite(fMinVal);
    if (cov) {
        fCovMatrix.resize(fDim * fDim);
        // The solver's matrix covers only the free internal parameters and has to be converted to
        // fDim by fDim. Without a transformation both sizes are equal and a plain copy is enough.
        if (trFunc)
            trFunc->MatrixTransformation(x, cov, &fCovMatrix[0]);
        else
            std::copy(cov, cov + fDim * fDim, fCovMatrix.begin());
        // The error is the root of the diagonal element, so a variance of 0.04 gives 0.2. The
        // absolute value avoids a NaN if rounding makes the element slightly negative.
        for (unsigned int i = 0; i < fDim; ++i)
            fErrors[i] = std::sqrt(std::fabs(fCovMatrix[i * fDim + i]));
    }
    if (success) {
        if (PrintLevel() > 0) {
            std::cout << "GSLNLSMinimizer: Minimum Found" << std::endl;
            std::cout << "FVAL         = " << Digits18(fMinVal) << std::endl;
            std::cout << "Edm          = " << Digits18(fEdm) << std::endl;
            std::cout << "NIterations  = " << iter << std::endl;
            std::cout << "NFuncCalls   = " << NCalls() << std::endl;
            const std::ios::fmtflags flags = std::cout.flags();
            for (unsigned int i = 0; i < fDim; ++i)
                std::cout << std::right << std::setw(12) << fNames[i] << " = " << std::setw(12) << fValues[i]
                          << "   +/-   " << std::setw(12) << fErrors[i] << std::endl;
            std::cout.flags(flags);
        }
        return true;
    }
    // Also keeps CovMatrixStatus from returning 3 for this run.
    if (status == GSL_SUCCESS)
        fStatus = GSL_FAILURE; // converged by the delta test, but at a point that cannot be used
    if (PrintLevel() > 0) {
        std::cout << "GSLNLSMinimizer: Minimization did not converge" << std::endl;
        std::cout << "FVAL         = " << fMinVal << std::endl;
        std::cout << "Edm   = " << fGSLMultiFit->Edm() << std::endl;
        std::cout << "Niterations  = " << iter << std::endl;
    }
    return false;
}

} // namespace Patch
} // namespace ROOT
