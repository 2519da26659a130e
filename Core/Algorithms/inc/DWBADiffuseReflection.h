// DWBADiffuseReflection: the diffuse (off-specular) scattering of the rough interfaces of a
// multilayer for one incoming and one outgoing wave vector, in the first-order distorted-wave Born
// approximation of Sinha et al. (1988) extended to multilayers (Holy et al. 1993, 1994): every
// interface scatters with its index contrast and the four distorted-wave channels of the fields in
// the layer below it; the roughness spectra of the interfaces (their own, and the cross-spectra
// of correlated interfaces) weight the products of these amplitudes.
//
// Result: the differential cross-section per unit area of the sample, dSigma/dOmega (sr^-1),
// split into the autocorrelation part (each interface with itself) and the cross-correlation
// part (pairs of different interfaces); their sum is the diffuse intensity.
#ifndef KORVANE_DWBADIFFUSEREFLECTION_H
#define KORVANE_DWBADIFFUSEREFLECTION_H

#include "ISimulation.h"
#include "OpticalFresnel.h"
#include "SampleTypes.h"

#include <vector>

class MultiLayer;

class DWBADiffuseReflection : public ISimulation {
public:
    DWBADiffuseReflection();
    virtual ~DWBADiffuseReflection() {}

    //! Computes both parts for the vacuum wave vectors k_i (incoming; its z component is
    //! normally negative) and k_f (outgoing, normally positive); only |k_i|, the moduli of the
    //! normal components and the in-plane difference k_i - k_f enter. The sample must have at
    //! least two layers, the wave vectors must be finite and k_i of non-zero length (else
    //! Exceptions::LogicErrorException). The multilayer is not kept.
    void execute(const MultiLayer& sample, const kvector_t& k_i, const kvector_t& k_f);

    //! The parts left by the last execute() (0 before the first).
    double getDiffuseAutocorr() const { return m_diffuse_autocorr; }
    double getDiffuseCrosscorr() const { return m_diffuse_crosscorr; }
    //! Their sum.
    double getDiffuse() const { return m_diffuse_autocorr + m_diffuse_crosscorr; }

    //! The scattering amplitude of every interface (interface j between layers j and j + 1):
    //! (n_j^2 - n_{j+1}^2) times the sum over the four channels T_i T_f, R_i T_f, T_i R_f,
    //! R_i R_f of layer j + 1, each damped by exp(-(q_z sigma_j)^2 / 2) with its own complex q_z.
    //! 'in' and 'out' are the coefficients of all layers for the incoming wave and for the
    //! time-reversed outgoing wave.
    static void computeInterfaceAmplitudes(const OpticalLayerStack& stack,
                                           const std::vector<FresnelCoeff>& in,
                                           const std::vector<FresnelCoeff>& out,
                                           std::vector<complex_t>& amplitudes);

    //! The two parts from the interface amplitudes and the roughness spectra of the sample at
    //! the lateral scattering vector q_par; 'prefactor' multiplies both (k^4 / (16 pi^2)).
    static void combineInterfaces(const MultiLayer& sample, const kvector_t& q_par,
                                  const std::vector<complex_t>& amplitudes, double prefactor,
                                  double& autocorr, double& crosscorr);

private:
    std::vector<FresnelCoeff> m_coeff_in;  //!< coefficients of the incoming wave, every layer
    std::vector<FresnelCoeff> m_coeff_out; //!< coefficients of the outgoing wave, every layer
    double m_diffuse_autocorr;             //!< sr^-1
    double m_diffuse_crosscorr;            //!< sr^-1
    kvector_t m_ki;                        //!< the incoming wave vector of the last execute()
    kvector_t m_kf;                        //!< the outgoing wave vector of the last execute()
    kvector_t m_q;                         //!< k_i - k_f of the last execute()
};

#endif // KORVANE_DWBADIFFUSEREFLECTION_H
