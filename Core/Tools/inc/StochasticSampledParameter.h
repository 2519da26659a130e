// StochasticSampledParameter: a distribution sampled at n equidistant values from xmin to xmax
// (both included), with normalised weights proportional to the density at each value. Size
// distributions of particles are planted from these samples (ParticleBuilder).
//
// Copies are deep (the distribution is cloned).
#ifndef KORVANE_STOCHASTICSAMPLEDPARAMETER_H
#define KORVANE_STOCHASTICSAMPLEDPARAMETER_H

#include "IStochasticParameter.h"

#include <cstddef>
#include <memory>
#include <vector>

class StochasticSampledParameter : public StochasticParameter<double> {
public:
    //! n samples over average +- nfwhm standard deviations, the standard deviation being
    //! FWHM / (2 sqrt(2 ln 2)) (exact for a Gaussian).
    StochasticSampledParameter(const StochasticParameter<double>& par, size_t nbins, double nfwhm = 3);
    //! n samples from xmin to xmax.
    StochasticSampledParameter(const StochasticParameter<double>& par, size_t nbins, double xmin,
                               double xmax);
    StochasticSampledParameter(const StochasticSampledParameter& other);
    StochasticSampledParameter& operator=(const StochasticSampledParameter& other);
    virtual ~StochasticSampledParameter();

    virtual StochasticSampledParameter* clone() const;

    virtual void setToRandom();
    virtual double probabilityDensity(double value) const;
    virtual double getFWHM() const;

    size_t getNbins() const { return m_nbins; }
    double getXmin() const { return m_xmin; }
    double getXmax() const { return m_xmax; }
    //! The value of sample i; out of range throws OutOfBoundsException.
    double getBinValue(size_t i) const;
    //! The weight of sample i, the weights adding up to 1; out of range throws.
    double getNormalizedProbability(size_t i) const;

private:
    void init(size_t nbins, double xmin, double xmax);
    void check_index(size_t i) const;

    std::unique_ptr<StochasticParameter<double>> mp_stochastic_parameter; //!< a clone
    size_t m_nbins;
    double m_xmin;
    double m_xmax;
    std::vector<double> m_values;
    std::vector<double> m_weights; //!< normalised
};

#endif // KORVANE_STOCHASTICSAMPLEDPARAMETER_H
