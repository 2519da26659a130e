// The assembly approximations: how the amplitudes of a decoration's particles combine.
#include "IInterferenceFunctionStrategy.h"

#include "Exceptions.h"
#include "IFormFactor.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "Numeric.h"
#include "InterferenceFunctionNone.h"

#include <cmath>
#include <sstream>

FormFactorInfo::FormFactorInfo()
    : m_pos_x(0.0), m_pos_y(0.0), m_depth(0.0), m_abundance(0.0), m_radius(0.0)
{
}

// The form factor is cloned, so every entry owns its own and can be destroyed independently.
FormFactorInfo::FormFactorInfo(const FormFactorInfo& other)
    : mp_ff(other.mp_ff ? other.mp_ff->clone() : nullptr), m_pos_x(other.m_pos_x),
      m_pos_y(other.m_pos_y), m_depth(other.m_depth), m_abundance(other.m_abundance),
      m_radius(other.m_radius)
{
}

FormFactorInfo::~FormFactorInfo() = default;

FormFactorInfo* FormFactorInfo::clone() const
{
    return new FormFactorInfo(*this);
}

IInterferenceFunctionStrategy::~IInterferenceFunctionStrategy() {}

// Stores the entries and interference functions and derives from them what evaluate() reuses for
// every q. It must run before evaluate(), and again whenever an abundance changes, since the
// weights are not refreshed otherwise.
void IInterferenceFunctionStrategy::init(const SafePointerVector<FormFactorInfo>& form_factor_infos,
                                         const SafePointerVector<IInterferenceFunction>& ifs)
{
    // A caller may pass the strategy's own members back in; the address tests skip that
    // self-assignment.
    if (&form_factor_infos != &m_ff_infos)
        m_ff_infos = form_factor_infos;
    if (&ifs != &m_ifs)
        m_ifs = ifs;
    m_weights = normalizedWeights();
    // Stays true for an empty list as well, where structureFactor() would be an empty product of
    // 1. A single function of another kind clears it.
    m_no_interference = true;
    for (const IInterferenceFunction* f : m_ifs)
        if (!dynamic_cast<const InterferenceFunctionNone*>(f))
            m_no_interference = false;
}

// Abundances 1 and 3 become weights 0.25 and 0.75. An empty result means that there is nothing to
// scatter.
std::vector<double> IInterferenceFunctionStrategy::normalizedWeights() const
{
    std::vector<double> weights;
    double total = 0.0;
    for (const FormFactorInfo* info : m_ff_infos)
        total += info->m_abundance;
    // Written as a negation so that a total that is not a number is turned away along with zero
    // and negative ones.
    if (!(total > 0.0))
        return weights;
    weights.reserve(m_ff_infos.size());
    for (const FormFactorInfo* info : m_ff_infos)
        weights.push_back(info->m_abundance / total);
    return weights;
}

double IInterferenceFunctionStrategy::structureFactor(const cvector_t& q) const
{
    double result = 1.0;
    for (const IInterferenceFunction* f : m_ifs)
        result *= f->evaluate(q);
    return result;
}

// Mean of |F|^2 plus |mean F|^2 times (S - 1). The amplitudes must come in the order of the
// entries given to init(), one for each. Equal weights with amplitudes 1 and 3 give a mean square
// of 5 and a mean of 2; for S = 2 the result is 5 + 4 * 1 = 9.
double DecouplingApproximationStrategy::evaluate(const complex_t* amplitudes, const cvector_t& q) const
{
    if (m_weights.empty())
        return 0.0;
    double mean_square = 0.0;
    // without interference S - 1 = 0: the mean amplitude is not needed
    if (m_no_interference) {
        for (size_t j = 0; j < m_weights.size(); ++j)
            mean_square += m_weights[j] * std::norm(amplitudes[j]);
        return mean_square;
    }
    complex_t mean(0.0);
    for (size_t j = 0; j < m_weights.size(); ++j) {
        const double w = m_weights[j];
        mean_square += w * std::norm(amplitudes[j]);
        mean += w * amplitudes[j];
    }
    return mean_square + std::norm(mean) * (structureFactor(q) - 1.0);
}

// Each entry scatters on its own, multiplied by a structure factor, and the intensities are added,
// so no phases between entries enter.
double LocalMonodisperseApproximationStrategy::evaluate(const complex_t* amplitudes,
                                                        const cvector_t& q) const
{
    double total = 0.0;
    for (const FormFactorInfo* info : m_ff_infos)
        total += info->m_abundance;
    if (!(total > 0.0))
        return 0.0;
    // With several functions, as many as entries, entry j takes function j. In any other case all
    // entries share the product of the functions. For equal weights, |F|^2 of 1 and 9 and paired
    // factors 2 and 0.5, the sum is 1 + 2.25 = 3.25.
    const bool paired = m_ifs.size() > 1 && m_ifs.size() == m_ff_infos.size();
    const double common = paired ? 1.0 : structureFactor(q);
    double result = 0.0;
    for (size_t j = 0; j < m_ff_infos.size(); ++j) {
        const double w = m_ff_infos[j]->m_abundance / total;
        const double s = paired ? m_ifs[j]->evaluate(q) : common;
        result += w * std::norm(amplitudes[j]) * s;
    }
    return result;
}

// Adds amplitudes rather than intensities, each with the phase of its position, so the entries
// interfere with one another.
double CoherentSumStrategy::evaluate(const complex_t* amplitudes, const cvector_t& q) const
{
    const size_t n = m_ff_infos.size();
    double total = 0.0;
    for (const FormFactorInfo* info : m_ff_infos)
        total += info->m_abundance;
    if (!(total > 0.0) || n == 0)
        return 0.0;
    const double mean_abundance = total / static_cast<double>(n);
    // The in-plane phase of each entry; q is complex inside absorbing layers, only its in-plane
    // part enters and that is real for a real beam and detector.
    const double qx = q.x.real(), qy = q.y.real();
    complex_t sum(0.0);
    double multiplicity = 0.0;
    for (size_t j = 0; j < n; ++j) {
        const FormFactorInfo* info = m_ff_infos[j];
        // Dividing by the mean makes the result independent of the abundances' common scale:
        // entries of 2 and 2 count as 1 and 1.
        const double m = info->m_abundance / mean_abundance;
        const double phase = qx * info->m_pos_x + qy * info->m_pos_y;
        sum += m * amplitudes[j] * complex_t(std::cos(phase), std::sin(phase));
        multiplicity += m;
    }
    // Dividing by the multiplicity gives the intensity per particle. Two equal entries of
    // amplitude 1 in phase give |2|^2 / 2 = 2 before the structure factor.
    return std::norm(sum) * structureFactor(q) / multiplicity;
}

void SizeSpacingCorrelationApproximationStrategy::init(
    const SafePointerVector<FormFactorInfo>& form_factor_infos,
    const SafePointerVector<IInterferenceFunction>& ifs)
{
    // Checked before the base class stores anything, so a refused call keeps the earlier state.
    // evaluate() relies on this test for its unchecked static_cast.
    if (ifs.size() != 1 || !dynamic_cast<const InterferenceFunction1DParaCrystal*>(ifs[0])) {
        std::ostringstream msg;
        msg << "SizeSpacingCorrelationApproximationStrategy::init() -> Error! The size-spacing "
               "correlation approximation needs exactly one InterferenceFunction1DParaCrystal in "
               "the decoration; it has "
            << ifs.size() << " interference function(s)"
            << (ifs.size() == 1 ? " of another kind." : ".");
        throw Exceptions::LogicErrorException(msg.str());
    }
    IInterferenceFunctionStrategy::init(form_factor_infos, ifs);
    m_kappa = m_ifs[0]->getKappa();
    double total = 0.0, sum = 0.0;
    for (const FormFactorInfo* info : m_ff_infos) {
        total += info->m_abundance;
        sum += info->m_abundance * info->m_radius;
    }
    // The mean is weighted by abundance: radii 4 and 8 with abundances 3 and 1 give 20 / 4 = 5. A
    // total of zero gives 0, and evaluate() then returns before using it.
    m_mean_radius = total > 0.0 ? sum / total : 0.0;
}

// Needs a successful init(), as it reads the first interference function without testing for it.
// The result is the mean of |F|^2 plus the interference with neighbours at all distances along the
// chain.
double SizeSpacingCorrelationApproximationStrategy::evaluate(const complex_t* amplitudes,
                                                             const cvector_t& q) const
{
    double total = 0.0;
    for (const FormFactorInfo* info : m_ff_infos)
        total += info->m_abundance;
    if (!(total > 0.0))
        return 0.0;
    const double qx = q.x.real(), qy = q.y.real();
    const double qpar = std::sqrt(qx * qx + qy * qy);
    const InterferenceFunction1DParaCrystal* p_pc =
        static_cast<const InterferenceFunction1DParaCrystal*>(m_ifs[0]);
    const complex_t phi = p_pc->FTGaussianCorrLength(qpar);

    double mean_square = 0.0;
    complex_t mean_conj_phase(0.0); // <F* e^{i q kappa dR}>
    complex_t mean_phase(0.0);      // <F e^{i q kappa dR}>
    complex_t mean_phase2(0.0);     // <e^{2 i q kappa dR}>
    for (size_t j = 0; j < m_ff_infos.size(); ++j) {
        const double w = m_ff_infos[j]->m_abundance / total;
        // The phase depends on the deviation from the mean radius, so it is 1 when all entries
        // have the same size and the size-spacing coupling drops out.
        const double arg = qpar * m_kappa * (m_ff_infos[j]->m_radius - m_mean_radius);
        const complex_t phase(std::cos(arg), std::sin(arg));
        mean_square += w * std::norm(amplitudes[j]);
        // The conjugated and the plain amplitude stand for the two ends of a pair. Both carry the
        // same phase, so one average cannot be had by conjugating the other.
        mean_conj_phase += w * std::conj(amplitudes[j]) * phase;
        mean_phase += w * amplitudes[j] * phase;
        mean_phase2 += w * phase * phase;
    }
    // Neighbours further along each add a factor mean_phase2 * phi, and this is the denominator of
    // that geometric series.
    complex_t den = 1.0 - mean_phase2 * phi;
    // On a peak of an undamped paracrystal (q_par = 0 with one size) the sum has no finite
    // value: it is capped where the paracrystal's own structure factor is, at a denominator of
    // the double precision (2 / epsilon for one size).
    if (std::abs(den) < Numeric::double_epsilon)
        den = Numeric::double_epsilon;
    // Twice the real part covers neighbours on both sides. For one size the result is |F|^2 (1 + 2
    // Re(phi / (1 - phi))), which is 3 |F|^2 at phi = 0.5.
    return mean_square + 2.0 * std::real(mean_conj_phase * mean_phase * phi / den);
}
