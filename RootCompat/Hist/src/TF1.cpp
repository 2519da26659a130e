// One-dimensional functions.
#include "TF1.h"
#include "TClass.h"
#include "TF2.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TList.h"
#include "TMath.h"
#include "TROOT.h"
#include "TRandom.h"
#include "TStyle.h"
#include "TVirtualPad.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>

// Represents a function with parameters, given as formula text or as a callable, and evaluates,
// differentiates, integrates, samples and draws it. Evaluations here end in EvalWith, which
// prefers the formula and works on the stored fParams or on an array from the caller. GetRandom
// uses a cumulative table in fIntegral, fAlpha, fBeta and fGamma that ComputeCdfTable builds when
// fIntegral is empty. That table depends on parameters, range and fNpx, so their setters call
// InvalidateCdf, and new code that changes one of these must do the same. The object owns its
// formula and its cached histogram.
RootCompatClassImp(TF1, "TNamed", "TAttLine", "TAttFill", "TAttMarker")

namespace {

std::string lower(Option_t* s)
{
    std::string r = s ? s : "";
    for (auto& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

struct IntegrandData {
    TF1* f;
};

double integrand(double x, void* data)
{
    TF1* f = static_cast<IntegrandData*>(data)->f;
    Double_t xx[4] = {x, 0, 0, 0};
    return f->EvalPar(xx);
}

// Switches GSL's aborting error handler off for the duration of one call; the status codes are
// checked instead.
class GslHandlerOff {
public:
    // The GSL handler is global to the process, so the old one is saved here and put back by the
    // destructor, even when Integral throws.
    GslHandlerOff() : m_old(gsl_set_error_handler_off()) {}
    ~GslHandlerOff() { gsl_set_error_handler(m_old); }
    GslHandlerOff(const GslHandlerOff&) = delete;
    GslHandlerOff& operator=(const GslHandlerOff&) = delete;

private:
    gsl_error_handler_t* m_old;
};

// Fixed 5-point Gauss-Legendre rule on [a, b] (exact for polynomials up to degree 9), used for
// the many small bins of the random-number table.
template <typename F> Double_t gauss5(F f, Double_t a, Double_t b)
{
    static const Double_t x[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640,
                                  -0.9061798459386640};
    static const Double_t w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                  0.2369268850561891};
    // Maps the rule from [-1, 1] to [a, b]: c is the midpoint and h the half width. The weights
    // sum to 2, so a constant 1 on [0, 4] gives 2 * 2 = 4.
    Double_t c = 0.5 * (a + b), h = 0.5 * (b - a), s = 0;
    for (int i = 0; i < 5; ++i)
        s += w[i] * f(c + h * x[i]);
    return s * h;
}

} // namespace

TF1::TF1()
    : fXmin(0), fXmax(1), fNpar(0), fNdim(1), fNpx(100), fType(0), fMinimum(-1111), fMaximum(-1111),
      fParent(nullptr), fHistogram(nullptr)
{
}

TF1::TF1(const char* name, const char* formula, Double_t xmin, Double_t xmax) : TF1()
{
    fName = name ? name : "";
    fTitle = formula ? formula : "";
    fFormula.reset(new TFormula(name, formula));
    fType = 0;
    fXmin = std::min(xmin, xmax);
    fXmax = std::max(xmin, xmax);
    // Init runs after fFormula is set, because it takes the parameter names from it.
    Init(fFormula->GetNpar());
}

// The null test sits in the body because the wrapping lambda is itself never empty. The delegated
// constructor stores it without calling it, so the test still comes in time.
TF1::TF1(const char* name, Double_t (*fcn)(Double_t*, Double_t*), Double_t xmin, Double_t xmax, Int_t npar)
    : TF1(name, Function_t([fcn](Double_t* x, Double_t* p) { return fcn(x, p); }), xmin, xmax, npar, 1)
{
    if (!fcn)
        throw std::invalid_argument("TF1: function '" + std::string(name ? name : "") + "' was given a null pointer");
}

TF1::TF1(const char* name, Double_t (*fcn)(const Double_t*, const Double_t*), Double_t xmin, Double_t xmax, Int_t npar)
    : TF1(name, Function_t([fcn](Double_t* x, Double_t* p) { return fcn(x, p); }), xmin, xmax, npar, 1)
{
    if (!fcn)
        throw std::invalid_argument("TF1: function '" + std::string(name ? name : "") + "' was given a null pointer");
}

TF1::TF1(const char* name, Function_t f, Double_t xmin, Double_t xmax, Int_t npar, int) : TF1()
{
    fName = name ? name : "";
    fFunction = std::move(f);
    fType = 1;
    fXmin = std::min(xmin, xmax);
    fXmax = std::max(xmin, xmax);
    if (npar < 0)
        throw std::invalid_argument("TF1: function '" + fName + "' cannot have " + std::to_string(npar) + " parameters");
    Init(npar);
}

// Sizes all parameter arrays to npar, which the index checks in the accessors rely on. Values,
// errors and limits start at zero, and limits of (0, 0) mean a free parameter. Without a formula
// the names are p0, p1 and so on.
void TF1::Init(Int_t npar)
{
    fNpar = npar;
    fParams.assign(static_cast<size_t>(npar), 0.0);
    fParErrors.assign(static_cast<size_t>(npar), 0.0);
    fParMin.assign(static_cast<size_t>(npar), 0.0);
    fParMax.assign(static_cast<size_t>(npar), 0.0);
    fParNames.resize(static_cast<size_t>(npar));
    for (Int_t i = 0; i < npar; ++i)
        fParNames[static_cast<size_t>(i)] = fFormula ? fFormula->GetParName(i) : ("p" + std::to_string(i));
    if (gStyle) {
        SetLineColor(gStyle->GetFuncColor());
        SetLineWidth(gStyle->GetFuncWidth());
        SetLineStyle(gStyle->GetFuncStyle());
    }
    SetFillStyle(0);
}

// Copies the sampling table along with the state it was computed from, so the copy can sample
// without recomputing. The formula is duplicated, and the histogram is left out because each
// object deletes its own.
TF1::TF1(const TF1& f)
    : TNamed(f), TAttLine(f), TAttFill(f), TAttMarker(f), fXmin(f.fXmin), fXmax(f.fXmax), fNpar(f.fNpar),
      fNdim(f.fNdim), fNpx(f.fNpx), fType(f.fType), fParams(f.fParams), fParErrors(f.fParErrors), fParMin(f.fParMin),
      fParMax(f.fParMax), fParNames(f.fParNames), fMinimum(f.fMinimum), fMaximum(f.fMaximum), fOption(f.fOption),
      fFormula(f.fFormula ? new TFormula(*f.fFormula) : nullptr), fFunction(f.fFunction), fIntegral(f.fIntegral),
      fAlpha(f.fAlpha), fBeta(f.fBeta), fGamma(f.fGamma), fParent(nullptr), fHistogram(nullptr)
{
}

TF1& TF1::operator=(const TF1& f)
{
    if (this == &f)
        return *this;
    TNamed::operator=(f);
    TAttLine::operator=(f);
    TAttFill::operator=(f);
    TAttMarker::operator=(f);
    fXmin = f.fXmin;
    fXmax = f.fXmax;
    fNpar = f.fNpar;
    fNdim = f.fNdim;
    fNpx = f.fNpx;
    fType = f.fType;
    fParams = f.fParams;
    fParErrors = f.fParErrors;
    fParMin = f.fParMin;
    fParMax = f.fParMax;
    fParNames = f.fParNames;
    fMinimum = f.fMinimum;
    fMaximum = f.fMaximum;
    fOption = f.fOption;
    fFormula.reset(f.fFormula ? new TFormula(*f.fFormula) : nullptr);
    fFunction = f.fFunction;
    fIntegral = f.fIntegral;
    fAlpha = f.fAlpha;
    fBeta = f.fBeta;
    fGamma = f.fGamma;
    // The cached histogram shows the old function, so it is dropped rather than copied.
    delete fHistogram;
    fHistogram = nullptr;
    return *this;
}

TF1::~TF1()
{
    delete fHistogram;
}

TObject* TF1::Clone(const char* newname) const
{
    TF1* f = new TF1(*this);
    if (newname && *newname)
        f->SetName(newname);
    return f;
}

void TF1::Copy(TObject& obj) const
{
    if (TF1* f = dynamic_cast<TF1*>(&obj))
        *f = *this;
}

// ---- evaluation ----------------------------------------------------------------------------------

Double_t TF1::EvalWith(const Double_t* x, const Double_t* params) const
{
    if (fFormula)
        return fFormula->EvalPar(x, params);
    if (!fFunction)
        return 0;
    // The callable gets its own copy of the coordinates, with zeros past fNdim, so it may write to
    // x without touching the caller's array. The params array is passed directly, not copied.
    Double_t xx[4] = {0, 0, 0, 0};
    for (Int_t i = 0; i < 4 && i < std::max(fNdim, 1); ++i)
        xx[i] = x[i];
    return fFunction(xx, const_cast<Double_t*>(params));
}

Double_t TF1::EvalPar(const Double_t* x, const Double_t* params)
{
    return EvalWith(x, params ? params : fParams.data());
}

Double_t TF1::Eval(Double_t x, Double_t y, Double_t z, Double_t t) const
{
    Double_t xx[4] = {x, y, z, t};
    return EvalWith(xx, fParams.data());
}

Double_t TF1::operator()(Double_t x, Double_t y, Double_t z, Double_t t) const
{
    return Eval(x, y, z, t);
}

Double_t TF1::operator()(const Double_t* x, const Double_t* params)
{
    return EvalPar(x, params);
}

// ---- parameters ----------------------------------------------------------------------------------

namespace {

// Shared index guard for accessors that throw. GetParName, GetParError and GetParLimits return a
// neutral value for a bad index instead.
void checkParameter(const TF1* f, Int_t ipar, const char* method)
{
    if (ipar < 0 || ipar >= f->GetNpar()) {
        std::ostringstream msg;
        msg << "TF1::" << method << ": parameter " << ipar << " of '" << f->GetName() << "' is outside 0.."
            << f->GetNpar() - 1;
        throw std::out_of_range(msg.str());
    }
}

} // namespace

Double_t TF1::GetParameter(Int_t ipar) const
{
    checkParameter(this, ipar, "GetParameter");
    return fParams[static_cast<size_t>(ipar)];
}

Double_t TF1::GetParameter(const char* name) const
{
    Int_t ipar = GetParNumber(name);
    if (ipar < 0)
        throw std::out_of_range("TF1::GetParameter: '" + fName + "' has no parameter named '" + (name ? name : "")
                                + "'");
    return fParams[static_cast<size_t>(ipar)];
}

void TF1::GetParameters(Double_t* params) const
{
    if (params)
        std::copy(fParams.begin(), fParams.end(), params);
}

void TF1::SetParameter(Int_t ipar, Double_t value)
{
    checkParameter(this, ipar, "SetParameter");
    fParams[static_cast<size_t>(ipar)] = value;
    // The sampling table was computed with the old value.
    InvalidateCdf();
}

void TF1::SetParameter(const char* name, Double_t value)
{
    Int_t ipar = GetParNumber(name);
    if (ipar < 0)
        throw std::out_of_range("TF1::SetParameter: '" + fName + "' has no parameter named '" + (name ? name : "")
                                + "'");
    SetParameter(ipar, value);
}

void TF1::SetParameters(const Double_t* params)
{
    if (!params)
        return;
    std::copy(params, params + fNpar, fParams.begin());
    InvalidateCdf();
}

void TF1::SetParameters(Double_t p0, Double_t p1, Double_t p2, Double_t p3, Double_t p4, Double_t p5, Double_t p6,
                        Double_t p7, Double_t p8, Double_t p9, Double_t p10)
{
    const Double_t p[11] = {p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10};
    // Overwrites the first min(fNpar, 11) parameters: a function with 3 takes p0 to p2 and ignores
    // the rest, while one with 15 keeps its last 4.
    for (Int_t i = 0; i < fNpar && i < 11; ++i)
        fParams[static_cast<size_t>(i)] = p[i];
    InvalidateCdf();
}

const char* TF1::GetParName(Int_t ipar) const
{
    if (ipar < 0 || ipar >= fNpar)
        return "";
    return fParNames[static_cast<size_t>(ipar)].c_str();
}

void TF1::SetParName(Int_t ipar, const char* name)
{
    checkParameter(this, ipar, "SetParName");
    fParNames[static_cast<size_t>(ipar)] = name ? name : "";
}

void TF1::SetParNames(const char* n0, const char* n1, const char* n2, const char* n3, const char* n4, const char* n5,
                      const char* n6, const char* n7, const char* n8, const char* n9, const char* n10)
{
    const char* names[11] = {n0, n1, n2, n3, n4, n5, n6, n7, n8, n9, n10};
    for (Int_t i = 0; i < fNpar && i < 11; ++i)
        fParNames[static_cast<size_t>(i)] = names[i] ? names[i] : "";
}

// Returns the first match when names repeat, and -1 for a null or unknown name; the by-name
// accessors turn that -1 into an exception.
Int_t TF1::GetParNumber(const char* name) const
{
    if (!name)
        return -1;
    for (Int_t i = 0; i < fNpar; ++i)
        if (fParNames[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

Double_t TF1::GetParError(Int_t ipar) const
{
    if (ipar < 0 || ipar >= fNpar)
        return 0;
    return fParErrors[static_cast<size_t>(ipar)];
}

// No InvalidateCdf here: errors do not alter the function's values. They do set the step size in
// GradientPar.
void TF1::SetParError(Int_t ipar, Double_t error)
{
    checkParameter(this, ipar, "SetParError");
    fParErrors[static_cast<size_t>(ipar)] = error;
}

void TF1::SetParErrors(const Double_t* errors)
{
    if (errors)
        std::copy(errors, errors + fNpar, fParErrors.begin());
}

void TF1::GetParLimits(Int_t ipar, Double_t& parmin, Double_t& parmax) const
{
    parmin = parmax = 0;
    if (ipar < 0 || ipar >= fNpar)
        return;
    parmin = fParMin[static_cast<size_t>(ipar)];
    parmax = fParMax[static_cast<size_t>(ipar)];
}

void TF1::SetParLimits(Int_t ipar, Double_t parmin, Double_t parmax)
{
    checkParameter(this, ipar, "SetParLimits");
    fParMin[static_cast<size_t>(ipar)] = parmin;
    fParMax[static_cast<size_t>(ipar)] = parmax;
}

// Stores the value and encodes the fixed state in the limits: 3.5 gives the pair (3.5, 3.5), while
// zero needs (1, 0), since (0, 0) already means free.
void TF1::FixParameter(Int_t ipar, Double_t value)
{
    SetParameter(ipar, value);
    // ROOT's convention: equal non-zero limits, or min > max, mark a fixed parameter.
    if (value != 0)
        SetParLimits(ipar, value, value);
    else
        SetParLimits(ipar, 1, 0);
}

void TF1::ReleaseParameter(Int_t ipar)
{
    SetParLimits(ipar, 0, 0);
}

void TF1::SetRange(Double_t xmin, Double_t xmax)
{
    fXmin = std::min(xmin, xmax);
    fXmax = std::max(xmin, xmax);
    InvalidateCdf();
}

// fNpx sets the scan steps of the extremum search, the cells of the sampling table and the bins of
// GetHistogram. Clamping before the store keeps it positive, so cell widths can be computed by
// dividing by it.
void TF1::SetNpx(Int_t npx)
{
    const Int_t minNpx = 4, maxNpx = 10000000;
    if (npx < minNpx) {
        Warning("SetNpx", "Number of points must be >= %d; set to %d", minNpx, minNpx);
        npx = minNpx;
    }
    if (npx > maxNpx) {
        Warning("SetNpx", "Number of points must be <= %d; set to %d", maxNpx, maxNpx);
        npx = maxNpx;
    }
    fNpx = npx;
    InvalidateCdf();
}

// ---- extremes, integral, derivatives --------------------------------------------------------------

namespace {

// Golden-section search for the minimum of g on [a, b].
template <typename G> Double_t goldenMin(G g, Double_t a, Double_t b)
{
    // r satisfies r * r = 1 - r, so after each cut one inner point is already known and only one
    // new evaluation is needed. On [0, 1] the points are 0.382 and 0.618; when the left one is
    // lower, b becomes 0.618 and the old c serves as the new d.
    const Double_t r = 0.6180339887498949;
    Double_t c = b - r * (b - a), d = a + r * (b - a);
    Double_t fc = g(c), fd = g(d);
    // The tolerance is relative to |a| + |b|. When the bracket straddles zero that sum equals the
    // width itself, so the limit of 200 steps ends the loop instead.
    for (int it = 0; it < 200 && std::fabs(b - a) > 1e-12 * (std::fabs(a) + std::fabs(b) + 1e-300); ++it) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - r * (b - a);
            fc = g(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + r * (b - a);
            fd = g(d);
        }
    }
    return 0.5 * (a + b);
}

} // namespace

// Works in two stages: a scan over equal steps picks the best grid point, then golden-section
// search refines around it. An empty or inverted interval selects the function's whole range.
Double_t TF1::GetMinimumX(Double_t xmin, Double_t xmax) const
{
    if (xmin >= xmax) {
        xmin = fXmin;
        xmax = fXmax;
    }
    Int_t n = std::max(fNpx, 10);
    Double_t dx = (xmax - xmin) / n;
    Double_t best = xmin, fbest = Eval(xmin);
    for (Int_t i = 1; i <= n; ++i) {
        Double_t x = xmin + i * dx;
        Double_t v = Eval(x);
        if (v < fbest) {
            fbest = v;
            best = x;
        }
    }
    // With 100 steps on [0, 10] dx is 0.1, so a best point of 3 is refined on [2.9, 3.1]. The
    // clamps keep the bracket inside the interval when the best point is at an end.
    Double_t a = std::max(xmin, best - dx), b = std::min(xmax, best + dx);
    Double_t x = goldenMin([this](Double_t t) { return Eval(t); }, a, b);
    // Golden-section search assumes a single dip, so its result is kept only if it beats the grid
    // point.
    return Eval(x) < fbest ? x : best;
}

Double_t TF1::GetMaximumX(Double_t xmin, Double_t xmax) const
{
    if (xmin >= xmax) {
        xmin = fXmin;
        xmax = fXmax;
    }
    Int_t n = std::max(fNpx, 10);
    Double_t dx = (xmax - xmin) / n;
    Double_t best = xmin, fbest = Eval(xmin);
    for (Int_t i = 1; i <= n; ++i) {
        Double_t x = xmin + i * dx;
        Double_t v = Eval(x);
        if (v > fbest) {
            fbest = v;
            best = x;
        }
    }
    Double_t a = std::max(xmin, best - dx), b = std::min(xmax, best + dx);
    // goldenMin can only minimise, so it is given the negated function.
    Double_t x = goldenMin([this](Double_t t) { return -Eval(t); }, a, b);
    return Eval(x) > fbest ? x : best;
}

Double_t TF1::GetMinimum(Double_t xmin, Double_t xmax) const
{
    return Eval(GetMinimumX(xmin, xmax));
}

Double_t TF1::GetMaximum(Double_t xmin, Double_t xmax) const
{
    return Eval(GetMaximumX(xmin, xmax));
}

Double_t TF1::Integral(Double_t a, Double_t b, Double_t epsrel)
{
    if (a == b)
        return 0;
    GslHandlerOff off;
    gsl_integration_workspace* ws = gsl_integration_workspace_alloc(1000);
    if (!ws)
        throw std::runtime_error("TF1::Integral: cannot allocate the integration workspace");
    IntegrandData data{this};
    gsl_function F;
    F.function = &integrand;
    F.params = &data;
    double result = 0, abserr = 0;
    // The absolute tolerance is 0, so the relative one decides. The limit of 1000 intervals must
    // not exceed the size given to the workspace above.
    int status = gsl_integration_qags(&F, a, b, 0.0, std::max(epsrel, 1e-14), 1000, ws, &result, &abserr);
    // Freed before the status is examined, so that the throw below does not leak it.
    gsl_integration_workspace_free(ws);
    if (status != GSL_SUCCESS && status != GSL_EROUND) {
        std::ostringstream msg;
        msg << "TF1::Integral: integral of '" << GetName() << "' over [" << a << ", " << b
            << "] did not converge (" << gsl_strerror(status) << ", estimate " << result << " +- " << abserr << ")";
        throw std::runtime_error(msg.str());
    }
    return result;
}

// Combines central differences with steps h and h/2 so that the h * h error terms cancel. For x *
// x * x at 1 with h = 0.1, d0 = 0.602 and d2 = 0.6005, and 5 * (2.402 - 0.602) / 3 gives 3.
// Coordinates other than x are held at 0, and points up to h outside the range may be evaluated.
Double_t TF1::Derivative(Double_t x, Double_t* params, Double_t eps) const
{
    const Double_t* p = params ? params : fParams.data();
    // The step scales with the range: eps = 0.001 on [0, 10] gives h = 0.01. The fallback covers
    // an empty range, where h would be 0 and 1 / (2 * h) would not be finite.
    Double_t h = eps * (fXmax - fXmin);
    if (h <= 0)
        h = 0.001;
    Double_t xx[4] = {x + h, 0, 0, 0};
    Double_t f1 = EvalWith(xx, p);
    xx[0] = x - h;
    Double_t f2 = EvalWith(xx, p);
    xx[0] = x + h / 2;
    Double_t g1 = EvalWith(xx, p);
    xx[0] = x - h / 2;
    Double_t g2 = EvalWith(xx, p);
    Double_t h2 = 1 / (2. * h);
    Double_t d0 = f1 - f2;
    Double_t d2 = 2 * (g1 - g2);
    return h2 * (4 * d2 - d0) / 3.;
}

Double_t TF1::GradientPar(Int_t ipar, const Double_t* x, Double_t eps)
{
    if (fNpar == 0)
        return 0;
    checkParameter(this, ipar, "GradientPar");
    if (eps < 1e-10 || eps > 1) {
        Warning("Derivative", "parameter esp=%g out of allowed range[1e-10,1], reset to 0.01", eps);
        eps = 0.01;
    }
    Double_t al, bl;
    GetParLimits(ipar, al, bl);
    if (al * bl != 0 && al >= bl)
        return 0; // fixed parameter
    // The step follows the parameter's error when one is set: 0.5 with eps = 0.01 gives h = 0.005.
    Double_t h = GetParError(ipar) != 0 ? eps * GetParError(ipar) : eps;
    // The shifts are made on a copy, so fParams and the sampling table stay valid. The difference
    // scheme is the one in Derivative, applied to the parameter.
    std::vector<Double_t> p = fParams;
    Double_t par0 = p[static_cast<size_t>(ipar)];
    p[static_cast<size_t>(ipar)] = par0 + h;
    Double_t f1 = EvalWith(x, p.data());
    p[static_cast<size_t>(ipar)] = par0 - h;
    Double_t f2 = EvalWith(x, p.data());
    p[static_cast<size_t>(ipar)] = par0 + h / 2;
    Double_t g1 = EvalWith(x, p.data());
    p[static_cast<size_t>(ipar)] = par0 - h / 2;
    Double_t g2 = EvalWith(x, p.data());
    Double_t h2 = 1 / (2. * h);
    Double_t d0 = f1 - f2;
    Double_t d2 = 2 * (g1 - g2);
    return h2 * (4 * d2 - d0) / 3.;
}

void TF1::GradientPar(const Double_t* x, Double_t* grad, Double_t eps)
{
    // eps is corrected before the loop so that the warning appears once instead of once per
    // parameter. grad must hold fNpar values.
    if (eps < 1e-10 || eps > 1) {
        Warning("Derivative", "parameter esp=%g out of allowed range[1e-10,1], reset to 0.01", eps);
        eps = 0.01;
    }
    for (Int_t ipar = 0; ipar < fNpar; ++ipar)
        grad[ipar] = GradientPar(ipar, x, eps);
}

// ---- random numbers -------------------------------------------------------------------------------

void TF1::ComputeCdfTable()
{
    // Integrates each of the fNpx cells in two halves, accumulates them and normalises, so that
    // fIntegral runs from 0 to 1. The sums go into local vectors first: if a check throws,
    // fIntegral stays empty and the next GetRandom tries again.
    const Int_t n = fNpx;
    const Double_t dx = (fXmax - fXmin) / n;
    const Double_t* p = fParams.data();
    auto f = [this, p](Double_t x) {
        Double_t xx[4] = {x, 0, 0, 0};
        return EvalWith(xx, p);
    };
    std::vector<Double_t> integral(static_cast<size_t>(n) + 1, 0.0), half(static_cast<size_t>(n), 0.0);
    for (Int_t i = 0; i < n; ++i) {
        Double_t a = fXmin + i * dx;
        Double_t h1 = gauss5(f, a, a + 0.5 * dx);
        Double_t h2 = gauss5(f, a + 0.5 * dx, a + dx);
        Double_t integ = h1 + h2;
        // The halves are tested separately because a negative one can hide in a positive sum, and
        // the cumulative values must not decrease or the binary search breaks.
        if (integ < 0 || h1 < 0 || h2 < 0 || !std::isfinite(integ)) {
            std::ostringstream msg;
            msg << "TF1::GetRandom: function '" << GetName() << "' is negative or not finite on [" << a << ", "
                << a + dx << "]; it cannot be sampled";
            throw std::runtime_error(msg.str());
        }
        half[static_cast<size_t>(i)] = h1;
        integral[static_cast<size_t>(i) + 1] = integral[static_cast<size_t>(i)] + integ;
    }
    Double_t total = integral[static_cast<size_t>(n)];
    if (total <= 0)
        throw std::runtime_error("TF1::GetRandom: the integral of function '" + fName + "' over its range is zero");
    fIntegral.assign(integral.size(), 0.0);
    fAlpha.assign(static_cast<size_t>(n), 0.0);
    fBeta.assign(static_cast<size_t>(n), 0.0);
    fGamma.assign(static_cast<size_t>(n), 0.0);
    for (Int_t i = 0; i <= n; ++i)
        fIntegral[static_cast<size_t>(i)] = integral[static_cast<size_t>(i)] / total;
    for (Int_t i = 0; i < n; ++i) {
        // Inside a bin the density is modelled as beta + gamma*(x - a), matching the normalised
        // integrals over the whole bin (r2) and its first half (r1).
        Double_t r2 = fIntegral[static_cast<size_t>(i) + 1] - fIntegral[static_cast<size_t>(i)];
        Double_t r1 = half[static_cast<size_t>(i)] / total;
        fAlpha[static_cast<size_t>(i)] = fXmin + i * dx;
        // Solves the two integral conditions. For dx = 1, r2 = 0.4 and r1 = 0.1, beta is 0 and
        // gamma 0.8: the density rises from zero, with a quarter of the weight in the first half.
        fBeta[static_cast<size_t>(i)] = (4 * r1 - r2) / dx;
        fGamma[static_cast<size_t>(i)] = 4 * (r2 - 2 * r1) / (dx * dx);
    }
}

namespace {

Double_t sampleInBin(Double_t rr, Double_t beta, Double_t gamma, Double_t dx)
{
    // Solve beta*y + gamma*y^2/2 = rr for y in [0, dx].
    Double_t y;
    if (gamma != 0) {
        // With beta = 0, gamma = 0.8 and rr = 0.1, disc is 0.16 and y is 0.4 / 0.8 = 0.5. Rounding
        // can push disc slightly below zero, so it is floored before the root.
        Double_t disc = beta * beta + 2 * gamma * rr;
        y = (-beta + std::sqrt(disc > 0 ? disc : 0)) / gamma;
    } else if (beta != 0) {
        y = rr / beta;
    } else {
        y = 0;
    }
    // Written as a negation so that NaN also ends up at 0.
    if (!(y >= 0))
        y = 0;
    if (y > dx)
        y = dx;
    return y;
}

} // namespace

Double_t TF1::GetRandom()
{
    if (fIntegral.empty())
        ComputeCdfTable();
    Double_t r = gRandom->Rndm();
    // Picks the cell holding r and turns the excess into a position inside it: with cumulative
    // values 0, 0.1, 0.4, 0.8, 1 and r = 0.55, cell 2 is chosen and rr = 0.15.
    Int_t bin = static_cast<Int_t>(TMath::BinarySearch(fNpx, fIntegral.data(), r));
    if (bin >= fNpx)
        bin = fNpx - 1;
    Double_t dx = (fXmax - fXmin) / fNpx;
    Double_t rr = r - fIntegral[static_cast<size_t>(bin)];
    return fAlpha[static_cast<size_t>(bin)]
           + sampleInBin(rr, fBeta[static_cast<size_t>(bin)], fGamma[static_cast<size_t>(bin)], dx);
}

Double_t TF1::GetRandom(Double_t xmin, Double_t xmax)
{
    if (xmin >= xmax || (xmin <= fXmin && xmax >= fXmax))
        return GetRandom();
    if (fIntegral.empty())
        ComputeCdfTable();
    Double_t dx = (fXmax - fXmin) / fNpx;
    Int_t nbinmin = std::max(0, static_cast<Int_t>((xmin - fXmin) / dx));
    // The cumulative bounds cover whole cells and may reach past the request: on [0, 10] with 100
    // cells, 2.05 to 3.05 uses edges 20 and 32, so x from 2.0 to 3.2.
    Int_t nbinmax = std::min(fNpx, static_cast<Int_t>((xmax - fXmin) / dx) + 2);
    Double_t pmin = fIntegral[static_cast<size_t>(std::min(nbinmin, fNpx))];
    Double_t pmax = fIntegral[static_cast<size_t>(nbinmax)];
    if (!(pmax > pmin)) {
        std::ostringstream msg;
        msg << "TF1::GetRandom: function '" << GetName() << "' has no weight on [" << xmin << ", " << xmax << "]";
        throw std::runtime_error(msg.str());
    }
    for (int attempt = 0; attempt < 1000000; ++attempt) {
        Double_t r = gRandom->Uniform(pmin, pmax);
        Int_t bin = static_cast<Int_t>(TMath::BinarySearch(fNpx, fIntegral.data(), r));
        if (bin >= fNpx)
            bin = fNpx - 1;
        if (bin < 0)
            bin = 0;
        Double_t rr = r - fIntegral[static_cast<size_t>(bin)];
        Double_t x = fAlpha[static_cast<size_t>(bin)]
                     + sampleInBin(rr, fBeta[static_cast<size_t>(bin)], fGamma[static_cast<size_t>(bin)], dx);
        // Values from the outer cells that miss the interval are drawn again, which leaves the
        // shape of the density inside it unchanged. The attempt limit prevents an endless loop
        // when almost no weight lies inside.
        if (x >= xmin && x <= xmax)
            return x;
    }
    throw std::runtime_error("TF1::GetRandom: no value of '" + fName + "' fell inside the requested range");
}

// ---- drawing ----------------------------------------------------------------------------------------

void TF1::Draw(Option_t* option)
{
    std::string opt = lower(option);
    if (gPad && opt.find("same") == std::string::npos) {
        // Clear would delete an object flagged kCanDelete that is still in the pad's list, so this
        // one is taken out before the pad is emptied and added again afterwards.
        if (TestBit(kCanDelete))
            gPad->GetListOfPrimitives()->Remove(this);
        gPad->Clear();
    }
    AppendPad(option);
}

// The pad takes ownership of the clone through kCanDelete, so the caller must not delete the
// returned pointer. Unlike Draw, this does not clear the pad first.
TF1* TF1::DrawCopy(Option_t* option) const
{
    TF1* newf1 = static_cast<TF1*>(Clone());
    newf1->SetBit(kCanDelete);
    newf1->AppendPad(option);
    return newf1;
}

const char* TF1::GetExpFormula() const
{
    return fFormula ? fFormula->GetExpFormula() : "";
}

void TF1::Print(Option_t*) const
{
    std::printf("Formula based function:     %s \n", GetName());
    std::printf("%20s : %s Ndim= %d, Npar= %d, Noper= 0\n", GetName(), GetExpFormula(), fNdim, fNpar);
    for (Int_t i = 0; i < fNpar; ++i)
        std::printf(" fExpr[%d] = %s  Value = %g\n", i, fParNames[static_cast<size_t>(i)].c_str(),
                    fParams[static_cast<size_t>(i)]);
}

void TF1::UseCurrentStyle()
{
    if (!gStyle)
        return;
    SetLineColor(gStyle->GetFuncColor());
    SetLineWidth(gStyle->GetFuncWidth());
    SetLineStyle(gStyle->GetFuncStyle());
}

// Rebuilds the histogram on each call, so it reflects the current parameters, but a pointer from
// an earlier call is dead afterwards. The function keeps ownership of the result.
TH1* TF1::GetHistogram() const
{
    delete fHistogram;
    fHistogram = nullptr;
    std::string name = "Func";
    if (const TF2* f2 = dynamic_cast<const TF2*>(this)) {
        Int_t nx = f2->GetNpx(), ny = f2->GetNpy();
        TH2D* h = new TH2D(name.c_str(), GetTitle(), nx, fXmin, fXmax, ny, f2->GetYmin(), f2->GetYmax());
        for (Int_t j = 1; j <= ny; ++j)
            for (Int_t i = 1; i <= nx; ++i)
                h->SetBinContent(i, j, Eval(h->GetXaxis()->GetBinCenter(i), h->GetYaxis()->GetBinCenter(j)));
        fHistogram = h;
    } else {
        TH1D* h = new TH1D(name.c_str(), GetTitle(), fNpx, fXmin, fXmax);
        // Samples at bin centres: 100 bins on [0, 10] start at x = 0.05.
        for (Int_t i = 1; i <= fNpx; ++i)
            h->SetBinContent(i, Eval(h->GetBinCenter(i)));
        fHistogram = h;
    }
    // Detached from any directory, so that this object remains the only owner and its destructor
    // can delete the histogram.
    fHistogram->SetDirectory(nullptr);
    fHistogram->SetStats(kFALSE);
    fHistogram->SetMinimum(fMinimum);
    fHistogram->SetMaximum(fMaximum);
    fHistogram->ResetStats();
    return fHistogram;
}
