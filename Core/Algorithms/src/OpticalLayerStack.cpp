// Parratt's recursion over a layer stack, with Nevot-Croce damping at rough interfaces.
#include "OpticalLayerStack.h"

#include "Exceptions.h"

#include <cmath>
#include <sstream>

namespace {
typedef std::complex<double> complex_t;

//! 1 / z as conj(z) / |z|^2: a multiplication in place of the library's general complex
//! division, which guards against infinities and overflow at several times the cost. The moduli
//! met here (sums of normal wave-vector components, 1 + r X) lie far inside the range where
//! |z|^2 neither overflows nor underflows; outside it the general division is used.
inline complex_t reciprocal(const complex_t& z)
{
    const double n2 = z.real() * z.real() + z.imag() * z.imag();
    if (!(n2 > 1e-300 && n2 < 1e300))
        return 1.0 / z;
    const double inverse = 1.0 / n2;
    return complex_t(z.real() * inverse, -z.imag() * inverse);
}

//! exp(i z) = exp(-Im z) (cos Re z + i sin Re z), with one call of sincos; in a layer without
//! absorption kz is real or imaginary, and one of the two factors is 1.
inline complex_t expI(const complex_t& z)
{
    if (z.real() == 0.0)
        return complex_t(std::exp(-z.imag()), 0.0);
    double s, c;
    sincos(z.real(), &s, &c);
    if (z.imag() == 0.0)
        return complex_t(c, s);
    const double modulus = std::exp(-z.imag());
    return complex_t(modulus * c, modulus * s);
}

//! exp(z) for the Nevot-Croce factors (real when both k_z are real or both imaginary).
inline complex_t expC(const complex_t& z)
{
    const double modulus = std::exp(z.real());
    if (z.imag() == 0.0)
        return complex_t(modulus, 0.0);
    double s, c;
    sincos(z.imag(), &s, &c);
    return complex_t(modulus * c, modulus * s);
}
} // namespace

void OpticalLayerStack::addLayer(std::complex<double> refractive_index, double thickness,
                                 double top_sigma)
{
    if (!std::isfinite(refractive_index.real()) || !std::isfinite(refractive_index.imag())) {
        std::ostringstream msg;
        msg << "OpticalLayerStack::addLayer() -> Error! Refractive index " << refractive_index
            << " of layer " << m_n2.size() << " is not finite.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    if (!(thickness >= 0.0) || !std::isfinite(thickness)) {
        std::ostringstream msg;
        msg << "OpticalLayerStack::addLayer() -> Error! Thickness " << thickness << " of layer "
            << m_n2.size() << " is not a finite value >= 0.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    if (!(top_sigma >= 0.0) || !std::isfinite(top_sigma)) {
        std::ostringstream msg;
        msg << "OpticalLayerStack::addLayer() -> Error! Roughness sigma " << top_sigma
            << " above layer " << m_n2.size() << " is not a finite value >= 0.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    // The reference of a new layer is its top interface, i.e. the bottom of the layer above.
    double z_ref = 0.0;
    if (m_n2.size() >= 2)
        z_ref = m_z_ref.back() - m_thickness.back();
    if (!m_n2.empty())
        m_sigma.push_back(top_sigma);
    m_n2.push_back(refractive_index * refractive_index);
    m_thickness.push_back(thickness);
    m_z_ref.push_back(z_ref);
}

bool OpticalLayerStack::isSmooth() const
{
    for (double s : m_sigma)
        if (s > 0.0)
            return false;
    return true;
}

std::complex<double> OpticalLayerStack::physicalRoot(std::complex<double> value)
{
    // A real argument (a layer without absorption) has a real or an imaginary root.
    if (value.imag() == 0.0)
        return value.real() >= 0.0 ? complex_t(std::sqrt(value.real()), 0.0)
                                   : complex_t(0.0, std::sqrt(-value.real()));
    complex_t root = std::sqrt(value);
    if (root.imag() < 0.0 || (root.imag() == 0.0 && root.real() < 0.0))
        root = -root;
    return root;
}

void OpticalLayerStack::computeCoefficients(double k2, double kz,
                                            std::vector<FresnelCoeff>& coeff) const
{
    const size_t N = m_n2.size();
    if (N < 2) {
        std::ostringstream msg;
        msg << "OpticalLayerStack::computeCoefficients() -> Error! A stack of " << N
            << " layer(s) has no interface; at least two layers are needed.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    coeff.resize(N);
    const double kz2 = kz * kz;
    for (size_t i = 0; i < N; ++i)
        coeff[i].kz = physicalRoot((m_n2[i] - 1.0) * k2 + kz2);

    // Interface amplitudes. Two neighbours whose k_z both vanish (equal indices at grazing
    // incidence) form no interface at all: r = 0, t = 1 rather than 0/0.
    for (size_t j = 0; j + 1 < N; ++j) {
        const complex_t a = coeff[j].kz;
        const complex_t b = coeff[j + 1].kz;
        const complex_t sum = a + b;
        complex_t r0(0.0), t0(1.0), tb0(1.0);
        if (sum != 0.0) {
            const complex_t inverse = reciprocal(sum);
            r0 = (a - b) * inverse;
            t0 = 2.0 * a * inverse;
            tb0 = 2.0 * b * inverse;
        }
        // Nevot-Croce: a Gaussian height distribution of rms sigma damps the reflection of
        // the interface by exp(-2 a b sigma^2). The transmission is left as it is: the full
        // roughness matrix would also raise it by exp((a - b)^2 sigma^2 / 2), which creates
        // flux (|T| of several hundred for sigma = 12 nm in a 21-interface stack) instead of
        // losing it to diffuse scattering.
        complex_t damp_r(1.0);
        const double s2 = m_sigma[j] * m_sigma[j];
        if (s2 > 0.0)
            damp_r = expC(-2.0 * a * b * s2);
        coeff[j].r = r0 * damp_r;
        coeff[j].rb = -r0 * damp_r;
        coeff[j].t = t0;
        coeff[j].tb = tb0;
    }
    FresnelCoeff& bottom = coeff[N - 1];
    bottom.r = bottom.rb = 0.0;
    bottom.t = bottom.tb = 1.0;

    // Upwards: the ratio of up- to down-going amplitude. Nothing comes up from below the
    // substrate; at the bottom of layer j the ratio follows from the interface, and carrying it
    // up to the layer's top multiplies it by exp(2 i kz d), whose modulus is at most 1. The
    // phase exp(i kz d) of each layer and 1 / (1 + r X) of each interface serve the downward
    // pass as well: its T is kept in the layer's T until then.
    bottom.X = 0.0;
    for (size_t j = N - 1; j-- > 0;) {
        const complex_t x_below = coeff[j + 1].X;
        const complex_t den = 1.0 + coeff[j].r * x_below;
        complex_t inverse_den(0.0);
        complex_t x_bottom = coeff[j].r;
        if (den != 0.0) {
            inverse_den = reciprocal(den);
            x_bottom = (coeff[j].r + x_below) * inverse_den;
        }
        const double d = thickness(j);
        complex_t phase(1.0);
        if (d > 0.0)
            phase = expI(coeff[j].kz * d);
        coeff[j].X = x_bottom * phase * phase;
        // Until the downward pass: R holds the phase, T the inverse denominator.
        coeff[j].R = phase;
        coeff[j].T = inverse_den;
    }

    // Downwards: unit amplitude comes in from above; each interface passes on t / (1 + r X).
    complex_t down = 1.0;
    for (size_t j = 0; j + 1 < N; ++j) {
        const complex_t phase = coeff[j].R;
        const complex_t inverse_den = coeff[j].T;
        coeff[j].T = down;
        coeff[j].R = coeff[j].X * down;
        down = down * phase * coeff[j].t * inverse_den;
    }
    bottom.T = down;
    bottom.R = bottom.X * down;
}

FresnelCoeff OpticalLayerStack::computeLayerCoefficients(size_t i, double k2, double kz) const
{
    std::vector<FresnelCoeff> coeff;
    computeCoefficients(k2, kz, coeff);
    if (i >= coeff.size())
        throw Exceptions::OutOfBoundsException(
            "OpticalLayerStack::computeLayerCoefficients() -> Error! Layer index is out of bounds.");
    return coeff[i];
}
