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

    //! The complex amplitude at one scattering vector q.
    virtual complex_t evaluate_for_q(const cvector_t& q) const = 0;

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
