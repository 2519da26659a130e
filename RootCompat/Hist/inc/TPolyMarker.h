// A set of markers at points (x[i], y[i]) in user coordinates, with marker attributes (ROOT's
// defaults for a new object: the current style's marker).  SetPoint beyond the end grows it.
#ifndef ROOTCOMPAT_TPOLYMARKER_H
#define ROOTCOMPAT_TPOLYMARKER_H

#include "TAttMarker.h"
#include "TObject.h"

#include <string>
#include <vector>

class TPolyMarker : public TObject, public TAttMarker {
public:
    TPolyMarker();
    TPolyMarker(Int_t n, Option_t* option = "");
    TPolyMarker(Int_t n, const Double_t* x, const Double_t* y, Option_t* option = "");
    TPolyMarker(Int_t n, const Float_t* x, const Float_t* y, Option_t* option = "");
    TPolyMarker(const TPolyMarker& p) = default;
    TPolyMarker& operator=(const TPolyMarker& p) = default;
    ~TPolyMarker() override = default;

    TObject* Clone(const char* newname = "") const override;
    virtual Int_t GetN() const { return fLastPoint + 1; }
    // Points kept (may exceed GetN after SetPolyMarker with a larger n).
    Int_t Size() const { return static_cast<Int_t>(fX.size()); }
    Double_t* GetX() const { return const_cast<Double_t*>(fX.data()); }
    Double_t* GetY() const { return const_cast<Double_t*>(fY.data()); }
    Int_t GetLastPoint() const { return fLastPoint; }
    // Point n (counting from 0): grows the set as needed; n < 0 is refused with an error message.
    virtual void SetPoint(Int_t n, Double_t x, Double_t y);
    virtual Int_t SetNextPoint(Double_t x, Double_t y);
    virtual void SetPolyMarker(Int_t n);
    virtual void SetPolyMarker(Int_t n, const Double_t* x, const Double_t* y, Option_t* option = "");
    Option_t* GetOption() const override { return fOption.c_str(); }
    void SetOption(Option_t* option = "") { fOption = option ? option : ""; }
    virtual void DrawPolyMarker(Int_t n, const Double_t* x, const Double_t* y, Option_t* option = "");
    void Print(Option_t* option = "") const override;

protected:
    Int_t fLastPoint;
    std::vector<Double_t> fX;
    std::vector<Double_t> fY;
    std::string fOption;

    ClassDefOverride(TPolyMarker, 2)
};

#endif // ROOTCOMPAT_TPOLYMARKER_H
