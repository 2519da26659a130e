// IResolutionFunction2D: the response of a detector in its two angles, phi_f and alpha_f: the
// probability that a photon scattered exactly into one direction is recorded at an offset
// (dphi, dalpha) from it. The detector spreads every simulated intensity over its cells with it.
//
// Copies go through clone(); the detector owns its resolution function.
#ifndef KORVANE_IRESOLUTIONFUNCTION2D_H
#define KORVANE_IRESOLUTIONFUNCTION2D_H

#include "IParameterized.h"

#include <vector>

class IResolutionFunction2D : public IParameterized {
public:
    IResolutionFunction2D() {}
    explicit IResolutionFunction2D(const std::string& name) : IParameterized(name) {}
    virtual ~IResolutionFunction2D() {}

    virtual IResolutionFunction2D* clone() const = 0;

    //! The cumulative distribution of the offsets: the probability that the recorded offset is
    //! at most x in phi and at most y in alpha (rad).
    virtual double evaluateCDF(double x, double y) const = 0;

    //! Spreads a map given as values[i_x * n_y + i_y] over the cell centres x (phi) and y
    //! (alpha): every value is distributed over the cells by the probability of landing between
    //! each cell's edges (half-way to the neighbours; the outer cells reach half a step
    //! outwards), so intensity that lands outside the detector is lost. The default evaluates
    //! evaluateCDF for every pair of cells; derived classes may do better.
    virtual void applyTo(std::vector<double>& values, const std::vector<double>& x,
                         const std::vector<double>& y) const;

    //! The n + 1 cell edges of the cells centred on the given values.
    static std::vector<double> cellEdges(const std::vector<double>& centres);

protected:
    IResolutionFunction2D(const IResolutionFunction2D& other) : IParameterized(other) {}
};

#endif // KORVANE_IRESOLUTIONFUNCTION2D_H
