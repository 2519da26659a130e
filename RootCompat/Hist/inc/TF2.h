// Two-dimensional functions f(x, y; p) on [xmin, xmax] x [ymin, ymax], from a formula or a
// callable, with 30 x 30 drawing points by default; see TF1 for the shared parts.
#ifndef ROOTCOMPAT_TF2_H
#define ROOTCOMPAT_TF2_H

#include "TF1.h"

class TF2 : public TF1 {
public:
    TF2();
    TF2(const char* name, const char* formula, Double_t xmin = 0, Double_t xmax = 1, Double_t ymin = 0,
        Double_t ymax = 1);
    TF2(const char* name, Double_t (*fcn)(Double_t*, Double_t*), Double_t xmin = 0, Double_t xmax = 1,
        Double_t ymin = 0, Double_t ymax = 1, Int_t npar = 0);
    TF2(const char* name, Double_t (*fcn)(const Double_t*, const Double_t*), Double_t xmin = 0,
        Double_t xmax = 1, Double_t ymin = 0, Double_t ymax = 1, Int_t npar = 0);
    // From a callable object f(x, p), or a pointer to one (which must outlive the function).
    template <typename Func>
    TF2(const char* name, Func f, Double_t xmin, Double_t xmax, Double_t ymin, Double_t ymax, Int_t npar,
        const char* /*className*/ = nullptr)
        : TF1(name, MakeFunction(f), xmin, xmax, npar, 1)
    {
        InitY(ymin, ymax);
    }
    template <class PtrObj, typename MemFn>
    TF2(const char* name, const PtrObj& p, MemFn memFn, Double_t xmin, Double_t xmax, Double_t ymin,
        Double_t ymax, Int_t npar, const char* /*className*/ = nullptr, const char* /*methodName*/ = nullptr)
        : TF1(name, MakeMemberFunction(p, memFn), xmin, xmax, npar, 1)
    {
        InitY(ymin, ymax);
    }
    TF2(const TF2& f) = default;
    TF2& operator=(const TF2& f) = default;
    ~TF2() override = default;

    TObject* Clone(const char* newname = "") const override;

    virtual Double_t GetYmin() const { return fYmin; }
    virtual Double_t GetYmax() const { return fYmax; }
    virtual void GetRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const;
    using TF1::GetRange;
    virtual void SetRange(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax);
    using TF1::SetRange;
    virtual void SetNpy(Int_t npy = 100);
    virtual Int_t GetNpy() const { return fNpy; }
    // A point distributed as f over the rectangle (cells of Npx x Npy, f must not be negative);
    // throws std::runtime_error when f is negative or zero everywhere.
    virtual void GetRandom2(Double_t& xrandom, Double_t& yrandom);
    // Integral over the rectangle (nested adaptive quadrature).
    virtual Double_t Integral(Double_t ax, Double_t bx, Double_t ay, Double_t by, Double_t epsrel = 1.e-6);
    using TF1::Integral;
    // Draws a pad-owned copy and returns it.
    TF1* DrawCopy(Option_t* option = "") const override;
    // Contour levels for painting, as on histograms.
    virtual void SetContour(Int_t nlevels = 20, const Double_t* levels = nullptr);
    virtual Int_t GetContour(Double_t* levels = nullptr) const;
    virtual Double_t GetContourLevel(Int_t level) const;

protected:
    void InitY(Double_t ymin, Double_t ymax);

    Double_t fYmin;
    Double_t fYmax;
    Int_t fNpy;
    std::vector<Double_t> fContour;
    std::vector<Double_t> fIntegral2;       // cumulative cell integrals of GetRandom2
    std::vector<Double_t> fIntegral2Params; // the parameters fIntegral2 was made with

    ClassDefOverride(TF2, 4)
};

#endif // ROOTCOMPAT_TF2_H
