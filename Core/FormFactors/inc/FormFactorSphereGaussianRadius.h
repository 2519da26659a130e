// FormFactorSphereGaussianRadius: full spheres whose radius follows a Gaussian distribution. As one
// Born form factor it is the sphere of the effective radius cbrt((mean^2 + 3 sigma^2) mean),
// damped by exp(-|q|^2 sigma^2 / 2); as a distributed form factor it expands into plain spheres
// with weights. It registers no parameters.
//
// Owns its sphere; copies go through clone() (copy construction and assignment are not available).
#ifndef KORVANE_FORMFACTORSPHEREGAUSSIANRADIUS_H
#define KORVANE_FORMFACTORSPHEREGAUSSIANRADIUS_H

#include "IFormFactorBorn.h"

#include <memory>

class FormFactorFullSphere;

class FormFactorSphereGaussianRadius : public IFormFactorBorn {
public:
    //! A negative or non-finite mean or sigma throws Exceptions::LogicErrorException.
    FormFactorSphereGaussianRadius(double mean, double sigma);
    virtual ~FormFactorSphereGaussianRadius();

    //! A new form factor of the same mean and sigma.
    virtual FormFactorSphereGaussianRadius* clone() const;

    virtual complex_t evaluate_for_q(const cvector_t& q) const;

    //! The height of the sphere of the effective radius.
    virtual double getHeight() const;
    //! |evaluate_for_q(0)| and the radius the base derives from volume and height, formed once:
    //! every evaluation in a detector bin asks for them.
    virtual double getVolume() const { return m_volume; }
    virtual double getRadius() const { return m_radius; }

    virtual int getNumberOfStochasticParameters() const { return 2; }
    virtual bool isDistributedFormFactor() const { return true; }

    //! Appends 'count' spheres (owned by the caller) with radii on an even grid over mean +- 2 sigma
    //! (step 4 sigma / (count - 1), the first radius mean - (count / 2) step) and their weights,
    //! the Gaussian density at each radius, normalised to add up to 1. Only the entries appended
    //! here are normalised; entries already in the lists stay as they are. A radius below 0 gets
    //! the weight 0 (a sphere of radius 0); sigma = 0 gives equal weights. A count of 1 appends
    //! the sphere of the mean radius with weight 1. A count of 0, or weights that add up to 0,
    //! throw Exceptions::LogicErrorException (condition "total_prob").
    virtual void createDistributedFormFactors(std::vector<IFormFactor*>& form_factors,
                                              std::vector<double>& weights, std::size_t count) const;

    double getMeanRadius() const { return m_mean; }
    double getSigma() const { return m_sigma; }
    double getEffectiveRadius() const { return m_mean_r3; }

private:
    FormFactorSphereGaussianRadius(const FormFactorSphereGaussianRadius&) = delete;
    FormFactorSphereGaussianRadius& operator=(const FormFactorSphereGaussianRadius&) = delete;

    double m_mean;                //!< mean radius (nm)
    double m_sigma;               //!< standard deviation of the radius (nm)
    double m_mean_r3;             //!< effective radius (nm)
    std::unique_ptr<FormFactorFullSphere> p_ff_sphere;
    double m_volume;              //!< nm^3
    double m_radius;              //!< nm
};

#endif // KORVANE_FORMFACTORSPHEREGAUSSIANRADIUS_H
