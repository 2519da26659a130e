// The root of the object model: name and title queries, status bits, cloning, drawing into the
// current pad, writing into the current directory, and the clean-up hook that takes a deleted
// object out of every pad and list that refers to it.
#ifndef ROOTCOMPAT_TOBJECT_H
#define ROOTCOMPAT_TOBJECT_H

#include "Rtypes.h"

class TObject {
public:
    enum EStatusBits {
        kCanDelete = BIT(0),    // the object is owned by the pad or list it sits in
        kMustCleanup = BIT(3),  // on deletion, take it out of every pad and list (RecursiveRemove)
        kObjInCanvas = BIT(3),
        kIsReferenced = BIT(4),
        kHasUUID = BIT(5),
        kCannotPick = BIT(6),
        kNoContextMenu = BIT(8),
        kInvalidObject = BIT(13)
    };
    enum { kIsOnHeap = 0x01000000, kNotDeleted = 0x02000000, kZombie = 0x04000000, kBitMask = 0x00ffffff };
    // Options of Write.
    enum { kSingleKey = BIT(0), kOverwrite = BIT(1), kWriteDelete = BIT(2) };

    TObject();
    TObject(const TObject& object);
    TObject& operator=(const TObject& rhs);
    virtual ~TObject();

    // Appends this object with the option to the current pad (gPad), which then shows the live
    // object.  Without a pad, the default-canvas maker of TVirtualPad is asked for one.
    virtual void AppendPad(Option_t* option = "");
    virtual void Clear(Option_t* option = "");
    // A deep, polymorphic copy.  Every concrete class overrides it; a non-empty name renames the copy.
    virtual TObject* Clone(const char* newname = "") const;
    virtual Int_t Compare(const TObject* obj) const;
    virtual void Copy(TObject& object) const;
    virtual void Delete(Option_t* option = "");
    virtual Int_t DistancetoPrimitive(Int_t px, Int_t py);
    // Draws the live object in the current pad (AppendPad).  Histograms and functions clear the
    // pad first unless the option holds "same".
    virtual void Draw(Option_t* option = "");
    // Draws a copy owned by the pad (kCanDelete); the copy is returned.
    virtual TObject* DrawClone(Option_t* option = "") const;
    virtual void Dump() const;
    virtual void ExecuteEvent(Int_t event, Int_t px, Int_t py);
    virtual TObject* FindObject(const char* name) const;
    virtual TObject* FindObject(const TObject* obj) const;
    virtual Option_t* GetDrawOption() const;
    virtual const char* GetName() const;
    virtual const char* GetTitle() const;
    virtual const char* GetIconName() const;
    virtual Option_t* GetOption() const { return ""; }
    virtual ULong_t Hash() const;
    // True when the object's class is, or derives from, the named class.  Every TObject answers
    // true for "TObject"; the classes of this layer register their bases.
    virtual Bool_t InheritsFrom(const char* classname) const;
    virtual Bool_t InheritsFrom(const TClass* cl) const;
    virtual Bool_t IsEqual(const TObject* obj) const;
    virtual Bool_t IsFolder() const { return kFALSE; }
    virtual Bool_t IsSortable() const { return kFALSE; }
    virtual Bool_t Notify() { return kFALSE; }
    virtual void ls(Option_t* option = "") const;
    // Painting hook.  The pads paint the classes of this layer through their painters; this default
    // does nothing, so a class of the program may override it to paint itself.
    virtual void Paint(Option_t* option = "");
    virtual void Pop();
    virtual void Print(Option_t* option = "") const;
    // Removes every reference to obj held by this object (lists, pads, legends).
    virtual void RecursiveRemove(TObject* obj);
    virtual void SetDrawOption(Option_t* option = "");
    virtual void SetUniqueID(UInt_t uid) { fUniqueID = uid; }
    virtual UInt_t GetUniqueID() const { return fUniqueID; }
    virtual void UseCurrentStyle();
    // Writes the object into the current directory (gDirectory) under its own name or the given
    // one; option kOverwrite replaces the previous cycle.  Returns the bytes written, 0 on failure.
    virtual Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0);
    virtual Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) const;

    const char* ClassName() const;
    Bool_t IsOnHeap() const { return TestBit(kIsOnHeap); }
    Bool_t IsZombie() const { return TestBit(kZombie); }
    void MakeZombie() { fBits |= kZombie; }

    void SetBit(UInt_t f, Bool_t set);
    void SetBit(UInt_t f) { fBits |= f & kBitMask; }
    void ResetBit(UInt_t f) { fBits &= ~(f & kBitMask); }
    Bool_t TestBit(UInt_t f) const { return (Bool_t)((fBits & f) != 0); }
    Int_t TestBits(UInt_t f) const { return (Int_t)(fBits & f); }
    void InvertBit(UInt_t f) { fBits ^= f & kBitMask; }

    // Messages "Info/Warning/Error in <Class::method>: ..." on standard error.
    virtual void Info(const char* method, const char* msgfmt, ...) const __attribute__((format(printf, 3, 4)));
    virtual void Warning(const char* method, const char* msgfmt, ...) const __attribute__((format(printf, 3, 4)));
    virtual void Error(const char* method, const char* msgfmt, ...) const __attribute__((format(printf, 3, 4)));
    virtual void SysError(const char* method, const char* msgfmt, ...) const __attribute__((format(printf, 3, 4)));
    void AbstractMethod(const char* method) const;
    void MayNotUse(const char* method) const;

    static Bool_t GetObjectStat() { return kFALSE; }

private:
    UInt_t fUniqueID;
    UInt_t fBits;

    ClassDef(TObject, 1)
};

#endif // ROOTCOMPAT_TOBJECT_H
