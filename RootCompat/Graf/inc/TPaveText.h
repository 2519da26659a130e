// A pave holding lines of text (TLatex objects, owned), written top to bottom with the pave's text
// attributes unless a line sets its own.  A line may end in "\n", which the painter ignores.
// Copies are deep.
#ifndef ROOTCOMPAT_TPAVETEXT_H
#define ROOTCOMPAT_TPAVETEXT_H

#include "TAttText.h"
#include "TPave.h"

class TList;
class TText;

class TPaveText : public TPave, public TAttText {
public:
    TPaveText();
    TPaveText(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Option_t* option = "br");
    TPaveText(const TPaveText& pave);
    TPaveText& operator=(const TPaveText& pave);
    ~TPaveText() override;

    TObject* Clone(const char* newname = "") const override;
    // Appends a line; returns it (owned by the pave).
    virtual TText* AddText(const char* label);
    virtual TText* AddText(Double_t x1, Double_t y1, const char* label);
    void Clear(Option_t* option = "") override;
    virtual void DeleteText();
    virtual TText* GetLine(Int_t number) const;
    virtual TText* GetLineWith(const char* text) const;
    TList* GetListOfLines() const { return fLines; }
    Int_t GetSize() const;
    virtual const char* GetLabel() const { return fLabel.c_str(); }
    virtual void SetLabel(const char* label) { fLabel = label ? label : ""; }
    // Margin between the border and the text, as a fraction of the pave width.
    Float_t GetMargin() const { return fMargin; }
    virtual void SetMargin(Float_t margin = 0.05) { fMargin = margin; }
    void Print(Option_t* option = "") const override;

protected:
    Int_t fLongest;
    Float_t fMargin;
    TList* fLines; // owned
    std::string fLabel;

    ClassDefOverride(TPaveText, 2)
};

#endif // ROOTCOMPAT_TPAVETEXT_H
