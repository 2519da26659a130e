// Legends.
#include "TLegend.h"
#include "TClass.h"
#include "TLegendEntry.h"
#include "TList.h"
#include "TROOT.h"
#include "TStyle.h"
#include "TVirtualPad.h"

#include <cstdio>
#include <string>

RootCompatClassImp(TLegend, "TPave", "TAttText")

namespace {

// Being in the list of cleanups is what gets RecursiveRemove called when an object shown in the
// legend is deleted.
void registerCleanup(TLegend* legend)
{
    if (gROOT)
        gROOT->GetListOfCleanups()->Add(legend);
}

// Must run before the legend dies, or the list would keep a dangling pointer.
void unregisterCleanup(TLegend* legend)
{
    if (gROOT)
        gROOT->GetListOfCleanups()->Remove(legend);
}

} // namespace

TLegend::TLegend()
    : TAttText(12, 0, 1, gStyle ? gStyle->GetLegendFont() : 62, 0), fPrimitives(new TList), fEntrySeparation(0.1f),
      fMargin(0.25f), fNColumns(1), fColumnSeparation(0)
{
    fPrimitives->SetOwner(kTRUE);
    registerCleanup(this);
}

// The TPave constructor has already taken colours and styles from gStyle, so the setters in the
// body come later and replace them with the legend's own. Without gStyle, fixed defaults are used.
TLegend::TLegend(Double_t x1, Double_t y1, Double_t x2, Double_t y2, const char* header, Option_t* option)
    : TPave(x1, y1, x2, y2, 4, option), TAttText(12, 0, 1, gStyle ? gStyle->GetLegendFont() : 62, 0),
      fPrimitives(new TList), fEntrySeparation(0.1f), fMargin(0.25f), fNColumns(1), fColumnSeparation(0)
{
    // As owner, the list deletes its entries when it is cleared or destroyed.
    fPrimitives->SetOwner(kTRUE);
    if (header && *header)
        SetHeader(header);
    SetLineColor(1);
    SetLineStyle(1);
    SetLineWidth(1);
    SetFillColor(gStyle ? gStyle->GetLegendFillColor() : 0);
    SetFillStyle(1001);
    SetBorderSize(gStyle ? gStyle->GetLegendBorderSize() : 4);
    // A style size of zero leaves the text size at the 0 given to TAttText.
    if (gStyle && gStyle->GetLegendTextSize() > 0)
        SetTextSize(gStyle->GetLegendTextSize());
    registerCleanup(this);
}

// Entries are cloned because each legend owns its list; the clones still point at the same drawn
// objects. The copy needs its own registration for cleanup.
TLegend::TLegend(const TLegend& legend)
    : TPave(legend), TAttText(legend), fPrimitives(new TList), fEntrySeparation(legend.fEntrySeparation),
      fMargin(legend.fMargin), fNColumns(legend.fNColumns), fColumnSeparation(legend.fColumnSeparation)
{
    fPrimitives->SetOwner(kTRUE);
    for (const auto& e : *legend.fPrimitives)
        fPrimitives->Add(e.obj->Clone(), e.option.c_str());
    registerCleanup(this);
}

// Without the self-assignment test, Delete would destroy the entries about to be cloned. This
// legend is already registered, so that step is not repeated.
TLegend& TLegend::operator=(const TLegend& legend)
{
    if (this == &legend)
        return *this;
    TPave::operator=(legend);
    TAttText::operator=(legend);
    fEntrySeparation = legend.fEntrySeparation;
    fMargin = legend.fMargin;
    fNColumns = legend.fNColumns;
    fColumnSeparation = legend.fColumnSeparation;
    fPrimitives->Delete();
    for (const auto& e : *legend.fPrimitives)
        fPrimitives->Add(e.obj->Clone(), e.option.c_str());
    return *this;
}

TLegend::~TLegend()
{
    unregisterCleanup(this);
    delete fPrimitives;
}

TObject* TLegend::Clone(const char*) const
{
    return new TLegend(*this);
}

// An empty label counts as missing here, and the object's title takes its place. The legend owns
// the returned entry, which the caller may still adjust.
TLegendEntry* TLegend::AddEntry(const TObject* obj, const char* label, Option_t* option)
{
    const char* lab = label;
    if (obj && (!label || !*label))
        lab = obj->GetTitle();
    TLegendEntry* entry = new TLegendEntry(obj, lab, option);
    fPrimitives->Add(entry);
    return entry;
}

// With no current pad, no name or no match, the entry is added without an object and shows just
// its label.
TLegendEntry* TLegend::AddEntry(const char* name, const char* label, Option_t* option)
{
    TObject* obj = (gPad && name) ? gPad->GetPrimitive(name) : nullptr;
    return AddEntry(obj, label, option);
}

void TLegend::Clear(Option_t*)
{
    fPrimitives->Delete();
}

// Removes the last entry, which is the header if nothing else is left. RemoveAt hands the entry
// over, so it is deleted here.
void TLegend::DeleteEntry()
{
    if (fPrimitives->GetSize() == 0)
        return;
    delete fPrimitives->RemoveAt(fPrimitives->GetSize() - 1);
}

// The header is an ordinary entry, known by being first and having exactly the option "h". An
// existing one is relabelled, so repeated calls do not pile up headers.
void TLegend::SetHeader(const char* header, Option_t*)
{
    TLegendEntry* first = dynamic_cast<TLegendEntry*>(fPrimitives->First());
    if (first && std::string(first->GetOption()) == "h") {
        first->SetLabel(header);
        return;
    }
    TLegendEntry* headerEntry = new TLegendEntry(nullptr, header, "h");
    headerEntry->SetTextAlign(0);
    headerEntry->SetTextAngle(0);
    headerEntry->SetTextColor(0);
    headerEntry->SetTextFont(gStyle ? gStyle->GetLegendFont() : 62);
    headerEntry->SetTextSize(0);
    fPrimitives->AddFirst(headerEntry);
}

// Returns null when there is no header, which GetNRows relies on; an empty header still counts as
// one.
const char* TLegend::GetHeader() const
{
    TLegendEntry* first = dynamic_cast<TLegendEntry*>(fPrimitives->First());
    if (first && std::string(first->GetOption()) == "h")
        return first->GetLabel();
    return nullptr;
}

// A list of five entries that starts with a header gives 4.
Int_t TLegend::GetNRows() const
{
    Int_t n = fPrimitives->GetSize();
    if (GetHeader())
        --n;
    return n;
}

// Values below 1 are refused with a warning, and the old count stays.
void TLegend::SetNColumns(Int_t nColumns)
{
    if (nColumns < 1) {
        Warning("SetNColumns", "must be >= 1, got %d; kept %d", nColumns, fNColumns);
        return;
    }
    fNColumns = nColumns;
}

// An object that is itself in the list is taken out before the loop. The static_cast relies on the
// list holding nothing but TLegendEntry objects, so add no other kind. Entries that refer to the
// object stay in the legend without it.
void TLegend::RecursiveRemove(TObject* obj)
{
    if (!obj)
        return;
    fPrimitives->Remove(obj);
    for (const auto& e : *fPrimitives) {
        TLegendEntry* entry = static_cast<TLegendEntry*>(e.obj);
        if (entry->GetObject() == obj) {
            // Keep the label; the symbol goes with the object.
            std::string label = entry->GetLabel();
            entry->SetObject(nullptr);
            entry->SetLabel(label.c_str());
        }
    }
}

// The pave comes first, then the entries in list order, header included.
void TLegend::Print(Option_t* option) const
{
    TPave::Print(option);
    for (const auto& e : *fPrimitives)
        e.obj->Print(option);
}
