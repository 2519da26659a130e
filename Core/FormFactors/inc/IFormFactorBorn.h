// IFormFactorBorn: the base of the shapes computed in the plain Born approximation. A shape supplies
// its amplitude at one scattering vector (evaluate_for_q); the base turns it into the amplitude of a
// detector bin: the amplitude at the bin's mid point, or, for a bin that is coarse against the
// particle, the large-bin approximation volume x bigZPart x bigRadialPart.
#ifndef KORVANE_IFORMFACTORBORN_H
#define KORVANE_IFORMFACTORBORN_H

#include "IFormFactor.h"

class IFormFactorBorn : public IFormFactor {
public:
    IFormFactorBorn() {}
    virtual ~IFormFactorBorn() {}

    virtual IFormFactorBorn* clone() const = 0;

    //! Forms the bin of scattering vectors k_i - (each bound of k_f_bin) and returns the
    //! large-bin amplitude if useLargeBinApproximation() says so, else evaluate_for_q at the
    //! bin's mid point. The angles are not used.
    virtual complex_t evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                               double alpha_f) const;

    //! The four distorted-wave channels of one cell (see IFormFactor): their bins share their
    //! extent, so either all four take the large-bin approximation (then the four single
    //! evaluations) or none, and then evaluate_for_channels at the mid point.
    virtual void evaluateChannels(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                                  double alpha_f, complex_t result[4]) const;

    //! The complex amplitude at one scattering vector q.
    virtual complex_t evaluate_for_q(const cvector_t& q) const = 0;

    //! The amplitudes at (q_x, q_y, q_z^m) for the four q_z^m = s_i[m] a - s_f[m] b of the
    //! distorted-wave channels (s_i = (1, -1, 1, -1), s_f = (1, 1, -1, -1)). The default makes
    //! four calls of evaluate_for_q; the common shapes compute their in-plane part once.
    virtual void evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                       const complex_t& b, complex_t result[4]) const;

    //! |evaluate_for_q(0)|.
    virtual double getVolume() const;

    //! True if the bin of scattering vectors has extent both along q_z and in the q_x-q_y plane,
    //! and either the in-plane extent exceeds pi / (2 radius) or the vertical extent exceeds
    //! pi / (2 height): the amplitude then oscillates within the bin.
    bool useLargeBinApproximation(const Bin1DCVector& q_bin) const;

    //! The z factor of the large-bin amplitude: the root mean square of sinc(q_z H / 2) over the
    //! bin's q_z range (real parts; H the height), with the phase exp(i q_z H / 2) of the mid
    //! point, as for a body with flat top and bottom.
    complex_t bigZPart(const Bin1DCVector& q_bin) const;

    //! The radial factor of the large-bin amplitude: the root mean square of the disc factor
    //! 2 J1(q_r R)/(q_r R) over the range of q_r that the bin spans (real parts; R the radius),
    //! as for a body with a round cross-section.
    double bigRadialPart(const Bin1DCVector& q_bin) const;

protected:
    IFormFactorBorn(const IFormFactorBorn& other) : IFormFactor(other) {}
};

#endif // KORVANE_IFORMFACTORBORN_H
