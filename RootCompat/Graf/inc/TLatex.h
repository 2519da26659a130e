// A text with ROOT's markup ("#alpha", "x_{i}", "e^{2}"), positioned like TText; the painters
// turn the markup into formatted text.
#ifndef ROOTCOMPAT_TLATEX_H
#define ROOTCOMPAT_TLATEX_H

#include "TAttLine.h"
#include "TText.h"

class TLatex : public TText, public TAttLine {
public:
    TLatex();
    TLatex(Double_t x, Double_t y, const char* text);
    TLatex(const TLatex& text) = default;
    TLatex& operator=(const TLatex& text) = default;
    ~TLatex() override = default;

    TObject* Clone(const char* newname = "") const override;
    void Copy(TObject& text) const override;
    // A new pad-owned TLatex with this one's attributes (and NDC flag), drawn in gPad.
    virtual TLatex* DrawLatex(Double_t x, Double_t y, const char* text);
    virtual TLatex* DrawLatexNDC(Double_t x, Double_t y, const char* text);
    void SetIndiceSize(Double_t factorSize) { fFactorSize = factorSize; }
    void SetLimitIndiceSize(Int_t limitFactorSize) { fLimitFactorSize = limitFactorSize; }
    Double_t GetIndiceSize() const { return fFactorSize; }

protected:
    Double_t fFactorSize;    // relative size of sub- and superscripts
    Int_t fLimitFactorSize;  // depth after which indices stop shrinking

    ClassDefOverride(TLatex, 2)
};

#endif // ROOTCOMPAT_TLATEX_H
