// What the cylinder fits of the tests and benchmarks share: a small IMinimizer over the Migrad of
// RootCompat (the program's own adapter lives in App; this one is just enough to drive the fit
// engine), and the two-parameter cylinder set-up: cylinders of height and radius 5 nm in air,
// a 100 x 100 detector up to 2 degrees, 0.1 nm at 0.2 degrees.
#ifndef KORVANE_UNITTESTS_CYLINDERFITSETUP_H
#define KORVANE_UNITTESTS_CYLINDERFITSETUP_H

#include "FitParameter.h"
#include "FitSuiteParameters.h"
#include "FormFactorCylinder.h"
#include "IMinimizer.h"
#include "InterferenceFunctionNone.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "Simulation.h"

#include "Math/Factory.h"
#include "Math/Functor.h"
#include "Math/Minimizer.h"

#include <cmath>
#include <complex>
#include <memory>
#include <stdexcept>
#include <vector>

namespace CylinderFit {

// Drives ROOT's Minuit2 Migrad through the IMinimizer interface, and builds the sample and
// simulation that such a fit works on. The adapter turns each fit parameter into a Minuit variable
// and the chi-squared function into a ROOT functor; both must be set before minimize(), after
// which the value, error and call-count getters describe the result. cylinderSimulation() takes
// its sample from cylindersInAir() and adds detector and beam, with angles in radians.
class MigradAdapter : public IMinimizer {
public:
    MigradAdapter() : mp_minimizer(ROOT::Math::Factory::CreateMinimizer("Minuit2", "Migrad"))
    {
        // The factory returns null when it cannot supply the minimizer, for instance when ROOT has
        // no Minuit2 plugin. Stopping here spares the other methods a null check.
        if (!mp_minimizer)
            throw std::runtime_error("MigradAdapter: no Minuit2/Migrad in the factory");
    }
    void minimize() override { mp_minimizer->Minimize(); }
    void setParameter(size_t index, const FitParameter* par) override
    {
        const unsigned int i = static_cast<unsigned int>(index);
        bool ok;
        // The order of the cases matters: fixed wins over any limits, and the pair of limits is
        // tried before a single one, so that a parameter with both bounds does not lose one of
        // them. A fixed variable has no step.
        if (par->isFixed())
            ok = mp_minimizer->SetFixedVariable(i, par->getName(), par->getValue());
        else if (par->hasLowerAndUpperLimits())
            ok = mp_minimizer->SetLimitedVariable(i, par->getName(), par->getValue(), par->getStep(),
                                                  par->getLowerLimit(), par->getUpperLimit());
        else if (par->hasLowerLimit())
            ok = mp_minimizer->SetLowerLimitedVariable(i, par->getName(), par->getValue(),
                                                       par->getStep(), par->getLowerLimit());
        else if (par->hasUpperLimit())
            ok = mp_minimizer->SetUpperLimitedVariable(i, par->getName(), par->getValue(),
                                                       par->getStep(), par->getUpperLimit());
        else
            ok = mp_minimizer->SetVariable(i, par->getName(), par->getValue(), par->getStep());
        // ROOT reports a refused variable only through the return value; ignoring it would let the
        // fit run with a variable missing.
        if (!ok)
            throw std::runtime_error("MigradAdapter: variable refused");
    }
    void setParameters(const FitSuiteParameters& pars) override
    {
        // The position in the suite becomes the Minuit index, so values and errors read back later
        // follow the suite's order.
        for (size_t i = 0; i < pars.size(); ++i)
            setParameter(i, pars[i]);
    }
    void setChiSquaredFunction(function_chi2_t fcn, size_t npars) override
    {
        // The functor is held as a member because the minimizer refers to it during minimize(); a
        // local one would be gone by then.
        mp_function.reset(new ROOT::Math::Functor(fcn, static_cast<unsigned int>(npars)));
        mp_minimizer->SetFunction(*mp_function);
    }
    // The gradient is ignored: the functor offers values only, so Migrad estimates the derivatives
    // numerically, at the price of extra function calls.
    void setGradientFunction(function_gradient_t, size_t, size_t) override {}
    size_t getNumberOfVariables() const override { return mp_minimizer->NDim(); }
    double getMinValue() const override { return mp_minimizer->MinValue(); }
    std::vector<double> getValueOfVariablesAtMinimum() const override
    {
        // X() points into the minimizer's own storage, so its NDim() values are copied out for the
        // caller.
        return std::vector<double>(mp_minimizer->X(), mp_minimizer->X() + mp_minimizer->NDim());
    }
    double getErrorOfVariable(size_t index) const override
    {
        // A null Errors() gives 0.0, so zero can mean that no error is available. The index is not
        // range-checked.
        return mp_minimizer->Errors() ? mp_minimizer->Errors()[index] : 0.0;
    }
    void clear() override { mp_minimizer->Clear(); }
    size_t getNCalls() const override { return mp_minimizer->NCalls(); }
    void printResults() const override {}
    ROOT::Math::Minimizer& root() { return *mp_minimizer; }

private:
    std::unique_ptr<ROOT::Math::Minimizer> mp_minimizer;
    std::unique_ptr<ROOT::Math::Functor> mp_function;
};

// The caller owns the returned sample; cylinderSimulation() puts it into a unique_ptr at once.
inline MultiLayer* cylindersInAir(double height = 5.0, double radius = 5.0)
{
    MaterialManager& mm = MaterialManager::instance();
    ParticleDecoration decoration(
        new Particle(std::complex<double>(1.0 - 6e-4, 2e-8), new FormFactorCylinder(height, radius)),
        0.0, 1.0);
    decoration.addInterferenceFunction(new InterferenceFunctionNone());
    MultiLayer* ml = new MultiLayer();
    ml->addLayer(LayerDecorator(Layer(mm.addHomogeneousMaterial("Air", 1.0, 0.0)), decoration));
    return ml;
}

//! The simulation of the fitting tests' first set-up, for a map of n x n cells.
inline std::unique_ptr<Simulation> cylinderSimulation(size_t n = 100)
{
    // Converts degrees to radians: the detector's upper edge of 2 degrees becomes about 0.0349,
    // and the beam's -0.2 degrees about -0.00349.
    const double deg = M_PI / 180.0;
    std::unique_ptr<Simulation> sim(new Simulation());
    std::unique_ptr<MultiLayer> sample(cylindersInAir());
    sim->setSample(*sample);
    sim->setDetectorParameters(n, 0.0, 2.0 * deg, n, 0.0, 2.0 * deg, false);
    sim->setBeamParameters(0.1, -0.2 * deg, 0.0);
    sim->setBeamIntensity(1e10);
    return sim;
}

} // namespace CylinderFit

#endif // KORVANE_UNITTESTS_CYLINDERFITSETUP_H
