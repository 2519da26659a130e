// Paves of text lines.
#include "TPaveText.h"
#include "TClass.h"
#include "TLatex.h"
#include "TList.h"
#include "TStyle.h"

#include <cstdio>
#include <cstring>

// Holds the lines of a pave as TLatex objects in fLines, a list that owns them. AddText appends a
// line and hands back a pointer to it, copying clones the lines together with their options, and
// the lookups search the list in order. A line's pointer stays good only until Clear, DeleteText,
// an assignment to the pave or its destructor removes that line.
RootCompatClassImp(TPaveText, "TPave", "TAttText")

TPaveText::TPaveText() : TAttText(22, 0, 1, 62, 0), fLongest(0), fMargin(0.05f), fLines(new TList)
{
    fLines->SetOwner(kTRUE);
}

TPaveText::TPaveText(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Option_t* option)
    : TPave(x1, y1, x2, y2, 4, option),
      TAttText(22, 0, gStyle ? gStyle->GetTextColor() : 1, gStyle ? gStyle->GetTextFont() : 62, 0), fLongest(0),
      fMargin(0.05f), fLines(new TList)
{
    fLines->SetOwner(kTRUE);
}

TPaveText::TPaveText(const TPaveText& pave)
    : TPave(pave), TAttText(pave), fLongest(pave.fLongest), fMargin(pave.fMargin), fLines(new TList),
      fLabel(pave.fLabel)
{
    fLines->SetOwner(kTRUE);
    for (const auto& e : *pave.fLines)
        fLines->Add(e.obj->Clone(), e.option.c_str());
}

TPaveText& TPaveText::operator=(const TPaveText& pave)
{
    // Assigning a pave to itself would otherwise delete the lines before they could be cloned.
    if (this == &pave)
        return *this;
    TPave::operator=(pave);
    TAttText::operator=(pave);
    fLongest = pave.fLongest;
    fMargin = pave.fMargin;
    fLabel = pave.fLabel;
    fLines->Delete();
    for (const auto& e : *pave.fLines)
        fLines->Add(e.obj->Clone(), e.option.c_str());
    return *this;
}

TPaveText::~TPaveText()
{
    delete fLines;
}

TObject* TPaveText::Clone(const char*) const
{
    return new TPaveText(*this);
}

TText* TPaveText::AddText(Double_t x1, Double_t y1, const char* text)
{
    // Attributes 0 mean "take the pave's".
    TLatex* t = new TLatex(x1, y1, text ? text : "");
    t->SetTextAlign(0);
    t->SetTextColor(0);
    t->SetTextFont(0);
    t->SetTextSize(0);
    Int_t nch = text ? static_cast<Int_t>(std::strlen(text)) : 0;
    // The length is counted in bytes, markup included: adding lines of 2, 5 and 3 bytes leaves
    // fLongest at 5.
    if (nch > fLongest)
        fLongest = nch;
    fLines->Add(t);
    return t;
}

TText* TPaveText::AddText(const char* text)
{
    return AddText(0, 0, text);
}

void TPaveText::Clear(Option_t*)
{
    fLines->Delete();
    fLongest = 0;
}

void TPaveText::DeleteText()
{
    if (fLines->GetSize() == 0)
        return;
    // RemoveAt only unlinks the line, so it is deleted here; the test above keeps the index from
    // becoming -1.
    delete fLines->RemoveAt(fLines->GetSize() - 1);
}

TText* TPaveText::GetLine(Int_t number) const
{
    return dynamic_cast<TText*>(fLines->At(number));
}

TText* TPaveText::GetLineWith(const char* text) const
{
    if (!text)
        return nullptr;
    for (const auto& e : *fLines) {
        TText* t = dynamic_cast<TText*>(e.obj);
        // The match is case-sensitive and the first hit wins; an empty text matches the first
        // TText.
        if (t && std::strstr(t->GetTitle(), text))
            return t;
    }
    return nullptr;
}

Int_t TPaveText::GetSize() const
{
    return fLines->GetSize();
}

void TPaveText::Print(Option_t* option) const
{
    TPave::Print(option);
    for (const auto& e : *fLines)
        e.obj->Print(option);
}
