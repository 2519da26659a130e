// Two-dimensional functions.
#include "TF2.h"
#include "TClass.h"
#include "TMath.h"
#include "TRandom.h"
#include "TVirtualPad.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

// Extends the base function to a rectangle in x and y: it samples random points from the function,
// integrates it and works out contour levels, taking the function values from Eval. GetRandom2
// keeps a normalised cumulative table of cell integrals in fIntegral2 between calls; SetRange and
// SetNpy empty it, and changed parameters force a new one. Integral nests two adaptive GSL
// integrations, x outside and y inside. Sampling and integration report failure by throwing
// std::runtime_error.
RootCompatClassImp(TF2, "TF1")

TF2::TF2() : TF1(), fYmin(0), fYmax(1), fNpy(30)
{
    fNdim = 2;
    fNpx = 30;
}

TF2::TF2(const char* name, const char* formula, Double_t xmin, Double_t xmax, Double_t ymin, Double_t ymax)
    : TF1(name, formula, xmin, xmax)
{
    InitY(ymin, ymax);
}

TF2::TF2(const char* name, Double_t (*fcn)(Double_t*, Double_t*), Double_t xmin, Double_t xmax, Double_t ymin,
         Double_t ymax, Int_t npar)
    : TF1(name, fcn, xmin, xmax, npar)
{
    InitY(ymin, ymax);
}

TF2::TF2(const char* name, Double_t (*fcn)(const Double_t*, const Double_t*), Double_t xmin, Double_t xmax,
         Double_t ymin, Double_t ymax, Int_t npar)
    : TF1(name, fcn, xmin, xmax, npar)
{
    InitY(ymin, ymax);
}

// Runs after the base constructor, so a formula that uses x alone still gets dimension 2. Swapped
// limits are put in order: ymin 5 and ymax 1 are stored as 1 and 5.
void TF2::InitY(Double_t ymin, Double_t ymax)
{
    fYmin = std::min(ymin, ymax);
    fYmax = std::max(ymin, ymax);
    fNpx = 30;
    fNpy = 30;
    fNdim = 2;
}

TObject* TF2::Clone(const char* newname) const
{
    TF2* f = new TF2(*this);
    if (newname && *newname)
        f->SetName(newname);
    return f;
}

void TF2::GetRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const
{
    xmin = fXmin;
    xmax = fXmax;
    ymin = fYmin;
    ymax = fYmax;
}

// The arguments go corner by corner, unlike those of the constructors, which take both x limits
// first.
void TF2::SetRange(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax)
{
    TF1::SetRange(xmin, xmax);
    fYmin = std::min(ymin, ymax);
    fYmax = std::max(ymin, ymax);
    // The table was integrated over the old rectangle, and GetRandom2 compares its size and
    // parameters but not the range.
    fIntegral2.clear();
}

void TF2::SetNpy(Int_t npy)
{
    const Int_t minNpy = 4, maxNpy = 10000;
    if (npy < minNpy) {
        Warning("SetNpy", "Number of points must be >= %d; set to %d", minNpy, minNpy);
        npy = minNpy;
    }
    if (npy > maxNpy) {
        Warning("SetNpy", "Number of points must be <= %d; set to %d", maxNpy, maxNpy);
        npy = maxNpy;
    }
    fNpy = npy;
    fIntegral2.clear();
}

// Picks a cell by inverting the cumulative table, then a point inside that cell. The table has
// ncells + 1 entries from 0 to 1, and entry c + 1 minus entry c is the probability of cell c. A
// function that is negative, not finite or zero in total throws, with the table emptied first so
// that no partial one is used later.
void TF2::GetRandom2(Double_t& xrandom, Double_t& yrandom)
{
    const Int_t ncells = fNpx * fNpy;
    const Double_t dx = (fXmax - fXmin) / fNpx;
    const Double_t dy = (fYmax - fYmin) / fNpy;
    // The table depends on the parameters: rebuild it when they changed since it was made.
    static const Double_t gx[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
    static const Double_t gw[3] = {0.5555555555555556, 0.8888888888888888, 0.5555555555555556};
    if (static_cast<Int_t>(fIntegral2.size()) != ncells + 1 || fParams != fIntegral2Params) {
        fIntegral2.assign(static_cast<size_t>(ncells) + 1, 0.0);
        Int_t cell = 0;
        for (Int_t j = 0; j < fNpy; ++j) {
            for (Int_t i = 0; i < fNpx; ++i) {
                Double_t cx = fXmin + (i + 0.5) * dx, cy = fYmin + (j + 0.5) * dy;
                Double_t integ = 0;
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b)
                        integ += gw[a] * gw[b] * Eval(cx + 0.5 * dx * gx[a], cy + 0.5 * dy * gx[b]);
                // The three-point Gauss-Legendre weights add up to 2 per axis, so to 4 for the
                // pair; 0.25 turns the sum into a mean, and dx * dy scales it to the cell's area.
                integ *= 0.25 * dx * dy;
                if (integ < 0 || !std::isfinite(integ)) {
                    fIntegral2.clear();
                    std::ostringstream msg;
                    msg << "TF2::GetRandom2: function '" << GetName() << "' is negative or not finite near (" << cx
                        << ", " << cy << "); it cannot be sampled";
                    throw std::runtime_error(msg.str());
                }
                fIntegral2[static_cast<size_t>(cell) + 1] = fIntegral2[static_cast<size_t>(cell)] + integ;
                ++cell;
            }
        }
        Double_t total = fIntegral2[static_cast<size_t>(ncells)];
        if (total <= 0) {
            fIntegral2.clear();
            throw std::runtime_error("TF2::GetRandom2: the integral of function '" + fName + "' is zero");
        }
        for (auto& v : fIntegral2)
            v /= total;
        fIntegral2Params = fParams; // the parameters the table was made with
    }
    Double_t r = gRandom->Rndm();
    // Searching just the first ncells entries leaves out the closing 1, so the index found is the
    // start of a cell and cell + 1 stays inside the table.
    Int_t cell = static_cast<Int_t>(TMath::BinarySearch(ncells, fIntegral2.data(), r));
    if (cell >= ncells)
        cell = ncells - 1;
    Double_t dxint = fIntegral2[static_cast<size_t>(cell) + 1] - fIntegral2[static_cast<size_t>(cell)];
    // The remainder of r is reused for x: if the cell spans 0.2 to 0.4 and r is 0.25, x lies a
    // quarter of the way across. y is uniform within the cell.
    Double_t ddx = dxint > 0 ? dx * (r - fIntegral2[static_cast<size_t>(cell)]) / dxint : 0;
    Double_t ddy = dy * gRandom->Rndm();
    // The table was filled with x running fastest: with fNpx = 30, cell 65 is j = 2, i = 5.
    Int_t j = cell / fNpx;
    Int_t i = cell % fNpx;
    xrandom = fXmin + dx * i + ddx;
    yrandom = fYmin + dy * j + ddy;
}

namespace {

// State shared by the two nested integrations: outerX stores the current x, innerY reads it, and
// status carries an inner failure past the GSL callback, which can return just a number.
struct Integrand2 {
    TF2* f;
    Double_t x;
    Double_t ay, by, epsrel;
    gsl_integration_workspace* inner;
    int status;
};

double innerY(double y, void* data)
{
    auto* d = static_cast<Integrand2*>(data);
    return d->f->Eval(d->x, y);
}

double outerX(double x, void* data)
{
    auto* d = static_cast<Integrand2*>(data);
    d->x = x;
    gsl_function F;
    F.function = &innerY;
    F.params = d;
    double result = 0, abserr = 0;
    int status = gsl_integration_qags(&F, d->ay, d->by, 0.0, d->epsrel, 1000, d->inner, &result, &abserr);
    // A result limited by rounding is accepted. Another failure is remembered for Integral to
    // report, while the outer integration carries on.
    if (status != GSL_SUCCESS && status != GSL_EROUND)
        d->status = status;
    return result;
}

} // namespace

Double_t TF2::Integral(Double_t ax, Double_t bx, Double_t ay, Double_t by, Double_t epsrel)
{
    if (ax == bx || ay == by)
        return 0;
    // GSL's default handler aborts the program on an error. It is off while the integration runs,
    // and the old one is put back before the throw below.
    gsl_error_handler_t* old = gsl_set_error_handler_off();
    gsl_integration_workspace* inner = gsl_integration_workspace_alloc(1000);
    // The outer workspace is in use while the inner integration runs, so the two cannot share one.
    gsl_integration_workspace* outer = gsl_integration_workspace_alloc(1000);
    // With an absolute tolerance of 0, GSL rejects a relative one close to machine precision,
    // hence the floor of 1e-12.
    Integrand2 data{this, 0, ay, by, std::max(epsrel, 1e-12), inner, GSL_SUCCESS};
    gsl_function F;
    F.function = &outerX;
    F.params = &data;
    double result = 0, abserr = 0;
    int status = (inner && outer) ? gsl_integration_qags(&F, ax, bx, 0.0, data.epsrel, 1000, outer, &result, &abserr)
                                  : GSL_ENOMEM;
    if (inner)
        gsl_integration_workspace_free(inner);
    if (outer)
        gsl_integration_workspace_free(outer);
    gsl_set_error_handler(old);
    if ((status != GSL_SUCCESS && status != GSL_EROUND) || data.status != GSL_SUCCESS) {
        std::ostringstream msg;
        msg << "TF2::Integral: integral of '" << GetName() << "' over [" << ax << ", " << bx << "] x [" << ay << ", "
            << by << "] did not converge (" << gsl_strerror(status != GSL_SUCCESS ? status : data.status) << ")";
        throw std::runtime_error(msg.str());
    }
    return result;
}

TF1* TF2::DrawCopy(Option_t* option) const
{
    TF2* newf2 = new TF2(*this);
    newf2->SetBit(kCanDelete);
    newf2->AppendPad(option);
    return newf2;
}

void TF2::SetContour(Int_t nlevels, const Double_t* levels)
{
    if (nlevels <= 0) {
        fContour.clear();
        return;
    }
    fContour.assign(static_cast<size_t>(nlevels), 0.0);
    if (levels) {
        std::copy(levels, levels + nlevels, fContour.begin());
        return;
    }
    // Equidistant levels between the extremes on the drawing grid.
    Double_t zmin = 1e300, zmax = -1e300;
    for (Int_t j = 0; j <= fNpy; ++j)
        for (Int_t i = 0; i <= fNpx; ++i) {
            Double_t z = Eval(fXmin + i * (fXmax - fXmin) / fNpx, fYmin + j * (fYmax - fYmin) / fNpy);
            zmin = std::min(zmin, z);
            zmax = std::max(zmax, z);
        }
    // The value -1111 stands for a limit that was not set; a set one replaces the extreme found on
    // the grid.
    if (fMinimum != -1111)
        zmin = fMinimum;
    if (fMaximum != -1111)
        zmax = fMaximum;
    // Dividing by nlevels keeps the maximum itself out of the levels: 0 to 10 with 5 levels gives
    // 0, 2, 4, 6, 8.
    Double_t dz = (zmax - zmin) / nlevels;
    for (Int_t i = 0; i < nlevels; ++i)
        fContour[static_cast<size_t>(i)] = zmin + dz * i;
}

// The caller's array must have room for the returned count; a null pointer asks for the count
// alone.
Int_t TF2::GetContour(Double_t* levels) const
{
    Int_t n = static_cast<Int_t>(fContour.size());
    if (levels)
        std::copy(fContour.begin(), fContour.end(), levels);
    return n;
}

Double_t TF2::GetContourLevel(Int_t level) const
{
    if (level < 0 || level >= static_cast<Int_t>(fContour.size()))
        return 0;
    return fContour[static_cast<size_t>(level)];
}
