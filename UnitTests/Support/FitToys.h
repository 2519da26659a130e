// Small fits for the fitting-support tests: a Gaussian peak over the detector (no scattering
// physics, microseconds per run) and the distorted-wave cylinder map of example 3 on a coarse
// grid, with the minimizer that evaluates the objective at given points only.
#ifndef UNITTESTS_SUPPORT_FITTOYS_H
#define UNITTESTS_SUPPORT_FITTOYS_H

#include "FitSuite.h"
#include "FitSuiteParameters.h"
#include "FormFactorCylinder.h"
#include "IMinimizer.h"
#include "InterferenceFunctionNone.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "NDetector2d.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "Simulation.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

namespace FitToys {

//! amplitude * exp(-((phi - centre)^2 + alpha^2) / 2) + background over the detector cells.
class PeakSimulation : public Simulation {
public:
    PeakSimulation() : m_amplitude(1.0), m_centre(0.0), m_background(0.0)
    {
        setName("PeakSimulation");
        init_parameters();
    }
    PeakSimulation(const PeakSimulation& other)
        : Simulation(other), m_amplitude(other.m_amplitude), m_centre(other.m_centre),
          m_background(other.m_background), mp_runs(other.mp_runs)
    {
        init_parameters();
    }
    PeakSimulation* clone() const override { return new PeakSimulation(*this); }
    void runSimulation() override
    {
        OutputData<double>& map = *getOutputData();
        for (size_t i = 0; i < map.getAllocatedSize(); ++i) {
            const double phi = map.getValueOfAxis(NDetector2d::PHI_AXIS_NAME, i);
            const double alpha = map.getValueOfAxis(NDetector2d::ALPHA_AXIS_NAME, i);
            map[i] = m_amplitude * std::exp(-0.5 * ((phi - m_centre) * (phi - m_centre) + alpha * alpha)) +
                     m_background;
        }
        if (mp_runs)
            ++*mp_runs;
    }
    void init_parameters() override
    {
        m_parameters.clear();
        m_parameters.registerParameter("amplitude", &m_amplitude);
        m_parameters.registerParameter("centre", &m_centre);
        m_parameters.registerParameter("background", &m_background);
    }
    double m_amplitude, m_centre, m_background;
    int* mp_runs = nullptr; //!< counts the runs of every copy, when set
};

inline std::unique_ptr<OutputData<double>> peakData(size_t n_phi, size_t n_alpha, double amplitude, double centre)
{
    PeakSimulation sim;
    sim.setDetectorParameters(n_phi, -3.0, 3.0, n_alpha, -2.0, 2.0);
    sim.m_amplitude = amplitude;
    sim.m_centre = centre;
    sim.runSimulation();
    return std::unique_ptr<OutputData<double>>(sim.getOutputDataClone());
}

//! Evaluates the chi-squared function at the given points, in order, and reports the last one
//! as the minimum. Keeps the values it got back.
class PointsMinimizer : public IMinimizer {
public:
    explicit PointsMinimizer(const std::vector<std::vector<double>>& points) : m_points(points) {}
    void minimize() override
    {
        for (const std::vector<double>& p : m_points)
            m_chi2.push_back(m_fcn(&p[0]));
    }
    void setParameters(const FitSuiteParameters&) override {}
    void setChiSquaredFunction(function_chi2_t fcn, size_t) override { m_fcn = fcn; }
    void setGradientFunction(function_gradient_t, size_t, size_t) override {}
    size_t getNumberOfVariables() const override { return m_points.front().size(); }
    std::vector<double> getValueOfVariablesAtMinimum() const override { return m_points.back(); }
    double getErrorOfVariable(size_t) const override { return 0.0; }
    void clear() override {}
    void printResults() const override { std::cout << "PointsMinimizer results" << std::endl; }

    std::vector<std::vector<double>> m_points;
    std::vector<double> m_chi2;
    function_chi2_t m_fcn;
};

//! Example 3's cylinders (n = 1 - 6e-4 + 2e-8 i) on a substrate (n = 1 - 6e-6 + 2e-8 i) in the
//! distorted-wave approximation, lambda 0.1 nm, alpha_i 0.2 deg, n x n cells from 0 to 2 deg,
//! with the cylinder's height and radius.
inline Simulation* cylinderSimulation(size_t n, double height, double radius)
{
    const double deg = M_PI / 180.0;
    MaterialManager& mm = MaterialManager::instance();
    const IMaterial* air = mm.addHomogeneousMaterial("FitToysAir", std::complex<double>(1.0, 0.0));
    const IMaterial* substrate = mm.addHomogeneousMaterial("FitToysSubstrate", std::complex<double>(1.0 - 6e-6, 2e-8));
    ParticleDecoration decoration(
        new Particle(std::complex<double>(1.0 - 6e-4, 2e-8), new FormFactorCylinder(height, radius)));
    decoration.addInterferenceFunction(new InterferenceFunctionNone());
    MultiLayer sample;
    sample.addLayer(LayerDecorator(Layer(air), decoration));
    sample.addLayer(Layer(substrate));
    Simulation* simulation = new Simulation();
    simulation->setDetectorParameters(n, 0.0, 2.0 * deg, n, 0.0, 2.0 * deg, true);
    simulation->setBeamParameters(0.1, -0.2 * deg, 0.0);
    simulation->setSample(sample);
    return simulation;
}

} // namespace FitToys

#endif // UNITTESTS_SUPPORT_FITTOYS_H
