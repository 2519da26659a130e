// A minimal pad for the tests of drawing semantics: it keeps its primitives with their options,
// becomes gPad on construction and owns the kCanDelete primitives as a real pad does.
#ifndef UNITTESTS_ROOTCOMPAT_FAKEPAD_H
#define UNITTESTS_ROOTCOMPAT_FAKEPAD_H

#include "TList.h"
#include "TROOT.h"
#include "TVirtualPad.h"

#include <string>

// Keeps just enough pad state for drawing code to run without graphics: the primitive list, the
// log flags, the modified flag and a count of clears. Construction enters the pad in ROOT's
// cleanup list and makes it current; destruction undoes both, so a pad must outlive the code that
// draws through gPad. Drawing code reaches the primitives through the list accessor, and tests
// then query the recorded options. Geometry is a fixed unit square, and calls that would change
// it, divide the pad or print it do nothing.
class FakePad : public TVirtualPad {
public:
    explicit FakePad(const char* name = "fakepad") : fName(name)
    {
        fPrimitives.SetName("primitives");
        gROOT->GetListOfCleanups()->Add(this);
        gPad = this;
    }
    ~FakePad() override
    {
        // Leaving the cleanup list comes first, so that no cleanup pass can reach this pad while
        // its primitives are being cleared.
        gROOT->GetListOfCleanups()->Remove(this);
        fPrimitives.Clear();
        // A pad that became current later is left alone. The pad that was current before this one
        // is not restored.
        if (gPad == this)
            gPad = nullptr;
    }

    // The number is ignored because there are no subpads; every call selects this pad.
    TVirtualPad* cd(Int_t = 0) override
    {
        gPad = this;
        return this;
    }
    void Clear(Option_t* option = "") override
    {
        // The option is passed on to the list. The destructor clears the list directly, so only
        // calls of this method are counted.
        fPrimitives.Clear(option);
        ++fClears;
    }
    void Close(Option_t* = "") override {}
    void Divide(Int_t = 1, Int_t = 1, Float_t = 0.01, Float_t = 0.01, Int_t = 0) override {}
    // Null here, as for the canvas, mother and subpad getters below: code under test must not
    // dereference these results.
    TH1F* DrawFrame(Double_t, Double_t, Double_t, Double_t, const char* = "") override { return nullptr; }
    TCanvas* GetCanvas() const override { return nullptr; }
    TVirtualPad* GetMother() const override { return nullptr; }
    TVirtualPad* GetPad(Int_t) const override { return nullptr; }
    Int_t GetNumber() const override { return 0; }
    // The cast gives callers the live list from a const method, so what they add or remove changes
    // this pad.
    TList* GetListOfPrimitives() const override { return const_cast<TList*>(&fPrimitives); }
    TObject* GetPrimitive(const char* name) const override { return fPrimitives.FindObject(name); }
    const char* GetName() const override { return fName.c_str(); }
    const char* GetTitle() const override { return fName.c_str(); }
    void SetName(const char* name) override { fName = name; }
    void SetTitle(const char*) override {}
    Int_t GetLogx() const override { return fLogx; }
    Int_t GetLogy() const override { return fLogy; }
    Int_t GetLogz() const override { return fLogz; }
    // The value is stored as given, without a range check, and read back by GetLogx.
    void SetLogx(Int_t value = 1) override { fLogx = value; }
    void SetLogy(Int_t value = 1) override { fLogy = value; }
    void SetLogz(Int_t value = 1) override { fLogz = value; }
    Int_t GetGridx() const override { return 0; }
    Int_t GetGridy() const override { return 0; }
    void SetGridx(Int_t = 1) override {}
    void SetGridy(Int_t = 1) override {}
    Int_t GetTickx() const override { return 0; }
    Int_t GetTicky() const override { return 0; }
    void SetTickx(Int_t = 1) override {}
    void SetTicky(Int_t = 1) override {}
    Short_t GetBorderMode() const override { return 0; }
    Short_t GetBorderSize() const override { return 0; }
    void SetBorderMode(Short_t) override {}
    void SetBorderSize(Short_t) override {}
    void SetPad(Double_t, Double_t, Double_t, Double_t) override {}
    Double_t GetXlowNDC() const override { return 0; }
    Double_t GetYlowNDC() const override { return 0; }
    Double_t GetWNDC() const override { return 1; }
    Double_t GetHNDC() const override { return 1; }
    void Range(Double_t, Double_t, Double_t, Double_t) override {}
    Double_t GetX1() const override { return 0; }
    Double_t GetX2() const override { return 1; }
    Double_t GetY1() const override { return 0; }
    Double_t GetY2() const override { return 1; }
    Double_t GetUxmin() const override { return 0; }
    Double_t GetUxmax() const override { return 1; }
    Double_t GetUymin() const override { return 0; }
    Double_t GetUymax() const override { return 1; }
    UInt_t GetWw() const override { return 800; }
    UInt_t GetWh() const override { return 600; }
    Bool_t IsBatch() const override { return kTRUE; }
    Bool_t IsEditable() const override { return kTRUE; }
    void SetEditable(Bool_t = kTRUE) override {}
    Bool_t IsModified() const override { return fModified; }
    void Modified(Bool_t flag = 1) override { fModified = flag; }
    // Paints nothing; it only lowers the flag that Modified raised, so a test can see whether an
    // update followed a change.
    void Update() override { fModified = kFALSE; }
    void RedrawAxis(Option_t* = "") override {}
    void Print(Option_t* = "") const override {}
    void Print(const char*, Option_t*) override {}
    void SaveAs(const char* = "", Option_t* = "") const override {}
    // Drops obj from the primitives, so that the list keeps no pointer to an object that is going
    // away.
    void RecursiveRemove(TObject* obj) override { fPrimitives.RecursiveRemove(obj); }

    // The option obj was drawn with, or "<absent>".
    std::string OptionOf(const TObject* obj) const
    {
        // Matches by address, not by name. An object drawn twice reports the option of its first
        // entry, and "<absent>" keeps a missing object distinct from one drawn with an empty
        // option.
        for (const auto& e : fPrimitives)
            if (e.obj == obj)
                return e.option;
        return "<absent>";
    }
    int Clears() const { return fClears; }

private:
    std::string fName;
    TList fPrimitives;
    Int_t fLogx = 0, fLogy = 0, fLogz = 0;
    Bool_t fModified = kFALSE;
    int fClears = 0;
};

#endif
