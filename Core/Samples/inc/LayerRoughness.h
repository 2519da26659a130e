// LayerRoughness: the roughness of one interface, a self-affine random surface with rms height
// sigma, Hurst parameter H (0 < H <= 1: jagged to smooth) and lateral correlation length L_c.
// Its height-height correlation C(r) = sigma^2 exp(-(|r|/L_c)^(2H)) (Sinha et al. 1988) feeds the
// diffuse scattering and the rough-profile generator; sigma alone damps the specular amplitudes
// (Nevot-Croce). The registered parameters are "sigma", "hurst" and "corrlength".
//
// The three values are public members that sample builders may write directly; the getters,
// setters and evaluation functions check them and throw Exceptions::LogicErrorException naming
// the bad value: sigma must be >= 0, H in (0, 1], L_c > 0, all finite.
#ifndef KORVANE_LAYERROUGHNESS_H
#define KORVANE_LAYERROUGHNESS_H

#include "IRoughness.h"
#include "SampleTypes.h"

class LayerRoughness : public IRoughness {
public:
    //! sigma 0 (a smooth interface), H 0.5, L_c 1 nm.
    LayerRoughness();
    //! Checks the three values (see above).
    LayerRoughness(double sigma, double hurstParameter, double latteralCorrLength);
    LayerRoughness(const LayerRoughness& other);
    LayerRoughness& operator=(const LayerRoughness& other);
    virtual ~LayerRoughness() {}

    virtual LayerRoughness* clone() const;

    //! The height-height correlation C(r) = sigma^2 exp(-(|r|/L_c)^(2H)) at the lateral
    //! separation (k.x, k.y); the z component is ignored. Positive definite for 0 < H <= 1.
    double getCorrFun(const kvector_t& k) const;

    //! The power spectral density at the lateral wave vector (k.x, k.y), the two-dimensional
    //! Fourier transform of the correlation in the form PSD(q) = 4 pi H sigma^2 L_c^2
    //! (1 + q^2 L_c^2)^(-1-H) (Palasantzas 1993), normalised so that its integral over
    //! d^2q / (2 pi)^2 is sigma^2.
    double getSpectralFun(const kvector_t& k) const;

    double getSigma() const;
    double getHurstParameter() const;
    double getLatteralCorrLength() const;
    void setSigma(double sigma);
    void setHurstParameter(double hurstParameter);
    void setLatteralCorrLength(double latteralCorrLength);

    //! Throws Exceptions::LogicErrorException if one of the three values is out of range.
    void checkValues() const;

    //! Writes "LayerRoughness", the address and the three values; no line end.
    virtual void print(std::ostream& ostr) const;

    double m_sigma;              //!< rms height of the interface (nm)
    double m_hurstParameter;     //!< Hurst parameter H, 0 < H <= 1
    double m_latteralCorrLength; //!< lateral correlation length L_c (nm)

protected:
    virtual void init_parameters();
};

#endif // KORVANE_LAYERROUGHNESS_H
