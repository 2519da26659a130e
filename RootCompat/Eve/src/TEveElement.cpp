// Elements of the 3D view: the shared scene tree, placements, arrows and geometric shapes.
#include "TClass.h"
#include "TEveArrow.h"
#include "TEveElement.h"
#include "TEveGeoShape.h"
#include "TEveTrans.h"
#include "TGeoShape.h"
#include "TGeoSphere.h"

#include <algorithm>
#include <cstring>

// Keeps the elements of the 3D view in a graph where each link is stored twice, in the parent's
// child list and in the child's parent list. Adding and removing change both lists together, and
// an element whose last parent lets it go is deleted, so the parent lists serve as reference
// counts. Placement lives apart from the links, in a column-major 4 x 4 matrix whose elements 12
// to 14 hold the position.
RootCompatClassImp(TEveElement, "TNamed")
RootCompatClassImp(TEveElementList, "TEveElement")
RootCompatClassImp(TEveArrow, "TEveElement")
RootCompatClassImp(TEveGeoShape, "TEveElement")
RootCompatClassImp(TGeoShape, "TNamed")
RootCompatClassImp(TGeoSphere, "TGeoShape")

void TEveTrans::UnitTrans()
{
    for (int i = 0; i < 16; ++i)
        fM[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

void TEveTrans::SetPos(Double_t x, Double_t y, Double_t z)
{
    fM[12] = x;
    fM[13] = y;
    fM[14] = z;
}

void TEveTrans::GetPos(Double_t& x, Double_t& y, Double_t& z) const
{
    x = fM[12];
    y = fM[13];
    z = fM[14];
}

void TEveTrans::MultiplyIP(Double_t& x, Double_t& y, Double_t& z) const
{
    // All three results are computed before any is stored, because x, y and z are both input and
    // output.
    Double_t px = fM[0] * x + fM[4] * y + fM[8] * z + fM[12];
    Double_t py = fM[1] * x + fM[5] * y + fM[9] * z + fM[13];
    Double_t pz = fM[2] * x + fM[6] * y + fM[10] * z + fM[14];
    x = px;
    y = py;
    z = pz;
}

TEveElement::TEveElement(const char* name, const char* title) : TNamed(name ? name : "", title ? title : "") {}

TEveElement::~TEveElement()
{
    // A child that also hangs under another parent only loses this link and lives on.
    DestroyElements();
    // Still held somewhere (deleted by its maker): the parents forget it.
    for (TEveElement* p : fParents)
        p->fChildren.remove(this);
}

void TEveElement::AddElement(TEveElement* el)
{
    // Refusing a second link to the same child keeps one entry on each side, which the deletion
    // test in RemoveElement relies on.
    if (!el || el == this || HasChild(el))
        return;
    fChildren.push_back(el);
    el->fParents.push_back(this);
}

void TEveElement::RemoveElement(TEveElement* el)
{
    if (!el || !HasChild(el))
        return;
    fChildren.remove(el);
    el->fParents.remove(this);
    if (el->fParents.empty())
        delete el;
}

void TEveElement::DestroyElements()
{
    while (!fChildren.empty())
        RemoveElement(fChildren.front());
}

Bool_t TEveElement::HasChild(TEveElement* el) const
{
    return std::find(fChildren.begin(), fChildren.end(), el) != fChildren.end();
}

TEveElement* TEveElement::FindChild(const char* name) const
{
    for (TEveElement* c : fChildren)
        if (name && std::strcmp(c->GetName(), name) == 0)
            return c;
    return nullptr;
}

TEveElementList::TEveElementList(const char* name, const char* title) : TEveElement(name, title) {}

TEveArrow::TEveArrow(Float_t xVec, Float_t yVec, Float_t zVec, Float_t xOrg, Float_t yOrg, Float_t zOrg)
    : TEveElement("TEveArrow", ""), fVector(xVec, yVec, zVec), fOrigin(xOrg, yOrg, zOrg)
{
}

TEveGeoShape::TEveGeoShape(const char* name, const char* title) : TEveElement(name, title) {}

TEveGeoShape::~TEveGeoShape()
{
    delete fShape;
}

void TEveGeoShape::SetShape(TGeoShape* shape)
{
    // Without this return, setting the same shape again would delete it and keep the dead pointer.
    if (shape == fShape)
        return;
    delete fShape;
    fShape = shape;
}

TGeoSphere::TGeoSphere(Double_t rmin, Double_t rmax, Double_t theta1, Double_t theta2, Double_t phi1, Double_t phi2)
    : TGeoShape(""), fRmin(rmin), fRmax(rmax), fTheta1(theta1), fTheta2(theta2), fPhi1(phi1), fPhi2(phi2)
{
}
