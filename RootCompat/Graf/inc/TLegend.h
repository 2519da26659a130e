// A legend: a pave with a header and entries (TLegendEntry, owned), each naming a live object
// whose attributes the painter shows.  The objects are not owned; an entry whose object is deleted
// keeps its label and shows no symbol.  Copies are deep in the entries and share the objects.
#ifndef ROOTCOMPAT_TLEGEND_H
#define ROOTCOMPAT_TLEGEND_H

#include "TAttText.h"
#include "TPave.h"

class TLegendEntry;
class TList;

class TLegend : public TPave, public TAttText {
public:
    TLegend();
    // Corners in NDC when the option holds "NDC" ("brNDC" is the usual), else user coordinates.
    TLegend(Double_t x1, Double_t y1, Double_t x2, Double_t y2, const char* header = "",
            Option_t* option = "brNDC");
    TLegend(const TLegend& legend);
    TLegend& operator=(const TLegend& legend);
    ~TLegend() override;

    TObject* Clone(const char* newname = "") const override;
    // Adds an entry for obj; an empty or null label takes the object's title.  Option letters:
    // l line, p marker, f fill, e error bar.
    virtual TLegendEntry* AddEntry(const TObject* obj, const char* label = "", Option_t* option = "lpf");
    // An entry for the object of that name in gPad (or only a label when there is none).
    virtual TLegendEntry* AddEntry(const char* name, const char* label = "", Option_t* option = "lpf");
    void Clear(Option_t* option = "") override;
    virtual void DeleteEntry();
    virtual void SetHeader(const char* header = "", Option_t* option = "");
    virtual const char* GetHeader() const;
    // The header entry (option "h") first when there is one, then the entries in order.
    TList* GetListOfPrimitives() const { return fPrimitives; }
    // Entries without the header.
    Int_t GetNRows() const;
    Int_t GetNColumns() const { return fNColumns; }
    virtual void SetNColumns(Int_t nColumns);
    Float_t GetColumnSeparation() const { return fColumnSeparation; }
    virtual void SetColumnSeparation(Float_t columnSeparation) { fColumnSeparation = columnSeparation; }
    Float_t GetEntrySeparation() const { return fEntrySeparation; }
    virtual void SetEntrySeparation(Float_t entryseparation) { fEntrySeparation = entryseparation; }
    // Fraction of the width kept for the symbols.
    Float_t GetMargin() const { return fMargin; }
    virtual void SetMargin(Float_t margin) { fMargin = margin; }
    void RecursiveRemove(TObject* obj) override;
    void Print(Option_t* option = "") const override;

protected:
    TList* fPrimitives; // owned entries
    Float_t fEntrySeparation;
    Float_t fMargin;
    Int_t fNColumns;
    Float_t fColumnSeparation;

    ClassDefOverride(TLegend, 2)
};

#endif // ROOTCOMPAT_TLEGEND_H
