// The distorted-wave simulation of a multilayer: the particles of each decorated layer
// (LayerDWBASimulation) and the diffuse scattering of its rough interfaces
// (RoughnessDWBASimulation), added incoherently (MultiLayerDWBASimulation).
//
// A particle in layer j at depth d below the layer's top scatters the incoming field
// T_i e^{-i kz_i (z - z_j)} + R_i e^{+i kz_i (z - z_j)} into the time-reversed outgoing field
// T_f e^{-i kz_f (z - z_j)} + R_f e^{+i kz_f (z - z_j)} of the layer (both from OpticalLayerStack),
// which gives the amplitude
//   T_i T_f F(q_par, -kz_i - kz_f) + R_i T_f F(q_par, kz_i - kz_f)
//     + T_i R_f F(q_par, -kz_i + kz_f) + R_i R_f F(q_par, kz_i + kz_f),
// each term with the phase exp(-i q_z d) of the particle's position, F(q) the particle's form
// factor with q = k_i - k_f (contrast with the layer's index included). In the Born approximation
// (a one-layer sample, or the framework field 1) only the first term is left, with T = 1. The
// intensity per unit area is the strategy's intensity per particle times the decoration's particle
// surface density times (k^2 / 4 pi)^2. Cells below the sample's horizon (alpha_f < 0) are dark.
// Only |alpha_i| enters the fields: the beam always comes down onto the sample.
//
// The sample is not copied: it must outlive the simulation object.
#ifndef KORVANE_MULTILAYERDWBASIMULATION_H
#define KORVANE_MULTILAYERDWBASIMULATION_H

#include "DWBASimulation.h"
#include "IInterferenceFunctionStrategy.h"
#include "OpticalLayerStack.h"

#include <array>
#include <memory>
#include <vector>

class IFormFactor;
class MultiLayer;
class ParticleDecoration;

class LayerDWBASimulation : public DWBASimulation {
public:
    //! The particles of the decoration of layer 'layer_index' of the sample (an undecorated
    //! layer scatters nothing).
    LayerDWBASimulation(const MultiLayer& sample, size_t layer_index);
    virtual ~LayerDWBASimulation();

    virtual void init(const DWBASimulationContext& context);
    virtual double evaluate(const DetectorPixel& pixel) const;

    //! The distorted-wave amplitude (without the k^2 / 4 pi) of a form factor in this layer at
    //! the depth (nm below the layer's top) for one cell; after init().
    complex_t evaluateAmplitude(const IFormFactor& form_factor, double depth,
                                const DetectorPixel& pixel) const;

    //! The number of form-factor entries (distributed shapes expanded); after init().
    size_t getNumberOfEntries() const { return m_infos.size(); }

    //! How many plain shapes a distributed form factor (e.g. spheres of Gaussian radii) is
    //! expanded into.
    static const size_t distributed_form_factor_count = 11;

private:
    //! The normal component of a vacuum wave vector inside this layer.
    complex_t layerKz(const cvector_t& k) const;
    void initFormFactors(const ParticleDecoration& decoration, const SimulationParameters& params);
    //! Fills m_separable and m_row_factors; after the form factors and the weights.
    void initRowFactors(const DWBASimulationContext& context);
    //! Throws when a particle origin at this depth lies outside the layer (names depth and layer).
    void checkDepthInLayer(double depth) const;

    const MultiLayer* mp_sample;
    size_t m_layer_index;
    OpticalLayerStack m_stack;
    complex_t m_n_layer;
    double m_k2;                     //!< |k_i|^2
    cvector_t m_k_i;                 //!< vacuum incoming wave vector
    double m_alpha_i;
    FresnelCoeff m_in;               //!< this layer's coefficients for the incoming wave
    std::vector<FresnelCoeff> m_out; //!< ... for the outgoing wave at each detector alpha_f
    //! The weights T_i T_f, R_i T_f, T_i R_f, R_i R_f of the four channels at each alpha_f
    std::vector<std::array<complex_t, 4>> m_weights;
    //! True where the three channels with a reflection have weight 0 (the Born approximation)
    std::vector<char> m_born_row;
    //! Per entry: its form factor is separable (IFormFactor::isSeparable)
    std::vector<char> m_separable;
    //! Per entry and row (entry-major): sum_m w_m V(q_z^m) exp(-i q_z^m d) of a separable
    //! form factor at a cell of one point (0 for the others and for rows in the Born approximation)
    std::vector<complex_t> m_row_factors;
    SafePointerVector<FormFactorInfo> m_infos;
    std::unique_ptr<IInterferenceFunctionStrategy> mp_strategy;
    double m_density;                //!< particles per nm^2
    double m_prefactor;              //!< (k^2 / 4 pi)^2
};

class RoughnessDWBASimulation : public DWBASimulation {
public:
    explicit RoughnessDWBASimulation(const MultiLayer& sample);
    virtual ~RoughnessDWBASimulation() {}

    virtual void init(const DWBASimulationContext& context);
    virtual double evaluate(const DetectorPixel& pixel) const;

private:
    const MultiLayer* mp_sample;
    OpticalLayerStack m_stack;
    cvector_t m_k_i;
    std::vector<FresnelCoeff> m_in;               //!< every layer, incoming wave
    std::vector<std::vector<FresnelCoeff>> m_out; //!< every layer, for each detector alpha_f
    double m_prefactor;                           //!< k^4 / (16 pi^2)
};

class MultiLayerDWBASimulation : public DWBASimulation {
public:
    //! A sample without layers throws Exceptions::LogicErrorException.
    explicit MultiLayerDWBASimulation(const MultiLayer& sample);
    virtual ~MultiLayerDWBASimulation() {}

    virtual void init(const DWBASimulationContext& context);
    virtual double evaluate(const DetectorPixel& pixel) const;

private:
    const MultiLayer* mp_sample;
    std::vector<std::unique_ptr<DWBASimulation>> m_parts;
};

#endif // KORVANE_MULTILAYERDWBASIMULATION_H
