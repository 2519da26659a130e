// Two-dimensional distributions, given by their Fourier transforms, that describe the disorder of
// paracrystals (the spread of a neighbour's position around its lattice site) and the peak shape
// of lattices (the decay of positional correlation with distance).
#ifndef KORVANE_FTDISTRIBUTIONS_H
#define KORVANE_FTDISTRIBUTIONS_H

#include "IParameterized.h"

#include <cmath>

class IFTDistribution2D : public IParameterized {
public:
    IFTDistribution2D() {}
    virtual ~IFTDistribution2D() {}

    virtual IFTDistribution2D* clone() const = 0;

    //! The Fourier transform at (qx, qy), normalised to 1 at q = 0, in the frame of the
    //! distribution (before its own angle is applied by the caller through getGamma()).
    virtual double evaluate(double qx, double qy) const = 0;

    //! The logarithm of evaluate(qx, qy); distributions override it with a form that keeps its
    //! digits next to q = 0, where the transform is 1 - O(q^2) and its rounding would decide the
    //! logarithm.
    virtual double evaluateLog(double qx, double qy) const { return std::log(evaluate(qx, qy)); }

    //! The integral of the real-space function whose transform evaluate() is, over the plane
    //! (nm^2), for a function that is 1 at the origin; it turns evaluate() into the peak shape
    //! of a lattice.
    virtual double getIntegral() const = 0;

    //! The angle (rad) by which the distribution's frame is turned.
    virtual double getGamma() const { return 0.0; }

protected:
    IFTDistribution2D(const IFTDistribution2D& other) : IParameterized(other) {}
    IFTDistribution2D& operator=(const IFTDistribution2D& other)
    {
        IParameterized::operator=(other);
        return *this;
    }
};

//! The two-dimensional Cauchy distribution: its Fourier transform is
//! (1 + qx^2 w_x^2 + qy^2 w_y^2)^(-3/2), the transform of exp(-sqrt((x/w_x)^2 + (y/w_y)^2)),
//! with the lengths w_x, w_y along the axes of its frame turned by m_gamma. The registered
//! parameters are "coherence_length_x" and "coherence_length_y".
class FTDistribution2DCauchy : public IFTDistribution2D {
public:
    //! Lengths that are negative or not finite throw Exceptions::LogicErrorException.
    FTDistribution2DCauchy(double coherence_length_x, double coherence_length_y);
    FTDistribution2DCauchy(const FTDistribution2DCauchy& other);
    FTDistribution2DCauchy& operator=(const FTDistribution2DCauchy& other);
    virtual ~FTDistribution2DCauchy() {}

    virtual FTDistribution2DCauchy* clone() const;
    virtual double evaluate(double qx, double qy) const;
    //! -1.5 log1p(qx^2 w_x^2 + qy^2 w_y^2).
    virtual double evaluateLog(double qx, double qy) const;
    virtual double getIntegral() const;
    virtual double getGamma() const { return m_gamma; }

    double getCoherenceLengthX() const { return m_coherence_length_x; }
    double getCoherenceLengthY() const { return m_coherence_length_y; }

protected:
    virtual void init_parameters();

    double m_coherence_length_x;
    double m_coherence_length_y;

public:
    double m_gamma; //!< rad; callers set it directly when the lattice is turned
};

#endif // KORVANE_FTDISTRIBUTIONS_H
