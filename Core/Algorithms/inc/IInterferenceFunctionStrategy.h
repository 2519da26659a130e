// IInterferenceFunctionStrategy: how the scattering amplitudes of the particles of one decoration
// combine, with the decoration's interference functions, into an intensity. The distorted-wave
// simulation of a layer computes the amplitude of every particle entry at a detector point and
// hands them to the strategy; the strategies are the assembly approximations of the GISAXS
// literature (decoupling, local monodisperse, size-spacing correlation) and the coherent sum
// over particles with positions (a lattice basis or a cluster of particles).
//
// FormFactorInfo: one entry of the decoration as the strategy sees it: its form factor in its
// layer (contrast and rotation applied), its in-plane position and depth, its abundance and the
// radius that the size-spacing correlation uses. Copies are deep (the form factor is cloned).
#ifndef KORVANE_IINTERFERENCEFUNCTIONSTRATEGY_H
#define KORVANE_IINTERFERENCEFUNCTIONSTRATEGY_H

#include "IInterferenceFunction.h"
#include "SafePointerVector.h"
#include "SampleTypes.h"

#include <memory>

class IFormFactor;

class FormFactorInfo {
public:
    FormFactorInfo();
    FormFactorInfo(const FormFactorInfo& other);
    virtual ~FormFactorInfo();
    virtual FormFactorInfo* clone() const;

    std::unique_ptr<IFormFactor> mp_ff; //!< may be null in a strategy that only combines amplitudes
    double m_pos_x;      //!< in-plane position (nm), used by the coherent strategies
    double m_pos_y;
    double m_depth;      //!< nm below the top of the layer
    double m_abundance;  //!< relative weight among the entries
    double m_radius;     //!< lateral size (nm) for the size-spacing correlation

private:
    FormFactorInfo& operator=(const FormFactorInfo&) = delete;
};

class IInterferenceFunctionStrategy {
public:
    IInterferenceFunctionStrategy() {}
    //! Deletes the interference functions, then the form-factor entries.
    virtual ~IInterferenceFunctionStrategy();

    //! Replaces the two lists by copies of the given ones (a list given that is the strategy's
    //! own stays as it is).
    virtual void init(const SafePointerVector<FormFactorInfo>& form_factor_infos,
                      const SafePointerVector<IInterferenceFunction>& ifs);

    //! The intensity per particle at the scattering vector q (nm^-1, only its in-plane part
    //! enters the interference functions) for the amplitudes of the entries, one per
    //! form-factor entry and in their order. Must be safe to call from several threads at
    //! once. 0 when the abundances add up to 0.
    virtual double evaluate(const complex_t* amplitudes, const cvector_t& q) const = 0;

    size_t getNumberOfEntries() const { return m_ff_infos.size(); }

protected:
    //! The abundances divided by their total (empty when the total is 0).
    std::vector<double> normalizedWeights() const;
    //! The product of all interference functions at q (1 without any).
    double structureFactor(const cvector_t& q) const;

    SafePointerVector<FormFactorInfo> m_ff_infos;
    SafePointerVector<IInterferenceFunction> m_ifs;
    //! normalizedWeights(), taken when init() is called
    std::vector<double> m_weights;
    //! True when every interference function is InterferenceFunctionNone (S = 1 everywhere)
    bool m_no_interference = true;

private:
    IInterferenceFunctionStrategy(const IInterferenceFunctionStrategy&) = delete;
    IInterferenceFunctionStrategy& operator=(const IInterferenceFunctionStrategy&) = delete;
};

//! Decoupling approximation: the sizes and kinds of the particles do not depend on their
//! positions. I = sum_j w_j |F_j|^2 + |sum_j w_j F_j|^2 (S(q) - 1), w_j the normalized abundances.
class DecouplingApproximationStrategy : public IInterferenceFunctionStrategy {
public:
    virtual double evaluate(const complex_t* amplitudes, const cvector_t& q) const;
};

//! Local monodisperse approximation: each kind of particle forms domains of its own, which
//! scatter incoherently: I = sum_j w_j |F_j|^2 S_j(q). With as many interference functions as
//! entries, S_j is the j-th; otherwise every entry takes the product of all of them.
class LocalMonodisperseApproximationStrategy : public IInterferenceFunctionStrategy {
public:
    virtual double evaluate(const complex_t* amplitudes, const cvector_t& q) const;
};

//! Size-spacing correlation approximation (Lazzari 2002) for a one-dimensional paracrystal
//! whose spacing between neighbours grows with their sizes, D_n = D + kappa (dR_n + dR_{n+1}),
//! dR the deviation of the radius from its mean:
//!   I = <|F|^2> + 2 Re[ <F* e^{i q kappa dR}> <F e^{i q kappa dR}> Phi / (1 - <e^{2 i q kappa dR}> Phi) ],
//! Phi(q) the characteristic function of the spacings, q = |q_par|. For kappa = 0 it is the
//! decoupling approximation. The decoration needs exactly one InterferenceFunction1DParaCrystal.
class SizeSpacingCorrelationApproximationStrategy : public IInterferenceFunctionStrategy {
public:
    virtual void init(const SafePointerVector<FormFactorInfo>& form_factor_infos,
                      const SafePointerVector<IInterferenceFunction>& ifs);
    virtual double evaluate(const complex_t* amplitudes, const cvector_t& q) const;

private:
    double m_mean_radius = 0.0;
    double m_kappa = 0.0;
};

//! The coherent sum over entries with positions, the scattering unit being the whole set: the
//! basis of a lattice cell (the simulation's lattice-type field 1) or a cluster of particles (the
//! morphology mode, approximation field 3):
//!   I = |sum_j m_j F_j e^{i q_par . r_j}|^2 S(q) / sum_j m_j,
//! with multiplicities m_j = abundance_j / (mean abundance), so that it is an intensity per
//! particle and one entry alone gives |F|^2 S(q).
class CoherentSumStrategy : public IInterferenceFunctionStrategy {
public:
    virtual double evaluate(const complex_t* amplitudes, const cvector_t& q) const;
};

#endif // KORVANE_IINTERFERENCEFUNCTIONSTRATEGY_H
