// InterferenceFunction1DParaCrystal: the radial one-dimensional paracrystal (Hosemann) of
// particles whose nearest-neighbour distance has the Gaussian distribution of mean D (peak
// distance) and standard deviation w (width), with the positional correlation damped over the
// length L (exp(-D/L) per neighbour; L = 0: undamped). With q the modulus of the in-plane part of
// the scattering vector,
//   Phi(q) = exp(-q^2 w^2 / 2) exp(-D/L) exp(i q D),   S(q) = Re[(1 + Phi) / (1 - Phi)],
// which tends to 1 far from the peaks near q = 2 pi n / D. kappa is the size-spacing coupling of
// the size-spacing correlation approximation (0: none). Registered parameters: "peak_distance",
// "width", "corr_length", "kappa".
#ifndef KORVANE_INTERFERENCEFUNCTION1DPARACRYSTAL_H
#define KORVANE_INTERFERENCEFUNCTION1DPARACRYSTAL_H

#include "IInterferenceFunction.h"

class InterferenceFunction1DParaCrystal : public IInterferenceFunction {
public:
    //! A peak distance that is not positive, or a width or damping length that is negative, or
    //! any value not finite, throws Exceptions::LogicErrorException naming the value.
    InterferenceFunction1DParaCrystal(double peak_distance, double width, double corr_length = 0.0);
    InterferenceFunction1DParaCrystal(const InterferenceFunction1DParaCrystal& other);
    virtual ~InterferenceFunction1DParaCrystal() {}

    virtual InterferenceFunction1DParaCrystal* clone() const;

    virtual double evaluate(const cvector_t& q) const;
    virtual double getKappa() const { return m_kappa; }

    //! Phi at the in-plane modulus qpar: the Fourier transform of the nearest-neighbour
    //! distribution, damped. The size-spacing correlation approximation builds on it.
    complex_t FTGaussianCorrLength(double qpar) const;

    double getPeakDistance() const { return m_peak_distance; }
    double getWidth() const { return m_width; }
    double getCorrLength() const { return m_corr_length; }

    virtual void print(std::ostream& ostr) const;

    double m_kappa; //!< size-spacing coupling; builders may write it directly

protected:
    virtual void init_parameters();

private:
    InterferenceFunction1DParaCrystal& operator=(const InterferenceFunction1DParaCrystal&) = delete;
    void checkValues() const;
    bool valuesAreValid() const;

    double m_peak_distance;
    double m_width;
    double m_corr_length;
};

#endif // KORVANE_INTERFERENCEFUNCTION1DPARACRYSTAL_H
