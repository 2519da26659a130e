// Limits, fit parameters, linked parameters over a multilayer, and the minimizer interface's
// default bodies.
#include "AttLimits.h"
#include "FitParameterLinked.h"
#include "FitSuite.h"
#include "FitSuiteParameters.h"
#include "MinimizerTest.h"
#include "IMinimizer.h"

#include "Exceptions.h"
#include "Layer.h"
#include "LayerRoughness.h"
#include "MaterialManager.h"
#include "MultiLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

TEST(AttLimitsTest, KindsAndIndependentFixedFlag)
{
    // Removing one limit sets its value back to 0 and leaves the other in place. Whether a limit
    // exists has to be asked through the has methods, since 0 can also be a limit that was set on
    // purpose.
    AttLimits limited = AttLimits::limited(0.9, 1.1);
    EXPECT_TRUE(limited.hasLowerAndUpperLimits());
    EXPECT_FALSE(limited.isFixed());
    limited.removeLowerLimit();
    EXPECT_EQ(limited.getLowerLimit(), 0);
    EXPECT_FALSE(limited.hasLowerAndUpperLimits());
    EXPECT_TRUE(limited.hasUpperLimit());

    AttLimits fixed = AttLimits::fixed();
    EXPECT_FALSE(fixed.hasLowerLimit() || fixed.hasUpperLimit());
    EXPECT_TRUE(fixed.isFixed());
    // Being fixed is a separate flag: neither setting nor removing limits releases the parameter.
    // Code that changes limits can therefore not free a fixed parameter by accident.
    fixed.setLimits(1, 2);
    EXPECT_TRUE(fixed.hasLowerAndUpperLimits());
    EXPECT_TRUE(fixed.isFixed());
    fixed.removeLimits();
    EXPECT_TRUE(fixed.isFixed());

    AttLimits lower = AttLimits::lowerLimited(0.01);
    EXPECT_TRUE(lower.hasLowerLimit());
    EXPECT_FALSE(lower.hasUpperLimit());
    // An upper limit of 0 must count as present. The test would fail if 0 were taken to mean that
    // there is no limit.
    lower.setUpperLimit(0);
    EXPECT_TRUE(lower.hasUpperLimit());
    EXPECT_EQ(lower.getUpperLimit(), 0);
    lower.setLowerLimit(-5);
    EXPECT_EQ(lower.getLowerLimit(), -5);
}

TEST(FitParameterTest, FieldsAreIndependent)
{
    FitParameter par("*height", 4, 0.04, AttLimits::lowerLimited(0.01), 0.5);
    // The constructor takes value, step, limits and error in this order after the name. Changing
    // the step must leave the others as they were.
    par.setStep(1.0);
    EXPECT_EQ(par.getValue(), 4);
    EXPECT_EQ(par.getError(), 0.5);
    EXPECT_EQ(par.getName(), "*height");
    EXPECT_TRUE(par.hasLowerLimit());
    // Deleting through a base pointer is only defined if the destructor of that base is virtual.
    AttLimits* as_limits = new FitParameter(par);
    delete as_limits; // through either base
}

TEST(FitParameterLinkedTest, OneParameterMovesEveryInterfaceRoughness)
{
    // 22 layers: ambience, ten pairs of 5 nm and 10 nm films, substrate; 21 rough interfaces.
    MaterialManager& mm = MaterialManager::instance();
    MultiLayer ml;
    ml.addLayer(Layer(mm.addHomogeneousMaterial("FitTestAir", 1.0, 0.0)));
    const LayerRoughness roughness(1.0, 0.3, 500);
    // One ambience, ten times two films and one substrate make 22 layers. Each layer after the
    // first brings a rough top interface, hence the 21 sigmas expected below.
    for (int i = 0; i < 10; ++i) {
        ml.addLayerWithTopRoughness(Layer(mm.addHomogeneousMaterial("FitTestA", 1 - 5e-6, 0), 5.0),
                                    roughness);
        ml.addLayerWithTopRoughness(Layer(mm.addHomogeneousMaterial("FitTestB", 1 - 10e-6, 0), 10.0),
                                    roughness);
    }
    ml.addLayerWithTopRoughness(Layer(mm.addHomogeneousMaterial("FitTestSub", 1 - 15e-6, 0)),
                                roughness);
    ASSERT_EQ(ml.getNumberOfLayers(), 22u);

    std::unique_ptr<ParameterPool> tree(ml.createParameterTree());
    FitParameterLinked sigma("sigma", 1.0, 0.1);
    EXPECT_EQ(sigma.addMatchedParametersFromPool(tree.get(), "/*/*/*/sigma"), 21u);
    // The same pool is matched a second time. The return value still counts 21 matches, but a
    // parameter that is already linked is not added again, so the number of links stays at 21.
    EXPECT_EQ(sigma.addMatchedParametersFromPool(tree.get(), "/*/*/*/sigma"), 21u);
    EXPECT_EQ(sigma.getNumberOfLinks(), 21u); // linked once each

    sigma.setValue(3.5);
    // The new tree is read from the multilayer itself, so it shows that setValue() wrote through
    // the links into the sample and not only into the first pool.
    std::unique_ptr<ParameterPool> after(ml.createParameterTree());
    size_t n_moved = 0;
    for (const RealParameterWrapper& par : after->getMatchedParameters("*LayerRoughness/sigma")) {
        EXPECT_EQ(par.getValue(), 3.5);
        ++n_moved;
    }
    EXPECT_EQ(n_moved, 21u);

    // Through the fit suite: the pattern links the 21 sigmas of the fit object's own sample.
    Simulation sim;
    sim.setSample(ml);
    sim.setDetectorParameters(3, 0.0, 0.02, 3, 0.0, 0.02);
    sim.setBeamParameters(0.1, -0.005, 0.0);
    // The reference data come from the sample with sigma 3.5, while the suite below starts from
    // 0.25. Only the linking matters here, not whether the fit finds the value.
    sim.runSimulation();
    std::unique_ptr<OutputData<double>> real(sim.getOutputDataClone());
    FitSuite suite;
    suite.addFitParameter("*LayerRoughness/sigma", 0.25, 0.01, AttLimits::limited(0.0, 10.0));
    suite.addSimulationAndRealData(sim, *real);
    suite.installMinimizer(new MinimizerTest());
    suite.performFit();
    // The parameters are read from the simulation held by the suite. The caller's sim and ml are
    // separate objects and would not show what the fit wrote.
    std::unique_ptr<ParameterPool> fitted(
        suite.getFitSuiteKit()->getFitSuiteObject(0)->getSimulation()->createParameterTree());
    const std::vector<RealParameterWrapper> sigmas = fitted->getMatchedParameters("*/sigma");
    EXPECT_EQ(sigmas.size(), 21u);
    for (const RealParameterWrapper& par : sigmas)
        EXPECT_EQ(par.getValue(), 0.25);

    // A value that is not a number is written too; a null handle is refused by name.
    double target = std::numeric_limits<double>::quiet_NaN();
    FitParameterLinked nan_par;
    nan_par.addParameter(RealParameterWrapper(&target));
    // A setter that skips writing when old and new value seem equal has to cope with NaN, for
    // which comparisons with == and < are false.
    nan_par.setValue(2.0);
    EXPECT_EQ(target, 2.0);
    // Adding the empty handle does not throw; using it in setValue() does. The text names
    // getValue(), so the old value is read before anything is written to that handle.
    nan_par.addParameter(RealParameterWrapper());
    try {
        nan_par.setValue(1.0);
        FAIL() << "no exception";
    } catch (const Exceptions::NullPointerException& e) {
        EXPECT_STREQ(e.what(),
                     "RealParameterWrapper::getValue() -> Attempt to access uninitialised pointer.");
    }
    EXPECT_THROW(nan_par.addMatchedParametersFromPool(nullptr, "*"), Exceptions::NullPointerException);
}

TEST(FitSuiteParametersTest, OrderFixingAndLookup)
{
    FitSuiteParameters pars;
    pars.push_back(new FitParameter("*height", 4, 0.04));
    pars.push_back(new FitParameter("*radius", 6, 0.06, AttLimits::fixed()));
    EXPECT_EQ(pars.getNfreeParameters(), 1u);
    // The vector has one entry for every parameter, fixed ones included: the fixed radius takes
    // the value 2. A vector of any other length is refused, as the call with one entry shows.
    pars.setValues(std::vector<double>{1, 2});
    EXPECT_EQ(pars[1]->getValue(), 2);
    EXPECT_EQ(pars.getParameter("*height")->getValue(), 1);
    EXPECT_THROW(pars.getParameter("*width"), Exceptions::LogicErrorException);
    EXPECT_THROW(pars[2], Exceptions::OutOfBoundsException);
    EXPECT_THROW(pars.setValues(std::vector<double>{1}), Exceptions::LogicErrorException);
    pars.fixAll();
    EXPECT_EQ(pars.getNfreeParameters(), 0u);
    // The return value counts the parameters matched by the name. Only the radius is released,
    // although it was fixed both by its limits and by fixAll().
    EXPECT_EQ(pars.setFixed("*radius", false), 1u);
    EXPECT_FALSE(pars[1]->isFixed());
}

namespace {
// Overrides nothing but minimize() and the destructor, so the other operations called in the test
// run the bodies of the interface. The flag belongs to the caller and must outlive the object,
// because the destructor writes to it.
class OnlyMinimize : public IMinimizer {
public:
    explicit OnlyMinimize(bool* destroyed) : m_destroyed(destroyed) {}
    ~OnlyMinimize() override { *m_destroyed = true; }
    void minimize() override {}

private:
    bool* m_destroyed;
};
} // namespace

TEST(IMinimizerTest, EveryDefaultNamesItsOperation)
{
    bool destroyed = false;
    IMinimizer* minimizer = new OnlyMinimize(&destroyed);
    FitSuiteParameters pars;
    // The first entry is both the label and the method name expected in the message. A default
    // body that reports the name of another operation fails its row.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"setParameter", [&] { minimizer->setParameter(0, nullptr); }},
        {"setParameters", [&] { minimizer->setParameters(pars); }},
        {"setChiSquaredFunction", [&] { minimizer->setChiSquaredFunction(IMinimizer::function_chi2_t(), 1); }},
        {"setGradientFunction", [&] { minimizer->setGradientFunction(IMinimizer::function_gradient_t(), 1, 1); }},
        {"getNumberOfVariables", [&] { minimizer->getNumberOfVariables(); }},
        {"getMinValue", [&] { minimizer->getMinValue(); }},
        {"getValueOfVariableAtMinimum", [&] { minimizer->getValueOfVariableAtMinimum(0); }},
        {"getValueOfVariablesAtMinimum", [&] { minimizer->getValueOfVariablesAtMinimum(); }},
        {"getErrorOfVariable", [&] { minimizer->getErrorOfVariable(0); }},
        {"clear", [&] { minimizer->clear(); }},
        {"printResults", [&] { minimizer->printResults(); }},
        {"setOptions", [&] { minimizer->setOptions(""); }},
        {"getNCalls", [&] { minimizer->getNCalls(); }},
    };
    for (const auto& call : calls) {
        try {
            call.second();
            ADD_FAILURE() << call.first << ": no exception";
        } catch (const Exceptions::NotImplementedException& e) {
            EXPECT_EQ(e.what(), std::string("IMinimizer::") + call.first + "() -> Not implemented.");
        }
    }
    // Deletion goes through the interface pointer, so the flag is set only if the destructor of
    // IMinimizer is virtual.
    delete minimizer;
    EXPECT_TRUE(destroyed);
}
