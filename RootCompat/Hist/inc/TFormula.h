// Formula strings such as "[0]*TMath::Gaus(x,[1],[2])*exp(-x*x*[0])" compiled once into an
// expression tree and evaluated for given variables (x, y, z, t) and parameters ([i]).
// Grammar: numbers, x y z t, [i], pi, + - * /, ^ and ** (powers, right-assoc.), unary minus,
// parentheses, and the functions listed in TFormula.cpp (exp, log, sqrt, sin, ..., pow,
// TMath::Gaus, ...).  A malformed formula throws std::invalid_argument naming the formula and
// the position.  Copies are deep.
#ifndef ROOTCOMPAT_TFORMULA_H
#define ROOTCOMPAT_TFORMULA_H

#include "TNamed.h"

#include <memory>
#include <string>
#include <vector>

class TFormula : public TNamed {
public:
    TFormula();
    TFormula(const char* name, const char* expression);
    TFormula(const TFormula& formula);
    TFormula& operator=(const TFormula& formula);
    ~TFormula() override;

    TObject* Clone(const char* newname = "") const override;
    // Parses expression; throws std::invalid_argument when it is malformed (the formula keeps its
    // previous expression then).
    virtual Int_t Compile(const char* expression = "");
    // x holds up to four variables (x, y, z, t) as the formula's dimension needs; params the
    // parameters (the formula's own when null).
    virtual Double_t EvalPar(const Double_t* x, const Double_t* params = nullptr) const;
    virtual Double_t Eval(Double_t x, Double_t y = 0, Double_t z = 0, Double_t t = 0) const;
    // Highest parameter index used plus one.
    virtual Int_t GetNpar() const { return fNpar; }
    // Number of variables used: 1 for x, 2 with y, 3 with z, 4 with t.
    virtual Int_t GetNdim() const { return fNdim; }
    virtual const char* GetExpFormula() const { return fExpression.c_str(); }
    virtual Double_t GetParameter(Int_t ipar) const;
    virtual const Double_t* GetParameters() const { return fParams.data(); }
    virtual void SetParameter(Int_t ipar, Double_t value);
    virtual void SetParameters(const Double_t* params);
    virtual const char* GetParName(Int_t ipar) const;
    virtual void SetParName(Int_t ipar, const char* name);
    virtual Int_t GetParNumber(const char* name) const;

    struct Node;

protected:
    void ResizeParameters(Int_t npar);

    std::string fExpression;
    std::shared_ptr<const Node> fTree; // immutable once built, shared by copies
    Int_t fNpar;
    Int_t fNdim;
    std::vector<Double_t> fParams;
    std::vector<std::string> fNames;

    ClassDefOverride(TFormula, 8)
};

#endif // ROOTCOMPAT_TFORMULA_H
