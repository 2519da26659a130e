// The chi-squared evaluation allocates nothing beyond what the simulation itself allocates: the
// global allocation functions of this test program count while a flag is set (TestAllocation.h).
#include "FitSuite.h"
#include "MinimizerTest.h"
#include "Core/Tools/TestAllocation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

//! A simulation whose run allocates nothing: level * (1 + i % 7) in cell i.
class LevelSimulation : public Simulation {
public:
    LevelSimulation() : m_level(1.0) { init_parameters(); }
    LevelSimulation(const LevelSimulation& other) : Simulation(other), m_level(other.m_level)
    {
        init_parameters();
    }
    LevelSimulation* clone() const override { return new LevelSimulation(*this); }
    void runSimulation() override
    {
        OutputData<double>& map = *getOutputData();
        for (size_t i = 0; i < map.getAllocatedSize(); ++i)
            map[i] = m_level * (1 + i % 7);
    }
    void init_parameters() override
    {
        m_parameters.clear();
        m_parameters.registerParameter("level", &m_level);
    }
    double m_level;
};

} // namespace

TEST(FitSuiteAllocationTest, EvaluationAllocatesNothingOfItsOwn)
{
    LevelSimulation sim;
    sim.setDetectorParameters(50, 0.0, 1.0, 40, 0.0, 1.0);
    sim.m_level = 3.0;
    sim.runSimulation();
    std::unique_ptr<OutputData<double>> real(sim.getOutputDataClone());
    for (int kind = 0; kind < 2; ++kind) {
        FitSuite suite;
        ChiSquaredModule module;
        if (kind == 1) { // the generic path: a normalizer and a squared function of its own
            module.setOutputDataNormalizer(OutputDataNormalizer(2.0, 0.5));
            module.setIntensityFunction(IntensityFunctionSqrt());
        }
        suite.addSimulationAndRealData(LevelSimulation(), *real, module);
        suite.addFitParameter("*/level", 2.0, 0.1);
        suite.setSimulationNormalize(kind == 1);
        suite.installMinimizer(new MinimizerTest());
        suite.performFit();
        const double pars[1] = {2.5};
        suite.functionToMinimize(pars); // warm
        TestAllocation::allocations = 0;
        TestAllocation::counting = true;
        for (int i = 0; i < 10; ++i)
            suite.functionToMinimize(pars);
        TestAllocation::counting = false;
        EXPECT_EQ(TestAllocation::allocations.load(), 0) << "kind " << kind;
    }
}
