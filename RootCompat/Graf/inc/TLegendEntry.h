// One legend entry: the object it describes (not owned; the painter reads its live line, fill and
// marker attributes), the label, and the option letters l (line), p (marker), f (fill), e (error
// bar); option "h" marks the header.
#ifndef ROOTCOMPAT_TLEGENDENTRY_H
#define ROOTCOMPAT_TLEGENDENTRY_H

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TAttText.h"
#include "TObject.h"

#include <string>

class TLegendEntry : public TObject, public TAttText, public TAttLine, public TAttFill, public TAttMarker {
public:
    TLegendEntry();
    TLegendEntry(const TObject* obj, const char* label = nullptr, Option_t* option = "lpf");
    TLegendEntry(const TLegendEntry& entry) = default;
    TLegendEntry& operator=(const TLegendEntry& entry) = default;
    ~TLegendEntry() override = default;

    TObject* Clone(const char* newname = "") const override;
    virtual const char* GetLabel() const { return fLabel.c_str(); }
    virtual TObject* GetObject() const { return fObject; }
    Option_t* GetOption() const override { return fOption.c_str(); }
    virtual void SetLabel(const char* label = "") { fLabel = label ? label : ""; }
    virtual void SetObject(TObject* obj);
    virtual void SetOption(Option_t* option = "lpf") { fOption = option ? option : ""; }
    void Print(Option_t* option = "") const override;

protected:
    TObject* fObject; // not owned; cleared when the object is deleted
    std::string fLabel;
    std::string fOption;

    ClassDefOverride(TLegendEntry, 1)
};

#endif // ROOTCOMPAT_TLEGENDENTRY_H
