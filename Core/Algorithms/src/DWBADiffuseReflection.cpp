// First-order distorted-wave diffuse scattering of rough interfaces.
#include "DWBADiffuseReflection.h"

#include "Exceptions.h"
#include "MultiLayer.h"

#include <cmath>
#include <sstream>

namespace {
// Not-a-number and infinite components are refused first, because they would spread through the
// coefficients into both results. A zero length is refused on request alone: k_i sets the
// wavelength, while k_f supplies just a direction.
void checkWaveVector(const kvector_t& k, const char* name, bool nonzero)
{
    if (!std::isfinite(k.x) || !std::isfinite(k.y) || !std::isfinite(k.z)
        || (nonzero && k.mag2() == 0.0)) {
        std::ostringstream msg;
        msg << "DWBADiffuseReflection::execute() -> Error! The wave vector " << name << " = " << k
            << " must be finite" << (nonzero ? " and of non-zero length." : ".");
        throw Exceptions::LogicErrorException(msg.str());
    }
}
} // namespace

DWBADiffuseReflection::DWBADiffuseReflection() : m_diffuse_autocorr(0.0), m_diffuse_crosscorr(0.0)
{
}

// One amplitude per interface, with interface j lying between layers j and j + 1. The stack must
// hold at least one layer, since the unsigned size() - 1 would wrap around for an empty one, and
// both coefficient vectors need an entry for every layer.
void DWBADiffuseReflection::computeInterfaceAmplitudes(const OpticalLayerStack& stack,
                                                       const std::vector<FresnelCoeff>& in,
                                                       const std::vector<FresnelCoeff>& out,
                                                       std::vector<complex_t>& amplitudes)
{
    const size_t n_interfaces = stack.size() - 1;
    amplitudes.assign(n_interfaces, complex_t(0.0));
    for (size_t j = 0; j < n_interfaces; ++j) {
        const complex_t contrast = stack.n2(j) - stack.n2(j + 1);
        const double sigma = stack.sigma(j);
        // Without contrast or roughness the interface keeps the zero set by assign(), which
        // combineInterfaces() uses to skip it.
        if (contrast == 0.0 || sigma == 0.0)
            continue;
        // The fields of the layer below, at its top: the interface itself.
        const FresnelCoeff& ci = in[j + 1];
        const FresnelCoeff& cf = out[j + 1];
        const complex_t kzi = ci.kz, kzf = cf.kz;
        // Entry m of qz belongs to entry m of g, so the two orders must change together. The
        // transmitted waves of both fields (T T) go with -kzi - kzf; replacing one T by R flips
        // the sign of that wave's kz.
        const complex_t qz[4] = {-kzi - kzf, kzi - kzf, -kzi + kzf, kzi + kzf};
        const complex_t g[4] = {ci.T * cf.T, ci.R * cf.T, ci.T * cf.R, ci.R * cf.R};
        const double s2 = sigma * sigma;
        complex_t sum(0.0);
        for (int m = 0; m < 4; ++m)
            sum += g[m] * std::exp(-0.5 * qz[m] * qz[m] * s2);
        amplitudes[j] = contrast * sum;
    }
}

// Self terms go to autocorr, pairs of different interfaces to crosscorr, both overwritten rather
// than added to. Zero amplitudes are skipped before the sample is asked for a spectral function.
void DWBADiffuseReflection::combineInterfaces(const MultiLayer& sample, const kvector_t& q_par,
                                              const std::vector<complex_t>& amplitudes,
                                              double prefactor, double& autocorr,
                                              double& crosscorr)
{
    autocorr = 0.0;
    crosscorr = 0.0;
    const size_t n = amplitudes.size();
    for (size_t j = 0; j < n; ++j) {
        if (amplitudes[j] == 0.0)
            continue;
        autocorr += std::norm(amplitudes[j]) * sample.getCrossCorrSpectralFun(q_par, j, j);
        // Starting at j + 1 visits each pair once; the factor 2 on the real part stands for its
        // mirror image. Amplitudes 1 and 2 with a spectral value of 0.5 add 2 * 2 * 0.5 = 2.
        for (size_t k = j + 1; k < n; ++k) {
            if (amplitudes[k] == 0.0)
                continue;
            const double csd = sample.getCrossCorrSpectralFun(q_par, j, k);
            if (csd != 0.0)
                crosscorr += 2.0 * std::real(amplitudes[j] * std::conj(amplitudes[k])) * csd;
        }
    }
    autocorr *= prefactor;
    crosscorr *= prefactor;
}

void DWBADiffuseReflection::execute(const MultiLayer& sample, const kvector_t& k_i,
                                    const kvector_t& k_f)
{
    checkWaveVector(k_i, "k_i", true);
    checkWaveVector(k_f, "k_f", false);
    // This check also comes before the members are assigned, so a refused call leaves the previous
    // results in place.
    if (sample.getNumberOfLayers() < 2) {
        std::ostringstream msg;
        msg << "DWBADiffuseReflection::execute() -> Error! The multilayer has "
            << sample.getNumberOfLayers()
            << " layer(s); diffuse reflection needs at least one interface (two layers).";
        throw Exceptions::LogicErrorException(msg.str());
    }
    m_ki = k_i;
    m_kf = k_f;
    m_q = k_i - k_f;
    m_diffuse_autocorr = m_diffuse_crosscorr = 0.0;

    const OpticalLayerStack stack = OpticalLayerStack::create(sample);
    const double k2 = k_i.mag2();
    stack.computeCoefficients(k2, k_i.z, m_coeff_in);
    // The time-reversed outgoing wave comes in from above at the exit angle, with the same
    // wavelength: its normal component is that of k_f rescaled to |k_i|.
    const double kf2 = k_f.mag2();
    // With |k_i| = 1, |k_f| = 2 and k_f.z = 1 this gives 1 * sqrt(1 / 4) = 0.5. A k_f of zero
    // length would divide by zero and is taken as grazing exit instead.
    const double kfz = kf2 > 0.0 ? k_f.z * std::sqrt(k2 / kf2) : 0.0;
    stack.computeCoefficients(k2, kfz, m_coeff_out);

    std::vector<complex_t> amplitudes;
    computeInterfaceAmplitudes(stack, m_coeff_in, m_coeff_out, amplitudes);
    const double prefactor = k2 * k2 / (16.0 * M_PI * M_PI);
    combineInterfaces(sample, kvector_t(m_q.x, m_q.y, 0.0), amplitudes, prefactor,
                      m_diffuse_autocorr, m_diffuse_crosscorr);
}
