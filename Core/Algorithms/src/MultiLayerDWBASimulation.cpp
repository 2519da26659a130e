// Distorted-wave scattering of the particles and the rough interfaces of a multilayer.
#include "MultiLayerDWBASimulation.h"

#include "DWBADiffuseReflection.h"
#include "Exceptions.h"
#include "FormFactorDecoratorTransformation.h"
#include "IFormFactor.h"
#include "Layer.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "ParticleInfo.h"
#include "PositionParticleInfo.h"

#include <cmath>
#include <memory>
#include <new>
#include <sstream>

namespace {
const complex_t I(0.0, 1.0);

//! A form factor of the particle in a medium of the given index, turned by the transform.
IFormFactor* createEntryFormFactor(const Particle& particle, const Geometry::Transform3D* transform,
                                   const complex_t& n_ambient)
{
    std::unique_ptr<IFormFactor> ff(particle.createFormFactor(n_ambient));
    if (!ff)
        throw Exceptions::NullPointerException(
            "LayerDWBASimulation -> Error! A particle gave no form factor.");
    if (!transform)
        return ff.release();
    // The decorator is allocated before its arguments are handed over, so a failure on the
    // way leaves both parts with their owners here.
    std::unique_ptr<Geometry::Transform3D> turn(new Geometry::Transform3D(*transform));
    return new FormFactorDecoratorTransformation(ff.release(), turn.release());
}

IInterferenceFunctionStrategy* createStrategy(const SimulationParameters& params)
{
    if (params.me_lattice_type == SimulationParameters::LATTICE
        || params.me_if_approx == SimulationParameters::ISGISAXSMOR)
        return new CoherentSumStrategy();
    switch (params.me_if_approx) {
    case SimulationParameters::LMA:
        return new LocalMonodisperseApproximationStrategy();
    case SimulationParameters::SSCA:
        return new SizeSpacingCorrelationApproximationStrategy();
    default:
        return new DecouplingApproximationStrategy();
    }
}

bool isPoint(const Bin1DCVector& bin)
{
    return bin.m_q_lower == bin.m_q_upper;
}

//! q = k_i - k_f at the cell's centre, its in-plane part from the cell when it has it.
cvector_t scatteringVector(const cvector_t& k_i, const DetectorPixel& pixel)
{
    if (!pixel.has_q_par)
        return k_i - pixel.k_f_mid;
    return cvector_t(complex_t(pixel.q_x), complex_t(pixel.q_y), k_i.z - pixel.k_f_mid.z);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// LayerDWBASimulation
// ---------------------------------------------------------------------------------------------

LayerDWBASimulation::LayerDWBASimulation(const MultiLayer& sample, size_t layer_index)
    : mp_sample(&sample), m_layer_index(layer_index), m_k2(0.0), m_alpha_i(0.0), m_density(0.0),
      m_prefactor(0.0)
{
}

LayerDWBASimulation::~LayerDWBASimulation() {}

complex_t LayerDWBASimulation::layerKz(const cvector_t& k) const
{
    const double kx = k.x.real(), ky = k.y.real(), kz = k.z.real();
    const double k2 = kx * kx + ky * ky + kz * kz;
    return OpticalLayerStack::physicalRoot((m_n_layer * m_n_layer - 1.0) * k2 + kz * kz);
}

void LayerDWBASimulation::checkDepthInLayer(double depth) const
{
    // The fields of a layer hold only inside it: a particle whose origin lies outside its layer
    // would be computed with the wrong waves and the wrong contrast. A sample of one layer has no
    // interfaces, and there the depth is only a phase.
    const size_t n_layers = mp_sample->getNumberOfLayers();
    if (n_layers < 2)
        return;
    const bool top = m_layer_index == 0;
    const bool bottom = m_layer_index + 1 == n_layers;
    const double thickness = mp_sample->getLayer(m_layer_index)->getThickness();
    const bool inside = top ? depth <= 0.0 : (depth >= 0.0 && (bottom || depth <= thickness));
    if (inside)
        return;
    std::ostringstream message;
    message << "LayerDWBASimulation::init() -> Error! A particle at depth " << depth
            << " nm lies outside its layer " << m_layer_index << " ("
            << (top ? "the top layer takes depths <= 0"
                    : bottom ? "the bottom layer takes depths >= 0" : "depths from 0 to the thickness ")
            << (top || bottom ? "" : std::to_string(thickness) + " nm") << ").";
    throw Exceptions::LogicErrorException(message.str());
}

void LayerDWBASimulation::initFormFactors(const ParticleDecoration& decoration,
                                          const SimulationParameters& params)
{
    m_infos.clear();
    for (size_t i = 0; i < decoration.getNumberOfParticles(); ++i)
        checkDepthInLayer(decoration.getParticleInfo(i)->getDepth());
    const bool coherent = params.me_lattice_type == SimulationParameters::LATTICE
                          || params.me_if_approx == SimulationParameters::ISGISAXSMOR;
    for (size_t i = 0; i < decoration.getNumberOfParticles(); ++i) {
        const ParticleInfo* entry = decoration.getParticleInfo(i);
        const Particle* particle = entry->getParticle();
        double x = 0.0, y = 0.0;
        if (const PositionParticleInfo* positioned = dynamic_cast<const PositionParticleInfo*>(entry)) {
            x = positioned->getPosition().x;
            y = positioned->getPosition().y;
        }
        // A distribution of shapes scatters as its plain shapes with their weights; in a coherent
        // sum the entry stays one particle and keeps its averaged amplitude.
        const IFormFactor* shape = particle->getSimpleFormFactor();
        if (!coherent && particle->hasDistributedFormFactor() && shape) {
            std::vector<IFormFactor*> shapes;
            std::vector<double> weights;
            shape->createDistributedFormFactors(shapes, weights, distributed_form_factor_count);
            SafePointerVector<IFormFactor> owned;
            for (IFormFactor* s : shapes)
                owned.push_back(s);
            for (size_t k = 0; k < shapes.size(); ++k) {
                Particle plain(particle->getRefractiveIndex(), *owned[k]);
                FormFactorInfo* info = new FormFactorInfo();
                m_infos.push_back(info);
                info->mp_ff.reset(createEntryFormFactor(plain, entry->getTransform3D(), m_n_layer));
                info->m_pos_x = x;
                info->m_pos_y = y;
                info->m_depth = entry->getDepth();
                info->m_abundance = entry->getAbundance() * weights[k];
                info->m_radius = info->mp_ff->getRadius();
            }
            continue;
        }
        FormFactorInfo* info = new FormFactorInfo();
        m_infos.push_back(info);
        info->mp_ff.reset(createEntryFormFactor(*particle, entry->getTransform3D(), m_n_layer));
        info->m_pos_x = x;
        info->m_pos_y = y;
        info->m_depth = entry->getDepth();
        info->m_abundance = entry->getAbundance();
        info->m_radius = info->mp_ff->getRadius();
    }
}

void LayerDWBASimulation::init(const DWBASimulationContext& context)
{
    const Layer* layer = mp_sample->getLayer(m_layer_index);
    const ParticleDecoration* decoration = layer->getDecoration();
    m_stack = OpticalLayerStack::create(*mp_sample);
    m_n_layer = layer->getRefractiveIndex();
    m_k_i = cvector_t(context.k_i.x, context.k_i.y, context.k_i.z);
    m_k2 = context.k_i.mag2();
    m_alpha_i = context.alpha_i;
    m_prefactor = m_k2 * m_k2 / (16.0 * M_PI * M_PI);
    m_density = decoration ? decoration->getTotalParticleSurfaceDensity() : 0.0;

    const double k = std::sqrt(m_k2);
    const bool born = m_stack.size() < 2 || context.sim_params.me_framework == SimulationParameters::BA;
    m_out.assign(context.alpha_f.size(), FresnelCoeff());
    // No reflections (born): the plane waves of the layer itself, with unit amplitude.
    auto plain = [this](double kz_vacuum) {
        FresnelCoeff c{};
        c.kz = m_stack.kz(m_layer_index, m_k2, kz_vacuum * kz_vacuum);
        c.T = 1.0;
        return c;
    };
    if (born) {
        m_in = plain(context.k_i.z);
    } else {
        std::vector<FresnelCoeff> coeff;
        m_stack.computeCoefficients(m_k2, context.k_i.z, coeff);
        m_in = coeff[m_layer_index];
    }
    // every detector row on its own (on the run's threads)
    m_weights.resize(m_out.size());
    m_born_row.resize(m_out.size());
    context.forEach(m_out.size(), [&](size_t a) {
        const double kz_vacuum = k * std::sin(context.alpha_f[a]);
        if (born) {
            m_out[a] = plain(kz_vacuum);
        } else {
            thread_local std::vector<FresnelCoeff> coeff;
            m_stack.computeCoefficients(m_k2, kz_vacuum, coeff);
            m_out[a] = coeff[m_layer_index];
        }
        m_weights[a] = {m_in.T * m_out[a].T, m_in.R * m_out[a].T, m_in.T * m_out[a].R, m_in.R * m_out[a].R};
        const std::array<complex_t, 4>& w = m_weights[a];
        m_born_row[a] = w[1] == 0.0 && w[2] == 0.0 && w[3] == 0.0;
    });

    mp_strategy.reset();
    m_infos.clear();
    if (!decoration)
        return;
    initFormFactors(*decoration, context.sim_params);
    SafePointerVector<IInterferenceFunction> ifs;
    for (size_t i = 0; i < decoration->getNumberOfInterferenceFunctions(); ++i)
        ifs.push_back(decoration->getInterferenceFunction(i)->clone());
    mp_strategy.reset(createStrategy(context.sim_params));
    mp_strategy->init(m_infos, ifs);
    initRowFactors(context);
}

void LayerDWBASimulation::initRowFactors(const DWBASimulationContext& context)
{
    // For a separable form factor at a cell of one point, the amplitude is
    // P(q_par) sum_m w_m V(q_z^m) exp(-i q_z^m d): the sum depends on the row alone.
    const size_t n_rows = m_out.size();
    m_separable.assign(m_infos.size(), 0);
    m_row_factors.assign(m_infos.size() * n_rows, complex_t(0.0));
    bool any_separable = false;
    for (size_t j = 0; j < m_infos.size(); ++j)
        if (m_infos[j]->mp_ff->isSeparable()) {
            m_separable[j] = 1;
            any_separable = true;
        }
    if (!any_separable)
        return;
    context.forEach(n_rows, [&](size_t a) {
        if (m_born_row[a])
            return; // the single channel takes the general path
        for (size_t j = 0; j < m_infos.size(); ++j) {
            if (!m_separable[j])
                continue;
            const IFormFactor& ff = *m_infos[j]->mp_ff;
            const double depth = m_infos[j]->m_depth;
            const complex_t kzi = m_in.kz, kzf = m_out[a].kz;
            complex_t vertical[4];
            ff.evaluateVerticalChannels(-kzi, kzf, vertical);
            const std::array<complex_t, 4>& weight = m_weights[a];
            complex_t sum(0.0);
            for (int m = 0; m < 4; ++m) {
                if (weight[m] == 0.0)
                    continue;
                complex_t term = weight[m] * vertical[m];
                if (depth != 0.0) {
                    const complex_t qz = -IFormFactor::channel_sign_i[m] * kzi - IFormFactor::channel_sign_f[m] * kzf;
                    term *= std::exp(-I * qz * depth);
                }
                sum += term;
            }
            m_row_factors[j * n_rows + a] = sum;
        }
    });
}

complex_t LayerDWBASimulation::evaluateAmplitude(const IFormFactor& form_factor, double depth,
                                                 const DetectorPixel& pixel) const
{
    const FresnelCoeff& out = m_out[pixel.alpha_index];
    const complex_t kzi = m_in.kz;
    complex_t kzf_lo = out.kz, kzf_hi = out.kz;
    const bool point = isPoint(pixel.k_f_bin);
    if (!point) {
        // The bin keeps its extent in kz_f but is centred on the cell's own kz_f, the one its
        // Fresnel coefficients are taken at: the four channels must see the outgoing wave the
        // weights describe. (The mid point of the edges' kz_f is not it: the root is even in the
        // vacuum kz, so the cell on the horizon, alpha_f = 0, would take both edges at
        // |k sin(step / 2)| while T_f = 1, R_f = -1 there make its outgoing field vanish.)
        const complex_t half = 0.5 * (layerKz(pixel.k_f_bin.m_q_upper) - layerKz(pixel.k_f_bin.m_q_lower));
        kzf_lo = out.kz - half;
        kzf_hi = out.kz + half;
    }
    // The form factors depend on k_i - k_f alone: the in-plane parts are shifted so that k_i
    // carries q_par itself (formed without cancellation when the cell has it) and the bin's
    // centre sits at 0.
    const cvector_t& mid = pixel.k_f_mid;
    const complex_t qx = pixel.has_q_par ? complex_t(pixel.q_x) : m_k_i.x - mid.x;
    const complex_t qy = pixel.has_q_par ? complex_t(pixel.q_y) : m_k_i.y - mid.y;
    cvector_t lo(0.0, 0.0, 0.0), hi(0.0, 0.0, 0.0);
    if (!point) {
        lo = cvector_t(pixel.k_f_bin.m_q_lower.x - mid.x, pixel.k_f_bin.m_q_lower.y - mid.y, 0.0);
        hi = cvector_t(pixel.k_f_bin.m_q_upper.x - mid.x, pixel.k_f_bin.m_q_upper.y - mid.y, 0.0);
    }
    // The four channels: (incoming down or reflected up) x (outgoing up or its reflection), in
    // the order of IFormFactor::evaluateChannels: channel 0 has the incoming wave going down
    // (k_i,z = -kzi) and the outgoing one going up.
    const cvector_t k_i(qx, qy, -kzi);
    const Bin1DCVector k_f(cvector_t(lo.x, lo.y, kzf_lo), cvector_t(hi.x, hi.y, kzf_hi));
    const std::array<complex_t, 4>& weight = m_weights[pixel.alpha_index];
    complex_t amplitude[4];
    int n_channels = 4;
    if (m_born_row[pixel.alpha_index]) {
        // no reflections (the Born approximation): the first channel alone
        amplitude[0] = form_factor.evaluate(k_i, k_f, m_alpha_i, pixel.alpha_f);
        n_channels = 1;
    } else {
        form_factor.evaluateChannels(k_i, k_f, m_alpha_i, pixel.alpha_f, amplitude);
    }
    double re = 0.0, im = 0.0; // the sum of weight x amplitude, in real arithmetic
    if (depth == 0.0) {
        for (int m = 0; m < n_channels; ++m) {
            if (weight[m] == 0.0)
                continue;
            const complex_t& term = amplitude[m];
            re += weight[m].real() * term.real() - weight[m].imag() * term.imag();
            im += weight[m].real() * term.imag() + weight[m].imag() * term.real();
        }
        return complex_t(re, im);
    }
    for (int m = 0; m < n_channels; ++m) {
        if (weight[m] == 0.0)
            continue;
        const complex_t qz = -IFormFactor::channel_sign_i[m] * kzi
                             - IFormFactor::channel_sign_f[m] * 0.5 * (kzf_lo + kzf_hi);
        const complex_t term = amplitude[m] * std::exp(-I * qz * depth);
        re += weight[m].real() * term.real() - weight[m].imag() * term.imag();
        im += weight[m].real() * term.imag() + weight[m].imag() * term.real();
    }
    return complex_t(re, im);
}

// GCC would pack the two halves of the in-plane factor, returned in two registers, into one
// vector register through memory: the wide load cannot take the value from the two narrow
// stores still on their way, and stalls on every cell. Scalar code is faster here (and gives
// the same numbers: no operation is reordered).
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-slp-vectorize")))
#endif
double LayerDWBASimulation::evaluate(const DetectorPixel& pixel) const
{
    const size_t n = m_infos.size();
    if (n == 0 || !mp_strategy || m_density == 0.0)
        return 0.0;
    // a few entries on the stack (left uninitialised: each is written before it is read), more
    // in a vector of the thread
    const size_t n_local = 8;
    alignas(complex_t) unsigned char local[n_local * sizeof(complex_t)];
    complex_t* amplitudes = reinterpret_cast<complex_t*>(local);
    if (n > n_local) {
        thread_local std::vector<complex_t> many;
        many.resize(n);
        amplitudes = many.data();
    }
    const size_t row = pixel.alpha_index;
    const bool row_factored = !m_born_row[row] && isPoint(pixel.k_f_bin);
    for (size_t j = 0; j < n; ++j) {
        if (row_factored && m_separable[j]) {
            const complex_t qx = pixel.has_q_par ? complex_t(pixel.q_x) : m_k_i.x - pixel.k_f_mid.x;
            const complex_t qy = pixel.has_q_par ? complex_t(pixel.q_y) : m_k_i.y - pixel.k_f_mid.y;
            const complex_t p = m_infos[j]->mp_ff->evaluateInPlane(qx, qy);
            const complex_t& c = m_row_factors[j * m_out.size() + row];
            new (amplitudes + j) complex_t(p.real() * c.real() - p.imag() * c.imag(),
                                           p.real() * c.imag() + p.imag() * c.real());
            continue;
        }
        new (amplitudes + j) complex_t(evaluateAmplitude(*m_infos[j]->mp_ff, m_infos[j]->m_depth, pixel));
    }
    return m_prefactor * m_density * mp_strategy->evaluate(amplitudes, scatteringVector(m_k_i, pixel));
}

// ---------------------------------------------------------------------------------------------
// RoughnessDWBASimulation
// ---------------------------------------------------------------------------------------------

RoughnessDWBASimulation::RoughnessDWBASimulation(const MultiLayer& sample)
    : mp_sample(&sample), m_prefactor(0.0)
{
}

void RoughnessDWBASimulation::init(const DWBASimulationContext& context)
{
    m_stack = OpticalLayerStack::create(*mp_sample);
    m_k_i = cvector_t(context.k_i.x, context.k_i.y, context.k_i.z);
    const double k2 = context.k_i.mag2();
    const double k = std::sqrt(k2);
    m_prefactor = k2 * k2 / (16.0 * M_PI * M_PI);
    m_stack.computeCoefficients(k2, context.k_i.z, m_in);
    m_out.assign(context.alpha_f.size(), std::vector<FresnelCoeff>());
    context.forEach(m_out.size(), [&](size_t a) {
        m_stack.computeCoefficients(k2, k * std::sin(context.alpha_f[a]), m_out[a]);
    });
}

double RoughnessDWBASimulation::evaluate(const DetectorPixel& pixel) const
{
    thread_local std::vector<complex_t> amplitudes;
    DWBADiffuseReflection::computeInterfaceAmplitudes(m_stack, m_in, m_out[pixel.alpha_index],
                                                      amplitudes);
    const cvector_t q = scatteringVector(m_k_i, pixel);
    double autocorr = 0.0, crosscorr = 0.0;
    DWBADiffuseReflection::combineInterfaces(*mp_sample, kvector_t(q.x.real(), q.y.real(), 0.0),
                                             amplitudes, m_prefactor, autocorr, crosscorr);
    return autocorr + crosscorr;
}

// ---------------------------------------------------------------------------------------------
// MultiLayerDWBASimulation
// ---------------------------------------------------------------------------------------------

MultiLayerDWBASimulation::MultiLayerDWBASimulation(const MultiLayer& sample) : mp_sample(&sample)
{
    if (sample.getNumberOfLayers() == 0)
        throw Exceptions::LogicErrorException(
            "MultiLayerDWBASimulation -> Error! The multilayer has no layers.");
}

void MultiLayerDWBASimulation::init(const DWBASimulationContext& context)
{
    m_parts.clear();
    for (size_t i = 0; i < mp_sample->getNumberOfLayers(); ++i)
        if (mp_sample->getLayer(i)->getDecoration())
            m_parts.push_back(std::make_unique<LayerDWBASimulation>(*mp_sample, i));
    if (mp_sample->getNumberOfLayers() >= 2 && !OpticalLayerStack::create(*mp_sample).isSmooth())
        m_parts.push_back(std::make_unique<RoughnessDWBASimulation>(*mp_sample));
    for (auto& part : m_parts)
        part->init(context);
}

double MultiLayerDWBASimulation::evaluate(const DetectorPixel& pixel) const
{
    // A cell below the sample's horizon sees no scattering: the outgoing wave runs into the
    // sample, and the sample shadows the detector there.
    if (pixel.alpha_f < 0.0)
        return 0.0;
    double result = 0.0;
    for (const auto& part : m_parts)
        result += part->evaluate(pixel);
    return result;
}
