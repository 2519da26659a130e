// InterferenceFunction2DLattice: particles on a two-dimensional lattice a1 = L1 (cos xi, sin xi),
// a2 = L2 (cos(xi + alpha), sin(xi + alpha)) whose positional correlation decays with distance as
// w(r) (w(0) = 1; a Cauchy decay exp(-sqrt((x/l1)^2 + (y/l2)^2)) by default). Its structure
// factor is the lattice sum
//   S(q) = sum_R w(R) exp(i q.R) = (1/A) sum_G W(q - G),
// A the cell area, G the reciprocal lattice vectors, W the Fourier transform of w: peaks at the G
// whose shape is the decay's transform; the mean of S over a Brillouin zone is 1. For the Cauchy
// decay the sum is evaluated to rounding (rows of reciprocal points near q one by one, the others
// through their Fourier series, and the rows' continua in closed form); for another decay the
// points within a few reciprocal spacings of q are summed.
#ifndef KORVANE_INTERFERENCEFUNCTION2DLATTICE_H
#define KORVANE_INTERFERENCEFUNCTION2DLATTICE_H

#include "FTDistributions.h"
#include "IInterferenceFunction.h"

#include <memory>

//! The record of a two-dimensional lattice: two lengths (nm), the angle between the lattice
//! vectors and the orientation of the first (rad), two domain sizes (nm, kept with the record;
//! the peak shape comes from the decay) and two decay lengths (nm) of the default Cauchy decay
//! along the lattice's orientation, used when no distribution is given.
class Lattice2DIFParameters {
public:
    Lattice2DIFParameters()
        : m_length_1(0), m_length_2(0), m_angle(0), m_xi(0), m_domain_size_1(0),
          m_domain_size_2(0), m_corr_length_1(0), m_corr_length_2(0)
    {
    }
    double m_length_1, m_length_2;
    double m_angle;
    double m_xi;
    double m_domain_size_1, m_domain_size_2;
    double m_corr_length_1, m_corr_length_2;
};

class InterferenceFunction2DLattice : public IInterferenceFunction {
public:
    //! Copies the record. Lengths not positive, an angle that makes the cell flat, or values not
    //! finite throw Exceptions::LogicErrorException.
    explicit InterferenceFunction2DLattice(const Lattice2DIFParameters& lattice_params);
    InterferenceFunction2DLattice(const InterferenceFunction2DLattice& other);
    virtual ~InterferenceFunction2DLattice();

    virtual InterferenceFunction2DLattice* clone() const;

    //! Copies the decay's distribution; its angle is measured from the x axis.
    void setProbabilityDistribution(const IFTDistribution2D& pdf);

    virtual double evaluate(const cvector_t& q) const;
    //! One particle per cell: 1 / A.
    virtual double getParticleDensity() const;

    Lattice2DIFParameters getLatticeParameters() const { return m_lattice_params; }
    const IFTDistribution2D* getProbabilityDistribution() const { return mp_pdf.get(); }

    virtual void print(std::ostream& ostr) const;

protected:
    virtual void init_parameters();

private:
    InterferenceFunction2DLattice& operator=(const InterferenceFunction2DLattice&) = delete;
    void checkValues() const;
    bool valuesAreValid() const;

    Lattice2DIFParameters m_lattice_params;
    std::unique_ptr<IFTDistribution2D> mp_pdf; //!< null: Cauchy of the record's decay lengths
};

#endif // KORVANE_INTERFERENCEFUNCTION2DLATTICE_H
