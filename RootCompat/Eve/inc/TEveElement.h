// The elements of the 3D view: named nodes of a scene tree with a colour, a pickable flag and a
// placement. An element may sit in several lists; it is shared by its parents and deleted with
// the last of them (as ROOT counts references). An element in no list belongs to whoever made it.
// Copies are deleted.
#ifndef ROOTCOMPAT_TEVEELEMENT_H
#define ROOTCOMPAT_TEVEELEMENT_H

#include "TEveTrans.h"
#include "TNamed.h"

#include <list>

class TEveElement : public TNamed {
public:
    typedef std::list<TEveElement*> List_t;
    typedef List_t::iterator List_i;
    typedef List_t::const_iterator List_ci;

    TEveElement(const char* name = "TEveElement", const char* title = "");
    TEveElement(const TEveElement&) = delete;
    TEveElement& operator=(const TEveElement&) = delete;
    ~TEveElement() override;

    const char* GetElementName() const { return GetName(); }
    void SetElementName(const char* name) { SetName(name); }

    // Adds a child (ignored when null or already a child).
    virtual void AddElement(TEveElement* el);
    // Takes a child out; it is deleted when no other parent holds it.
    virtual void RemoveElement(TEveElement* el);
    // Removes every child, as RemoveElement does.
    virtual void DestroyElements();
    Int_t NumChildren() const { return static_cast<Int_t>(fChildren.size()); }
    Int_t NumParents() const { return static_cast<Int_t>(fParents.size()); }
    Bool_t HasChild(TEveElement* el) const;
    List_i BeginChildren() { return fChildren.begin(); }
    List_i EndChildren() { return fChildren.end(); }
    List_ci BeginChildren() const { return fChildren.begin(); }
    List_ci EndChildren() const { return fChildren.end(); }
    TEveElement* FirstChild() const { return fChildren.empty() ? nullptr : fChildren.front(); }
    TEveElement* LastChild() const { return fChildren.empty() ? nullptr : fChildren.back(); }
    // The first child of that name, or null.
    TEveElement* FindChild(const char* name) const;

    virtual void SetPickable(Bool_t p) { fPickable = p; }
    virtual Bool_t IsPickable() const { return fPickable; }
    virtual void SetMainColor(Color_t color) { fMainColor = color; }
    virtual Color_t GetMainColor() const { return fMainColor; }
    virtual void SetRnrSelf(Bool_t rnr) { fRnrSelf = rnr; }
    virtual Bool_t GetRnrSelf() const { return fRnrSelf; }
    virtual void SetRnrChildren(Bool_t rnr) { fRnrChildren = rnr; }
    virtual Bool_t GetRnrChildren() const { return fRnrChildren; }

    // The element's placement; its parents' placements apply on top of it.
    TEveTrans& RefMainTrans() { return fMainTrans; }
    const TEveTrans& RefMainTrans() const { return fMainTrans; }

private:
    List_t fChildren;
    List_t fParents;
    Bool_t fPickable = kFALSE;
    Color_t fMainColor = 0;
    Bool_t fRnrSelf = kTRUE;
    Bool_t fRnrChildren = kTRUE;
    TEveTrans fMainTrans;

    ClassDefOverride(TEveElement, 0)
};

// A plain list of elements.
class TEveElementList : public TEveElement {
public:
    TEveElementList(const char* name = "TEveElementList", const char* title = "");

    ClassDefOverride(TEveElementList, 0)
};

#endif // ROOTCOMPAT_TEVEELEMENT_H
