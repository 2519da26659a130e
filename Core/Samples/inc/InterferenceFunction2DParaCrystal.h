// InterferenceFunction2DParaCrystal: the two-dimensional paracrystal, the product of two
// one-dimensional paracrystals along the lattice vectors a1 = L1 (cos xi, sin xi) and
// a2 = L2 (cos(xi + alpha), sin(xi + alpha)) (alpha the lattice angle, xi the orientation):
//   S(q) = S_1(q) S_2(q),   Phi_i(q) = P_i(q) exp(i q.a_i) exp(-L_i / L_damp),
// where P_i is the Fourier transform of the distribution of the neighbour's position around
// a_i, taken in the frame of a_i (its first axis along a_i, turned further by the distribution's
// own angle). A domain size D_i > 0 makes the paracrystal finite, with N_i = D_i / L_i cells:
//   S_i = Re[(1 + Phi)/(1 - Phi) - 2 Phi (1 - Phi^N) / (N (1 - Phi)^2)];
// D_i = 0 means infinite. L_damp = 0 means no damping. Registered parameters: "length_1",
// "length_2", "lattice_angle", "xi", "damping_length", "domain_size_1", "domain_size_2".
//
// Copies are deep (the distributions are cloned).
#ifndef KORVANE_INTERFERENCEFUNCTION2DPARACRYSTAL_H
#define KORVANE_INTERFERENCEFUNCTION2DPARACRYSTAL_H

#include "FTDistributions.h"
#include "IInterferenceFunction.h"

#include <memory>

class InterferenceFunction2DParaCrystal : public IInterferenceFunction {
public:
    //! Lengths not positive, or angles or damping length not finite, or a negative damping
    //! length, throw Exceptions::LogicErrorException. Without distributions set, the positions
    //! do not spread (P_i = 1).
    InterferenceFunction2DParaCrystal(double length_1, double length_2, double alpha_lattice,
                                      double xi = 0.0, double damping_length = 0.0);
    InterferenceFunction2DParaCrystal(const InterferenceFunction2DParaCrystal& other);
    virtual ~InterferenceFunction2DParaCrystal();

    virtual InterferenceFunction2DParaCrystal* clone() const;

    //! A new hexagonal paracrystal (caller owns it): L1 = L2 = peak_distance, lattice angle
    //! 120 degrees, orientation 0, with the damping length and the two domain sizes.
    static InterferenceFunction2DParaCrystal* createHexagonal(double peak_distance,
                                                              double damping_length = 0.0,
                                                              double domain_size_1 = 0.0,
                                                              double domain_size_2 = 0.0);

    //! Copies the two distributions (one object may be passed twice).
    void setProbabilityDistributions(const IFTDistribution2D& pdf_1, const IFTDistribution2D& pdf_2);

    void setDomainSizes(double size_1, double size_2);

    virtual double evaluate(const cvector_t& q) const;
    //! One particle per cell: 1 / |a1 x a2|.
    virtual double getParticleDensity() const;

    double getLength1() const { return m_lattice_lengths[0]; }
    double getLength2() const { return m_lattice_lengths[1]; }
    double getAlphaLattice() const { return m_alpha_lattice; }
    double getXi() const { return m_xi; }
    double getDampingLength() const { return m_damping_length; }
    const IFTDistribution2D* getProbabilityDistribution(size_t i) const;

    virtual void print(std::ostream& ostr) const;

    double m_domain_size_1; //!< nm, 0: infinite; builders may write it directly
    double m_domain_size_2; //!< nm, 0: infinite; builders may write it directly

protected:
    virtual void init_parameters();

private:
    InterferenceFunction2DParaCrystal& operator=(const InterferenceFunction2DParaCrystal&) = delete;
    void checkValues() const;
    bool valuesAreValid() const;
    //! S_i for lattice vector i at the in-plane wave vector (qx, qy).
    double interference1D(size_t i, double qx, double qy) const;

    double m_lattice_lengths[2];
    double m_alpha_lattice;
    double m_xi;
    double m_damping_length;
    std::unique_ptr<IFTDistribution2D> mp_pdfs[2]; //!< may be null
};

#endif // KORVANE_INTERFERENCEFUNCTION2DPARACRYSTAL_H
