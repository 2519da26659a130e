// The process-wide ROOT object gROOT: batch flag, styles (current one chosen by name), the list of
// canvases in creation order, clean-up of deleted objects from every pad, and the memory directory.
#ifndef ROOTCOMPAT_TROOT_H
#define ROOTCOMPAT_TROOT_H

#include "TDirectory.h"

class TList;
class TSeqCollection;
class TStyle;
class TColor;

class TROOT : public TDirectory {
public:
    TROOT(const char* name, const char* title);
    ~TROOT() override;

    // Batch mode: canvases exist, draw and print, but open no window.
    void SetBatch(Bool_t batch = kTRUE) { fBatch = batch; }
    Bool_t IsBatch() const { return fBatch; }

    // Makes the style of that name current (gStyle); an unknown name prints
    // "Error in <TROOT::SetStyle>: Unknown style:<name>" and keeps the current one.
    void SetStyle(const char* stylename = "Default");
    TStyle* GetStyle(const char* name) const;
    // Every TStyle adds itself here on construction and leaves on destruction.
    TList* GetListOfStyles() const { return fStyles; }
    void ForceStyle(Bool_t force = kTRUE) { fForceStyle = force; }
    Bool_t GetForceStyle() const { return fForceStyle; }

    // The canvases in creation order.  The pad layer adds each canvas on construction and removes
    // it on destruction; the list does not own them.
    TSeqCollection* GetListOfCanvases() const;
    TList* GetCanvasList() const { return fCanvases; }
    // Further lists whose objects must hear of deletions (RecursiveRemove); not owned.
    TList* GetListOfCleanups() const { return fCleanups; }
    // The colour table (TColor objects by number), see TColor.
    TSeqCollection* GetListOfColors() const;
    TColor* GetColor(Int_t color) const;

    // Creates the default canvas through the maker the pad layer registered; without one nothing
    // happens and gPad stays null.
    void MakeDefCanvas() const;
    typedef void (*DefCanvasMaker_t)();
    void SetDefCanvasMaker(DefCanvasMaker_t maker) { fDefCanvasMaker = maker; }
    DefCanvasMaker_t GetDefCanvasMaker() const { return fDefCanvasMaker; }

    using TDirectory::FindObject;
    // Looks through the canvases, the styles and the memory directory.
    TObject* FindObject(const char* name) const override;
    TObject* FindObjectAny(const char* name) const { return FindObject(name); }

    // Takes obj out of every canvas (and its pads), every clean-up list and the memory directory.
    void RecursiveRemove(TObject* obj) override;
    Bool_t cd(const char* path = nullptr) override;

    const char* GetVersion() const { return "5.34/36"; }
    Int_t GetVersionInt() const { return 53436; }

private:
    Bool_t fBatch = kFALSE;
    Bool_t fForceStyle = kFALSE;
    TList* fStyles;
    TList* fCanvases;
    TList* fCleanups;
    DefCanvasMaker_t fDefCanvasMaker = nullptr;

    ClassDefOverride(TROOT, 0)
};

// The global ROOT object.  It lives for the whole process (never destroyed, so objects deleted
// during static destruction can still clean up through it).
R__EXTERN TROOT* gROOT;

#endif // ROOTCOMPAT_TROOT_H
