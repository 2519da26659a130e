// One-dimensional functions with parameters, from a formula string, a free function, a callable
// object (or a pointer to one) or a member function, evaluated as f(x, p).  Also range, drawing
// points (Npx), minimum/maximum for painting, integration, random numbers distributed as f
// (inverse CDF over Npx bins with gRandom) and the numerical gradient with respect to the
// parameters.  Copies are deep (the callable is copied by value; a pointer stays shared).
#ifndef ROOTCOMPAT_TF1_H
#define ROOTCOMPAT_TF1_H

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TFormula.h"
#include "TNamed.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class TH1;

class TF1 : public TNamed, public TAttLine, public TAttFill, public TAttMarker {
public:
    // The evaluation signature every source is turned into: variables x[0..3], parameters p.
    typedef std::function<Double_t(Double_t* x, Double_t* p)> Function_t;

    TF1();
    // From a formula; malformed formulas throw std::invalid_argument.
    TF1(const char* name, const char* formula, Double_t xmin = 0, Double_t xmax = 1);
    TF1(const char* name, Double_t (*fcn)(Double_t*, Double_t*), Double_t xmin = 0, Double_t xmax = 1,
        Int_t npar = 0);
    TF1(const char* name, Double_t (*fcn)(const Double_t*, const Double_t*), Double_t xmin = 0,
        Double_t xmax = 1, Int_t npar = 0);
    // From a callable object with double operator()(double* x, double* p) (or const double*), or
    // from a pointer to one (which must outlive the function).
    template <typename Func>
    TF1(const char* name, Func f, Double_t xmin, Double_t xmax, Int_t npar, const char* /*className*/ = nullptr)
        : TF1(name, MakeFunction(f), xmin, xmax, npar, 1)
    {
    }
    // From a member function: (p->*memFn)(x, params), with p a pointer to the object.
    template <class PtrObj, typename MemFn>
    TF1(const char* name, const PtrObj& p, MemFn memFn, Double_t xmin, Double_t xmax, Int_t npar,
        const char* /*className*/ = nullptr, const char* /*methodName*/ = nullptr)
        : TF1(name, MakeMemberFunction(p, memFn), xmin, xmax, npar, 1)
    {
    }
    TF1(const TF1& f);
    TF1& operator=(const TF1& f);
    ~TF1() override;

    TObject* Clone(const char* newname = "") const override;
    void Copy(TObject& f1) const override;

    virtual Double_t Eval(Double_t x, Double_t y = 0, Double_t z = 0, Double_t t = 0) const;
    virtual Double_t EvalPar(const Double_t* x, const Double_t* params = nullptr);
    virtual Double_t operator()(Double_t x, Double_t y = 0, Double_t z = 0, Double_t t = 0) const;
    virtual Double_t operator()(const Double_t* x, const Double_t* params = nullptr);

    virtual Int_t GetNpar() const { return fNpar; }
    virtual Int_t GetNdim() const { return fNdim; }
    virtual Double_t GetParameter(Int_t ipar) const;
    virtual Double_t GetParameter(const char* name) const;
    virtual Double_t* GetParameters() const { return const_cast<Double_t*>(fParams.data()); }
    virtual void GetParameters(Double_t* params) const;
    virtual void SetParameter(Int_t ipar, Double_t value);
    virtual void SetParameter(const char* name, Double_t value);
    virtual void SetParameters(const Double_t* params);
    // Sets the first GetNpar() of the values given.
    virtual void SetParameters(Double_t p0, Double_t p1 = 0, Double_t p2 = 0, Double_t p3 = 0,
                               Double_t p4 = 0, Double_t p5 = 0, Double_t p6 = 0, Double_t p7 = 0,
                               Double_t p8 = 0, Double_t p9 = 0, Double_t p10 = 0);
    virtual const char* GetParName(Int_t ipar) const;
    virtual void SetParName(Int_t ipar, const char* name);
    virtual void SetParNames(const char* name0 = "p0", const char* name1 = "p1", const char* name2 = "p2",
                             const char* name3 = "p3", const char* name4 = "p4", const char* name5 = "p5",
                             const char* name6 = "p6", const char* name7 = "p7", const char* name8 = "p8",
                             const char* name9 = "p9", const char* name10 = "p10");
    virtual Int_t GetParNumber(const char* name) const;
    virtual Double_t GetParError(Int_t ipar) const;
    virtual const Double_t* GetParErrors() const { return fParErrors.data(); }
    virtual void SetParError(Int_t ipar, Double_t error);
    virtual void SetParErrors(const Double_t* errors);
    virtual void GetParLimits(Int_t ipar, Double_t& parmin, Double_t& parmax) const;
    virtual void SetParLimits(Int_t ipar, Double_t parmin, Double_t parmax);
    virtual void FixParameter(Int_t ipar, Double_t value);
    virtual void ReleaseParameter(Int_t ipar);

    virtual Double_t GetXmin() const { return fXmin; }
    virtual Double_t GetXmax() const { return fXmax; }
    virtual void GetRange(Double_t& xmin, Double_t& xmax) const { xmin = fXmin; xmax = fXmax; }
    virtual void SetRange(Double_t xmin, Double_t xmax);
    // Number of points the painter and GetRandom use (kept within 4..10000000).
    virtual void SetNpx(Int_t npx = 100);
    virtual Int_t GetNpx() const { return fNpx; }
    // Stored minimum/maximum for painting (-1111: not set).
    virtual void SetMinimum(Double_t minimum = -1111) { fMinimum = minimum; }
    virtual void SetMaximum(Double_t maximum = -1111) { fMaximum = maximum; }
    Double_t GetMinimumStored() const { return fMinimum; }
    Double_t GetMaximumStored() const { return fMaximum; }
    // Extremes of f on [xmin, xmax] (the function's range when xmin >= xmax): a scan over Npx
    // points refined by golden-section search.
    virtual Double_t GetMaximum(Double_t xmin = 0, Double_t xmax = 0) const;
    virtual Double_t GetMinimum(Double_t xmin = 0, Double_t xmax = 0) const;
    virtual Double_t GetMaximumX(Double_t xmin = 0, Double_t xmax = 0) const;
    virtual Double_t GetMinimumX(Double_t xmin = 0, Double_t xmax = 0) const;
    // Integral of f over [a, b] (adaptive Gauss-Kronrod); throws std::runtime_error when it
    // does not converge.
    virtual Double_t Integral(Double_t a, Double_t b, Double_t epsrel = 1.e-12);
    // Derivative of f at x (Richardson extrapolation of central differences).
    virtual Double_t Derivative(Double_t x, Double_t* params = nullptr, Double_t epsilon = 0.001) const;
    // d f(x) / d p_ipar: central differences with steps h and h/2 combined (Richardson), h = eps
    // times the parameter error when there is one, else eps; eps outside [1e-10, 1] becomes 0.01.
    // Fixed parameters give 0.
    virtual Double_t GradientPar(Int_t ipar, const Double_t* x, Double_t eps = 0.01);
    virtual void GradientPar(const Double_t* x, Double_t* grad, Double_t eps = 0.01);
    // A random number distributed as f on the range (f must not be negative there); throws
    // std::runtime_error when f is negative or its integral is zero.
    virtual Double_t GetRandom();
    virtual Double_t GetRandom(Double_t xmin, Double_t xmax);

    // Draws the live function; without "same" the pad is cleared first.
    void Draw(Option_t* option = "") override;
    // Draws a pad-owned copy (current parameters) and returns it.
    virtual TF1* DrawCopy(Option_t* option = "") const;
    Option_t* GetDrawOption() const override { return fOption.c_str(); }
    void SetDrawOption(Option_t* option = "") override { fOption = option ? option : ""; }
    // The formula text, "" for a function made from code.
    virtual const char* GetExpFormula() const;
    const TFormula* GetFormula() const { return fFormula.get(); }
    void Print(Option_t* option = "") const override;
    // The parent histogram of a fitted function (none here).
    TObject* GetParent() const { return fParent; }
    void SetParent(TObject* p = nullptr) { fParent = p; }
    void UseCurrentStyle() override;
    // Histogram of Npx samples on the range (owned by the function; remade on each call).
    virtual TH1* GetHistogram() const;

protected:
    TF1(const char* name, Function_t f, Double_t xmin, Double_t xmax, Int_t npar, int /*tag*/);
    // Ranges and parameter arrays for npar parameters; style attributes from gStyle.
    void Init(Int_t npar);
    void InvalidateCdf() { fIntegral.clear(); }
    void ComputeCdfTable();
    Double_t EvalWith(const Double_t* x, const Double_t* params) const;

    template <typename Func>
    static Function_t MakeFunction(Func f)
    {
        if constexpr (std::is_invocable_r_v<Double_t, Func&, Double_t*, Double_t*>) {
            return [f](Double_t* x, Double_t* p) mutable { return static_cast<Double_t>(f(x, p)); };
        } else {
            static_assert(std::is_pointer_v<Func>, "TF1 needs a callable f(x, p) or a pointer to one");
            return [f](Double_t* x, Double_t* p) { return static_cast<Double_t>((*f)(x, p)); };
        }
    }
    template <class PtrObj, typename MemFn>
    static Function_t MakeMemberFunction(const PtrObj& p, MemFn memFn)
    {
        return [p, memFn](Double_t* x, Double_t* par) { return static_cast<Double_t>(((*p).*memFn)(x, par)); };
    }

    Double_t fXmin;
    Double_t fXmax;
    Int_t fNpar;
    Int_t fNdim;
    Int_t fNpx;
    Int_t fType; // 0 formula, 1 compiled code
    std::vector<Double_t> fParams;
    std::vector<Double_t> fParErrors;
    std::vector<Double_t> fParMin;
    std::vector<Double_t> fParMax;
    std::vector<std::string> fParNames;
    Double_t fMinimum;
    Double_t fMaximum;
    std::string fOption;
    std::unique_ptr<TFormula> fFormula; // formula functions
    Function_t fFunction;               // code functions
    // Inverse-CDF table of GetRandom: cumulative integral at the Npx+1 bin edges and the linear
    // density model (fBeta + fGamma*(x - fAlpha)) inside each bin.
    std::vector<Double_t> fIntegral;
    std::vector<Double_t> fAlpha;
    std::vector<Double_t> fBeta;
    std::vector<Double_t> fGamma;
    TObject* fParent; // not owned
    mutable TH1* fHistogram; // owned

    ClassDefOverride(TF1, 7)
};

#endif // ROOTCOMPAT_TF1_H
