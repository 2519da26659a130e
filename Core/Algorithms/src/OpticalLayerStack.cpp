// Parratt's recursion over a layer stack, with Nevot-Croce damping at rough interfaces.
#include "OpticalLayerStack.h"

#include "Exceptions.h"

#include <cmath>
#include <sstream>

namespace {
typedef std::complex<double> complex_t;
const complex_t I(0.0, 1.0);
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
            r0 = (a - b) / sum;
            t0 = 2.0 * a / sum;
            tb0 = 2.0 * b / sum;
        }
        // Nevot-Croce: a Gaussian height distribution of rms sigma damps the reflection of
        // the interface by exp(-2 a b sigma^2). The transmission is left as it is: the full
        // roughness matrix would also raise it by exp((a - b)^2 sigma^2 / 2), which creates
        // flux (|T| of several hundred for sigma = 12 nm in a 21-interface stack) instead of
        // losing it to diffuse scattering.
        complex_t damp_r(1.0);
        const double s2 = m_sigma[j] * m_sigma[j];
        if (s2 > 0.0)
            damp_r = std::exp(-2.0 * a * b * s2);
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
    // up to the layer's top multiplies it by exp(2 i kz d), whose modulus is at most 1.
    bottom.X = 0.0;
    for (size_t j = N - 1; j-- > 0;) {
        const complex_t x_below = coeff[j + 1].X;
        const complex_t den = 1.0 + coeff[j].r * x_below;
        complex_t x_bottom = (den != 0.0) ? (coeff[j].r + x_below) / den : coeff[j].r;
        const double d = thickness(j);
        coeff[j].X = (d > 0.0) ? x_bottom * std::exp(2.0 * I * coeff[j].kz * d) : x_bottom;
    }

    // Downwards: unit amplitude comes in from above; each interface passes on t / (1 + r X).
    coeff[0].T = 1.0;
    coeff[0].R = coeff[0].X;
    for (size_t j = 0; j + 1 < N; ++j) {
        const double d = thickness(j);
        const complex_t down_at_bottom =
            (d > 0.0) ? coeff[j].T * std::exp(I * coeff[j].kz * d) : coeff[j].T;
        const complex_t den = 1.0 + coeff[j].r * coeff[j + 1].X;
        coeff[j + 1].T = (den != 0.0) ? down_at_bottom * coeff[j].t / den : complex_t(0.0);
        coeff[j + 1].R = coeff[j + 1].X * coeff[j + 1].T;
    }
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
