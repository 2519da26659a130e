// The Simulation: set-up, errors, parameter tree, builders, copies, threads, normalization.
#include "Simulation.h"

#include "DWBASimulation.h"

#include "Exceptions.h"
#include "FormFactorCylinder.h"
#include "ISampleBuilder.h"
#include "InterferenceFunctionNone.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "NDetector2d.h"
#include "ParameterPool.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "ProgramOptions.h"
#include "ResolutionFunction2DSimple.h"
#include "IResolutionFunction2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <string>

namespace {
typedef std::complex<double> C;
const double deg = M_PI / 180.0;

// Two layers: the cylinders decorate layer 0, the air, and the substrate is layer 1, so a run
// yields a non-zero map. The caller owns the returned sample. Repeated calls register the same
// material names with the same values, so tests can call it in any order.
MultiLayer* cylindersOnSubstrate(double radius = 5.0, double height = 5.0)
{
    MaterialManager& mm = MaterialManager::instance();
    // The form factor takes the height first, the reverse of this helper's own argument order;
    // mixing them up would go unnoticed with the equal defaults of 5.
    ParticleDecoration decoration(new Particle(C(1.0 - 6e-4, 2e-8), new FormFactorCylinder(height, radius)));
    decoration.addInterferenceFunction(new InterferenceFunctionNone());
    MultiLayer* ml = new MultiLayer();
    ml->addLayer(LayerDecorator(Layer(mm.addHomogeneousMaterial("SimTestAir", C(1.0, 0.0))), decoration));
    ml->addLayer(Layer(mm.addHomogeneousMaterial("SimTestSubstrate", C(1.0 - 6e-6, 2e-8))));
    return ml;
}

// A small standard set-up: 12 x 10 cells up to 2 degrees.
void setUp(Simulation& sim)
{
    // The limits are the first and last axis values, so the phi step is 2/11 degree and the alpha
    // step 2/9 degree. The final true asks for point cells instead of bins.
    sim.setDetectorParameters(12, 0.0, 2.0 * deg, 10, 0.0, 2.0 * deg, true);
    sim.setBeamParameters(0.1, -0.2 * deg, 0.0);
}

// Copies the map in storage order, where alpha runs fastest: cell (ip, ia) sits at ip * n_alpha +
// ia. Tests need a copy because the next run or normalize() changes what getOutputData() shows.
std::vector<double> values(const OutputData<double>& map)
{
    std::vector<double> v(map.getAllocatedSize());
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = map[i];
    return v;
}

// Builds a sample from m_radius, which the parameter pool reaches by address. A value written
// through the pool therefore takes effect at the next buildSample(), and m_builds tells how many
// samples were asked for.
class CylinderBuilder : public ISampleBuilder {
public:
    // Inside a constructor the virtual call resolves to this class's own init_parameters(), so a
    // further derived class would have to register its additions itself.
    CylinderBuilder() : m_radius(5.0), m_builds(0) { init_parameters(); }
    virtual ISample* buildSample() const
    {
        ++m_builds;
        return cylindersOnSubstrate(m_radius, 5.0);
    }
    virtual void init_parameters()
    {
        // Clearing first lets the method run again without registering the same name twice.
        getParameterPool()->clear();
        // The pool keeps a pointer to the member, so the builder must stay alive and in place as
        // long as a pool made from it is in use.
        getParameterPool()->registerParameter("cylinder_radius", &m_radius);
    }
    double m_radius;
    // Mutable because buildSample() is const but still has to count its calls.
    mutable int m_builds;
};
} // namespace

// The map must have its final shape and hold zeros as soon as the detector is known, without a
// beam, a sample or a run.
TEST(SimulationTest, MapExistsRightAfterTheDetectorIsSet)
{
    Simulation sim;
    sim.setDetectorParameters(4, -1.0 * deg, 1.0 * deg, 3, 0.0, 2.0 * deg, true);
    const OutputData<double>* map = sim.getOutputData();
    ASSERT_EQ(map->getRank(), 2u);
    EXPECT_EQ(map->getAxes()[0]->getName(), NDetector2d::PHI_AXIS_NAME);
    EXPECT_EQ(map->getAxes()[1]->getName(), NDetector2d::ALPHA_AXIS_NAME);
    // 4 phi values times 3 alpha values.
    EXPECT_EQ(map->getAllocatedSize(), 12u);
    // With point cells the limits themselves are axis values: index 0 is the lower limit, and
    // index 2 of the three alpha values is the upper one.
    EXPECT_EQ((*map->getAxes()[0])[0], -1.0 * deg);
    EXPECT_EQ((*map->getAxes()[1])[2], 2.0 * deg);
    EXPECT_EQ(map->totalSum(), 0.0);
    std::unique_ptr<OutputData<double>> clone(sim.getOutputDataClone());
    EXPECT_TRUE(clone->hasSameShape(*map));

    // The form with a map takes the map's two axes.
    OutputData<double> data;
    // An axis of a single value has equal limits; the set-up must take it as it stands.
    data.addAxis(NDetector2d::PHI_AXIS_NAME, 1, 0.01, 0.01);
    data.addAxis(NDetector2d::ALPHA_AXIS_NAME, 7, 0.0, 0.03);
    sim.setDetectorParameters(data);
    EXPECT_TRUE(sim.getOutputData()->hasSameShape(data));
}

// One good run comes first, then a series of refused calls; the map of the good run has to survive
// them all. The later blocks each leave out one part of the set-up and expect the run to refuse
// it.
TEST(SimulationTest, BadSetUpsGiveClearErrorsAndKeepTheMap)
{
    Simulation sim;
    setUp(sim);
    EXPECT_THROW(sim.runSimulation(), Exceptions::NullPointerException); // no sample
    std::unique_ptr<MultiLayer> sample(cylindersOnSubstrate());
    sim.setSample(*sample);
    sim.runSimulation();
    const std::vector<double> before = values(*sim.getOutputData());
    // Makes sure the saved map holds a signal, since comparing zeros with zeros at the end would
    // prove nothing.
    EXPECT_GT(before[5], 0.0);

    EXPECT_THROW(sim.setBeamParameters(0.0, -0.2 * deg, 0.0), Exceptions::RuntimeErrorException);
    EXPECT_THROW(sim.setBeamParameters(-0.1, -0.2 * deg, 0.0), Exceptions::RuntimeErrorException);
    EXPECT_THROW(sim.setDetectorParameters(0, 0.0, 1.0, 10, 0.0, 1.0), Exceptions::RuntimeErrorException);
    EXPECT_THROW(sim.setDetectorParameters(10, 0.0, 1.0, 0, 0.0, 1.0), Exceptions::RuntimeErrorException);
    // A value the run does not know. The defaults are put back right after, so that the next
    // refusal can only come from the wavelength.
    sim.m_sim_params.me_if_approx = 7;
    EXPECT_THROW(sim.runSimulation(), Exceptions::RuntimeErrorException);
    sim.m_sim_params = SimulationParameters();
    std::unique_ptr<ParameterPool> pool(sim.createParameterTree());
    // Writing through the tree goes past the check in setBeamParameters(), so the run has to test
    // the wavelength again.
    pool->setMatchedParametersValue("*Beam/wavelength", -1.0);
    EXPECT_THROW(sim.runSimulation(), Exceptions::RuntimeErrorException);
    // Exact comparison with the map of the good run, covering the refused setters and both refused
    // runs above.
    EXPECT_EQ(values(*sim.getOutputData()), before);

    Simulation no_beam;
    no_beam.setDetectorParameters(3, 0.0, 0.01, 3, 0.0, 0.01);
    no_beam.setSample(*sample);
    EXPECT_THROW(no_beam.runSimulation(), Exceptions::RuntimeErrorException);
    Simulation no_detector;
    no_detector.setBeamParameters(0.1, -0.01, 0.0);
    no_detector.setSample(*sample);
    EXPECT_THROW(no_detector.runSimulation(), Exceptions::RuntimeErrorException);

    // A sample without layers is an error of the sample, hence a LogicErrorException where the
    // missing beam or detector gave a RuntimeErrorException.
    MultiLayer empty;
    Simulation no_layers;
    setUp(no_layers);
    no_layers.setSample(empty);
    EXPECT_THROW(no_layers.runSimulation(), Exceptions::LogicErrorException);
}

// Values of the sample written through the parameter tree bypass the setters' checks; the run
// refuses them, naming the value, instead of computing a zero or a negative map.
TEST(SimulationTest, BadSampleValuesFromTheTreeAreRefusedByTheRun)
{
    // Each row gives the parameter pattern, the bad value and the text the error message must
    // contain. NaN needs its own rows because it compares false with everything, so a plain "less
    // than zero" test lets it through.
    const struct {
        const char* pattern;
        double value;
        const char* named;
    } cases[] = {
        {"*abundance", std::nan(""), "abundance nan"},
        {"*abundance", -1.0, "abundance -1"},
        {"*depth", std::nan(""), "depth nan"},
        {"*surface_density", -1.0, "density -1"},
        {"*surface_density", std::nan(""), "density nan"},
    };
    std::unique_ptr<MultiLayer> sample(cylindersOnSubstrate());
    for (const auto& c : cases) {
        // A new simulation for each case keeps a bad value from reaching the next one: the tree
        // changes the simulation's own copy of the sample, and the shared original stays good.
        Simulation sim;
        setUp(sim);
        sim.setSample(*sample);
        std::unique_ptr<ParameterPool> pool(sim.createParameterTree());
        pool->setMatchedParametersValue(c.pattern, c.value);
        try {
            sim.runSimulation();
            ADD_FAILURE() << c.pattern << " = " << c.value << " was accepted";
        } catch (const Exceptions::LogicErrorException& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        // No run has succeeded on this simulation, so the map must still hold the zeros from the
        // detector set-up.
        EXPECT_EQ(sim.getOutputData()->totalSum(), 0.0);
    }
}

// A particle's origin must lie inside the layer whose fields and contrast it is computed with:
// at or above the surface in the top layer, between the interfaces in a buried layer.
TEST(SimulationTest, ParticlesOutsideTheirLayerAreRefused)
{
    MaterialManager& mm = MaterialManager::instance();
    // Three layers with the particles in the middle one, a film 10 nm thick. Depth is counted
    // downwards from the film's upper interface, so origins from 0 to 10 nm are inside.
    auto buried = [&mm](double depth) {
        ParticleDecoration decoration(
            new Particle(C(1.0 - 6e-4, 2e-8), new FormFactorCylinder(2.0, 2.0)), depth, 1.0);
        MultiLayer* ml = new MultiLayer();
        ml->addLayer(Layer(mm.addHomogeneousMaterial("SimTestAir", C(1.0, 0.0))));
        ml->addLayer(LayerDecorator(
            Layer(mm.addHomogeneousMaterial("SimTestFilm", C(1.0 - 2e-6, 1e-8)), 10.0), decoration));
        ml->addLayer(Layer(mm.addHomogeneousMaterial("SimTestSubstrate", C(1.0 - 6e-6, 2e-8))));
        return ml;
    };
    // The helper has no depth argument, so the depth is written through the sample's own tree.
    // Positive depth points down: 2 nm in the top layer would put the origin below the surface.
    std::unique_ptr<MultiLayer> on_top(cylindersOnSubstrate());
    std::unique_ptr<ParameterPool> top_pool(on_top->createParameterTree());
    top_pool->setMatchedParametersValue("*depth", 2.0);
    // Both interfaces count as inside: 0, 8 and 10 are accepted, while 12 and -1 are refused. The
    // raw pointers are owned by nobody until the loop takes them, so each entry must be visited
    // once.
    const struct {
        MultiLayer* sample;
        bool accepted;
        const char* named;
    } cases[] = {
        {on_top.release(), false, "depth 2 nm lies outside its layer 0"},
        {buried(0.0), true, ""},
        {buried(8.0), true, ""},
        {buried(10.0), true, ""},
        {buried(12.0), false, "depth 12 nm lies outside its layer 1"},
        {buried(-1.0), false, "depth -1 nm lies outside its layer 1"},
    };
    for (const auto& c : cases) {
        // Takes over the table's pointer, so the sample is freed at the end of the pass, also on
        // the early continue.
        std::unique_ptr<MultiLayer> sample(c.sample);
        Simulation sim;
        setUp(sim);
        sim.setSample(*sample);
        if (c.accepted) {
            sim.runSimulation();
            EXPECT_GT(sim.getOutputData()->totalSum(), 0.0);
            continue;
        }
        try {
            sim.runSimulation();
            ADD_FAILURE() << c.named << ": accepted";
        } catch (const Exceptions::LogicErrorException& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// The pool is made once and used across two runs, which shows that its entries refer to the live
// values of the simulation and not to a snapshot.
TEST(SimulationTest, ParameterTreeReachesBeamAndSample)
{
    Simulation sim;
    setUp(sim);
    std::unique_ptr<MultiLayer> sample(cylindersOnSubstrate());
    sim.setSample(*sample);
    std::unique_ptr<ParameterPool> pool(sim.createParameterTree());
    EXPECT_TRUE(pool->hasParameter("/Simulation/Instrument/Beam/intensity"));
    // A single match shows that the sample hangs in the simulation's tree once, not twice.
    EXPECT_EQ(pool->getMatchedNames("*FormFactorCylinder/radius").size(), 1u);
    sim.runSimulation();
    const std::vector<double> unit = values(*sim.getOutputData());
    // The return value is the number of parameters written. The comparison below holds only if the
    // default intensity is 1, since the first map serves as the unit map.
    EXPECT_EQ(pool->setMatchedParametersValue("*Beam/intensity", 8e12), 1);
    sim.runSimulation();
    const std::vector<double> scaled = values(*sim.getOutputData());
    for (size_t i = 0; i < unit.size(); ++i)
        EXPECT_DOUBLE_EQ(scaled[i], 8e12 * unit[i]);
}

// The builder is declared before the simulation and so is destroyed after it; the simulation and
// its copies only point to it.
TEST(SimulationTest, BuilderMakesANewSampleForEachRun)
{
    CylinderBuilder builder;
    Simulation sim;
    setUp(sim);
    sim.setSampleBuilder(&builder);
    std::unique_ptr<ParameterPool> pool(sim.createParameterTree());
    EXPECT_TRUE(pool->hasParameter("/Simulation/SampleBuilder/cylinder_radius"));
    sim.runSimulation();
    const std::vector<double> r5 = values(*sim.getOutputData());
    pool->setMatchedParametersValue("*SampleBuilder/cylinder_radius", 7.0);
    sim.runSimulation();
    // Two runs, two builds: making the parameter tree must not build a sample on the side.
    EXPECT_EQ(builder.m_builds, 2);
    // Shows that the radius written through the pool reached the second build; the count alone
    // would also pass with the old radius.
    EXPECT_NE(values(*sim.getOutputData()), r5);
    // The builder outlives the simulation and is not deleted by it.
    {
        Simulation other(sim);
        other.runSimulation();
    }
    // The copy uses the same builder object, so its run raises this counter from 2 to 3.
    EXPECT_EQ(builder.m_builds, 3);
}

TEST(SimulationTest, CopiesAreIndependentAndComputeTheSame)
{
    std::unique_ptr<MultiLayer> sample(cylindersOnSubstrate());
    Simulation sim;
    setUp(sim);
    sim.setSample(*sample);
    sample.reset(); // the simulation holds its own copy
    sim.setBeamIntensity(3.0);
    // Taken after the sample and intensity are set but before the run, so the copy carries the
    // full set-up with an empty map.
    std::unique_ptr<Simulation> copy(sim.clone());
    sim.runSimulation();
    EXPECT_EQ(copy->getOutputData()->totalSum(), 0.0); // the copy's map was taken before the run
    copy->runSimulation();
    // Compared bit for bit: equal set-ups must go through the same arithmetic.
    EXPECT_EQ(values(*copy->getOutputData()), values(*sim.getOutputData()));
}

// Each cell must be computed independently of how the cells are shared out, which is why the maps
// are compared exactly and not within a tolerance.
TEST(SimulationTest, ResultDoesNotDependOnTheThreadCount)
{
    std::unique_ptr<MultiLayer> sample(cylindersOnSubstrate());
    Simulation sim;
    // 37 x 29 = 1073 cells, which neither 2, 3 nor 8 divides, so the threads get unequal shares
    // and a lost or doubled remainder would show.
    sim.setDetectorParameters(37, 0.0, 2.0 * deg, 29, 0.0, 2.0 * deg, false);
    sim.setBeamParameters(0.1, -0.2 * deg, 0.0);
    sim.setSample(*sample);
    sim.setNumberOfThreads(1);
    sim.runSimulation();
    const std::vector<double> single = values(*sim.getOutputData());
    // 0 is allowed and leaves the choice of the number to the simulation.
    for (int n : {2, 3, 8, 0}) {
        sim.setNumberOfThreads(n);
        sim.runSimulation();
        EXPECT_EQ(values(*sim.getOutputData()), single) << n << " threads";
    }
    EXPECT_THROW(sim.setNumberOfThreads(-1), Exceptions::RuntimeErrorException);
    // After the refused -1 the request is still 0, yet the getter reports the count really used,
    // at least 1.
    EXPECT_GE(sim.getNumberOfThreads(), 1);
}

TEST(SimulationTest, ThreadsFromProgramOptions)
{
    ProgramOptions options;
    // The options have to be declared before the command line is parsed, or --threads would be
    // unknown.
    AddCoreOptions(&options);
    const char* argv[] = {"App", "--threads", "3"};
    options.parseCommandLine(3, const_cast<char**>(argv));
    Simulation sim(&options);
    EXPECT_EQ(sim.getNumberOfThreads(), 3);
}

// The limit is static and caps what getNumberOfThreads() reports: a request for 4 under a limit of
// 2 gives 2. The request itself is kept, so lifting the limit brings back 4.
TEST(SimulationTest, ThreadLimitHoldsForEverySimulationOfTheProcess)
{
    Simulation asked_for_four, asked_for_none;
    asked_for_four.setNumberOfThreads(4);
    Simulation::setThreadLimit(2);
    EXPECT_EQ(asked_for_four.getNumberOfThreads(), 2);
    // Without a request the number depends on the machine and may be 1, so only the upper bound
    // can be tested.
    EXPECT_LE(asked_for_none.getNumberOfThreads(), 2);
    EXPECT_EQ(Simulation(asked_for_four).getNumberOfThreads(), 2);
    // 0 lifts the limit. It must be lifted here because it would otherwise stay in force for the
    // tests that follow in the same process.
    Simulation::setThreadLimit(0);
    EXPECT_EQ(asked_for_four.getNumberOfThreads(), 4);
    EXPECT_THROW(Simulation::setThreadLimit(-1), Exceptions::RuntimeErrorException);
}

// normalize() gives counts per cell: the run's map times the cell's solid angle over
// sin|alpha_i|, the solid angle in closed form on uniform axes of step d (a single value: 1 rad).
TEST(SimulationTest, NormalizeGivesCountsPerCellFromTheSolidAngleAndTheFootprint)
{
    struct Case {
        size_t n_phi;
        double phi_min, phi_max;
        size_t n_alpha;
        double alpha_min, alpha_max, alpha_i;
        bool point_cells;
    };
    // The rows cover both cell types, a range from below the horizon up to 30 degrees where the
    // cosine matters, a positive alpha_i for the absolute value, and axes with a single value in
    // phi or in alpha.
    const Case cases[] = {
        {12, 0.0, 2.0 * deg, 10, 0.0, 2.0 * deg, -0.2 * deg, true},
        {12, 0.0, 2.0 * deg, 10, 0.0, 2.0 * deg, -0.2 * deg, false},
        {5, -1.0 * deg, 3.0 * deg, 7, -0.5 * deg, 30.0 * deg, -1.5 * deg, false},
        {5, -1.0 * deg, 3.0 * deg, 7, -0.5 * deg, 30.0 * deg, 0.7 * deg, true},
        {1, 0.4 * deg, 0.4 * deg, 6, 0.1 * deg, 1.0 * deg, -0.3 * deg, false},
        {4, 0.1 * deg, 1.0 * deg, 1, 0.5 * deg, 0.5 * deg, -0.3 * deg, true},
    };
    std::unique_ptr<MultiLayer> sample(cylindersOnSubstrate());
    for (const Case& c : cases) {
        SCOPED_TRACE("n_phi " + std::to_string(c.n_phi) + ", n_alpha " + std::to_string(c.n_alpha)
                     + (c.point_cells ? ", point cells" : ", bin cells"));
        Simulation sim;
        sim.setDetectorParameters(c.n_phi, c.phi_min, c.phi_max, c.n_alpha, c.alpha_min,
                                  c.alpha_max, c.point_cells);
        sim.setBeamParameters(0.1, c.alpha_i, 0.0);
        sim.setBeamIntensity(3e9);
        sim.setSample(*sample);
        sim.runSimulation();
        const std::vector<double> raw = values(*sim.getOutputData());
        sim.normalize();
        const std::vector<double> counts = values(*sim.getOutputData());
        // For 5 values from -1 to 3 degrees the step is 4/4 = 1 degree; the guard on n avoids
        // dividing by zero for a single value.
        const double d_phi = c.n_phi > 1 ? (c.phi_max - c.phi_min) / (c.n_phi - 1) : 1.0;
        const double d_alpha = c.n_alpha > 1 ? (c.alpha_max - c.alpha_min) / (c.n_alpha - 1) : 1.0;
        double max_raw = 0.0;
        for (double v : raw)
            max_raw = std::max(max_raw, v);
        // The tolerance below scales with this maximum, so an empty map would pass with zero
        // against zero.
        ASSERT_GT(max_raw, 0.0);
        for (size_t ip = 0; ip < c.n_phi; ++ip)
            for (size_t ia = 0; ia < c.n_alpha; ++ia) {
                const double alpha = c.alpha_min + ia * d_alpha;
                // A point cell takes the cosine at its centre; a bin takes the exact integral of
                // the cosine over its width, which is the difference of the sines at its edges. A
                // single alpha value has no neighbours to give a width, so it uses the point
                // formula with a step of 1 in either mode.
                const double omega = c.point_cells || c.n_alpha == 1
                                         ? std::cos(alpha) * d_phi * d_alpha
                                         : d_phi * (std::sin(alpha + 0.5 * d_alpha) - std::sin(alpha - 0.5 * d_alpha));
                const size_t i = ip * c.n_alpha + ia;
                const double expected = raw[i] * omega / std::sin(std::fabs(c.alpha_i));
                // The allowance is relative to the brightest cell, because a cell near a minimum
                // of the form factor can be many orders smaller.
                EXPECT_NEAR(counts[i], expected, 1e-12 * max_raw * omega / std::sin(std::fabs(c.alpha_i)))
                    << "cell " << ip << ", " << ia;
            }
    }
}

// Counts are linear in the beam intensity; normalize acts once per run, and not before a run.
TEST(SimulationTest, NormalizeIsLinearInTheBeamIntensityAndActsOncePerRun)
{
    std::unique_ptr<MultiLayer> sample(cylindersOnSubstrate());
    Simulation weak, strong;
    for (Simulation* s : {&weak, &strong}) {
        setUp(*s);
        s->setSample(*sample);
        // Calling it too early is a harmless no-op, not an error.
        s->normalize(); // before a run: nothing to do
        for (size_t i = 0; i < s->getOutputData()->getAllocatedSize(); ++i)
            EXPECT_EQ((*s->getOutputData())[i], 0.0);
        EXPECT_FALSE(s->isNormalizable());
    }
    weak.setBeamIntensity(1e6);
    strong.setBeamIntensity(4e9);
    weak.runSimulation();
    strong.runSimulation();
    EXPECT_TRUE(weak.isNormalizable());
    weak.normalize();
    const std::vector<double> once = values(*weak.getOutputData());
    // Without a record that the map is already normalized, this call would apply the solid angle
    // and footprint a second time.
    weak.normalize();
    EXPECT_EQ(values(*weak.getOutputData()), once);
    EXPECT_FALSE(weak.isNormalizable());
    strong.normalize();
    const std::vector<double> counts = values(*strong.getOutputData());
    // The intensities differ by 4e9 / 1e6 = 4e3, and so must the counts.
    for (size_t i = 0; i < once.size(); ++i)
        EXPECT_NEAR(counts[i], 4e3 * once[i], 1e-12 * counts[i]);
    // a copy of a normalized simulation is normalized; a new run may be normalized again
    Simulation copy(weak);
    // The copy must take over the normalized state along with the map, or this call would scale
    // the counts again.
    copy.normalize();
    EXPECT_EQ(values(*copy.getOutputData()), once);
    // A run writes a new raw map and clears the normalized state, so the next normalize() acts
    // again and gives the same counts.
    weak.runSimulation();
    weak.normalize();
    EXPECT_EQ(values(*weak.getOutputData()), once);
}

// A beam parallel to the surface has no bounded footprint: a named error, the map as run.
TEST(SimulationTest, NormalizeRefusesAGrazingAngleOfZero)
{
    std::unique_ptr<MultiLayer> sample(cylindersOnSubstrate());
    Simulation sim;
    sim.setDetectorParameters(4, 0.1 * deg, 1.0 * deg, 4, 0.1 * deg, 1.0 * deg, true);
    sim.setBeamParameters(0.1, 0.0, 0.0);
    sim.setSample(*sample);
    sim.runSimulation();
    const std::vector<double> raw = values(*sim.getOutputData());
    try {
        sim.normalize();
        FAIL() << "no error";
    } catch (const Exceptions::RuntimeErrorException& e) {
        EXPECT_NE(std::string(e.what()).find("alpha_i"), std::string::npos) << e.what();
    }
    EXPECT_EQ(values(*sim.getOutputData()), raw);
}

// The two simulations differ only in the resolution function, so any difference between the maps
// comes from the smearing.
TEST(SimulationTest, DetectorResolutionSmoothsTheMap)
{
    std::unique_ptr<MultiLayer> sample(cylindersOnSubstrate());
    Simulation sharp, smooth;
    for (Simulation* s : {&sharp, &smooth}) {
        s->setDetectorParameters(40, 0.0, 2.0 * deg, 40, 0.0, 2.0 * deg, false);
        s->setBeamParameters(0.1, -0.2 * deg, 0.0);
        s->setSample(*sample);
    }
    // 0.001 rad is slightly more than the cell step of 2/39 degree, about 0.0009 rad, so
    // neighbouring cells mix noticeably.
    smooth.setDetectorResolutionFunction(new ResolutionFunction2DSimple(0.001, 0.001));
    sharp.runSimulation();
    smooth.runSimulation();
    const std::vector<double> a = values(*sharp.getOutputData()), b = values(*smooth.getOutputData());
    EXPECT_NE(a, b);
    double sum_a = 0, sum_b = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum_a += a[i];
        sum_b += b[i];
    }
    EXPECT_LT(sum_b, sum_a); // intensity spreads out of the detector at its borders
    // The loss at the borders must stay moderate; a kernel that did not keep its sum would fall
    // outside these two bounds.
    EXPECT_GT(sum_b, 0.5 * sum_a);
}

namespace {
//! A sample whose map is the in-plane q_x of each cell, as the simulation hands it over.
class QxProbe : public DWBASimulation {
public:
    // Keeps the incident wave vector for the fallback in evaluate(), so init() has to come first.
    void init(const DWBASimulationContext& context) override { m_k_i = context.k_i; }
    double evaluate(const DetectorPixel& pixel) const override
    {
        // Prefers the q_x that the cell carries. The fallback subtracts two nearly equal wave
        // vectors and loses digits near the specular direction, so the test would fail if the
        // cells came without q_par.
        return pixel.has_q_par ? pixel.q_x : m_k_i.x - pixel.k_f_mid.x.real();
    }
    kvector_t m_k_i;
};

class QxProbeSample : public ISample {
public:
    QxProbeSample() { setName("QxProbeSample"); }
    ISample* clone() const override { return new QxProbeSample(); }
    DWBASimulation* createDWBASimulation() const override { return new QxProbe(); }
};
} // namespace

// Near the specular direction q_par is small against k: the cells carry it from the angles,
// accurate to rounding, where the difference of the two wave vectors would keep only the digits
// above k times rounding.
TEST(SimulationTest, InPlaneScatteringVectorKeepsItsDigitsNearTheSpecularDirection)
{
    const double deg = M_PI / 180;
    Simulation simulation;
    // The alpha values step by 0.00005 degree around 0.2, the mirror angle of the beam, so the
    // middle cell at phi = 0 is the specular direction itself.
    simulation.setDetectorParameters(3, 0.0, 1e-4 * deg, 5, 0.1999 * deg, 0.2001 * deg, true);
    simulation.setBeamParameters(0.1, -0.2 * deg, 0.0);
    QxProbeSample sample;
    simulation.setSample(sample);
    simulation.runSimulation();
    const OutputData<double>* map = simulation.getOutputData();
    const IAxis* phi = map->getAxis("phi_f");
    const IAxis* alpha = map->getAxis("alpha_f");
    // The same wave number as in the simulation, 2 pi / 0.1, in long double so that the reference
    // is more exact than the value under test where the platform's long double is wider.
    const long double k = 2.0L * 3.141592653589793238462643383279502884L / 0.1L;
    for (size_t ip = 0; ip < phi->getSize(); ++ip)
        for (size_t ia = 0; ia < alpha->getSize(); ++ia) {
            // cos a_i - cos a_f cos p_f = (cos a_i - cos a_f) + cos a_f (1 - cos p_f), each
            // difference as a product of sines, in long double
            const long double af = (*alpha)[ia], pf = (*phi)[ip], ai = -0.2L * deg;
            const long double sp = std::sin(0.5L * pf);
            // The first product is cos a_i - cos a_f. With a_i = -0.2 and a_f = 0.2001 degrees the
            // half sum is positive and the half difference negative, so the leading minus gives a
            // positive q_x.
            const double expected = double(
                k * (-2.0L * std::sin(0.5L * (ai + af)) * std::sin(0.5L * (ai - af)) + std::cos(af) * 2.0L * sp * sp));
            const double value = (*map)[ip * alpha->getSize() + ia];
            // q_x is at most about 4e-7 here, while k times rounding is near 1e-14, far above this
            // bound. The absolute 1e-18 serves the specular cell, where the expected value is
            // practically zero.
            EXPECT_LE(std::fabs(value - expected), 1e-12 * std::fabs(expected) + 1e-18)
                << "phi_f " << (*phi)[ip] << ", alpha_f " << (*alpha)[ia] << ": " << value
                << " against " << expected;
        }
}

namespace {
//! A sample whose map is 1 + ip + 10 ia at cell (phi index ip, alpha index ia), except at one
//! cell (ip 3, ia 5) where it fails as asked: a non-finite value, a throw from the cell, or a
//! throw from a detector row of the set-up.
class FailingCellProbe : public DWBASimulation {
public:
    // NotFinite returns normally, so the run must inspect the values itself; the other two check
    // that exceptions get out of a cell and out of the row set-up.
    enum Failure { None, NotFinite, CellThrows, RowThrows };
    explicit FailingCellProbe(Failure failure) : m_failure(failure) {}
    void init(const DWBASimulationContext& context) override
    {
        m_alpha = context.alpha_f;
        // The row set-up goes through the context's forEach, so a throw in the lambda has to
        // travel through it to the caller of runSimulation().
        context.forEach(m_alpha.size(), [this](size_t ia) {
            if (m_failure == RowThrows && ia == 5)
                throw Exceptions::RuntimeErrorException("row 5 fails");
        });
    }
    double evaluate(const DetectorPixel& pixel) const override
    {
        const size_t ia = pixel.alpha_index;
        // Recovers the phi index from the angle, which requires a detector with 1 mrad steps
        // starting at 0. Rounding is needed because 0.003 * 1e3 need not be exactly 3.
        const size_t ip = static_cast<size_t>(std::lround(pixel.phi_f * 1e3));
        if (ip == 3 && ia == 5) {
            if (m_failure == NotFinite)
                return std::nan("");
            if (m_failure == CellThrows)
                throw Exceptions::RuntimeErrorException("cell (3, 5) fails");
        }
        // Phi and alpha carry different weights, so swapped indices show up: cell (3, 5) would
        // give 1 + 3 + 50 = 54 and cell (5, 3) gives 36. Such small integers are exact in a
        // double.
        return 1.0 + ip + 10.0 * ia;
    }
    Failure m_failure;
    std::vector<double> m_alpha;
};

class FailingCellSample : public ISample {
public:
    explicit FailingCellSample(FailingCellProbe::Failure failure) : m_failure(failure)
    {
        setName("FailingCellSample");
    }
    // Has to pass the failure mode on, because the simulation works with a copy of the sample.
    ISample* clone() const override { return new FailingCellSample(m_failure); }
    DWBASimulation* createDWBASimulation() const override { return new FailingCellProbe(m_failure); }
    FailingCellProbe::Failure m_failure;
};
} // namespace

// The cells are computed on several threads and put into the map's order; a failure anywhere
// (a value that is not finite, a throw in a cell or in the set-up of a row) is reported with
// what failed and leaves the previous map as it was, whatever the number of threads.
TEST(SimulationTest, FailureInTheThreadedRunLeavesTheMapUnchanged)
{
    for (int threads : {1, 4}) {
        Simulation simulation;
        simulation.setNumberOfThreads(threads);
        // phi_f = ip mrad (20 cells), alpha_f from 0.1 to 0.2 rad (9 cells): more cells than
        // one thread's share
        simulation.setDetectorParameters(20, 0.0, 19e-3, 9, 0.1, 0.2, true);
        simulation.setBeamParameters(0.1, -0.01, 0.0);
        simulation.setSample(FailingCellSample(FailingCellProbe::None));
        simulation.runSimulation();
        const std::vector<double> good = values(*simulation.getOutputData());
        ASSERT_EQ(good.size(), 180u);
        for (size_t ip = 0; ip < 20; ++ip)
            for (size_t ia = 0; ia < 9; ++ia)
                ASSERT_EQ(good[ip * 9 + ia], 1.0 + ip + 10.0 * ia) << ip << ", " << ia;
        const struct {
            FailingCellProbe::Failure failure;
            const char* message;
        } cases[] = {
            {FailingCellProbe::NotFinite, "phi_f = 0.003, alpha_f = 0.1625 is nan"},
            {FailingCellProbe::CellThrows, "cell (3, 5) fails"},
            {FailingCellProbe::RowThrows, "row 5 fails"},
        };
        for (const auto& c : cases) {
            // Setting a new sample must not clear the map either, since the check after the run
            // still expects the good one.
            simulation.setSample(FailingCellSample(c.failure));
            try {
                simulation.runSimulation();
                ADD_FAILURE() << c.message << ": no error";
            } catch (const Exceptions::RuntimeErrorException& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
            EXPECT_EQ(values(*simulation.getOutputData()), good) << c.message;
        }
    }
}

namespace {
//! A sample that counts its living copies.
struct CountedSample : public ISample {
    // Both constructors add one and the destructor takes one off, so the count equals the number
    // of existing objects, temporaries included. Tests must leave it at 0.
    static int live;
    CountedSample() { ++live; }
    CountedSample(const CountedSample& other) : ISample(other) { ++live; }
    ~CountedSample() override { --live; }
    CountedSample* clone() const override { return new CountedSample(*this); }
};
int CountedSample::live = 0;

//! A resolution function whose copies fail once armed.
struct FailingCopyResolution : public IResolutionFunction2D {
    // Static, so the copies already held inside a simulation can be made to fail later from
    // outside.
    static bool fail;
    IResolutionFunction2D* clone() const override
    {
        if (fail)
            throw std::bad_alloc();
        return new FailingCopyResolution(*this);
    }
    // The step function of a distribution concentrated at the origin: 1 where both arguments are
    // at least 0, otherwise 0.
    double evaluateCDF(double x, double y) const override { return (x >= 0) * (y >= 0); }
};
bool FailingCopyResolution::fail = false;
} // namespace

// When a constructor throws, the destructor of that object does not run, so a sample already
// copied must be released by other means. The counter shows whether it was.
TEST(SimulationTest, FailedCopyOfTheInstrumentLeavesNoSampleBehind)
{
    {
        Simulation simulation;
        // The temporary dies at the end of this statement, leaving just the simulation's own copy,
        // hence the count of 1 below.
        simulation.setSample(CountedSample());
        simulation.setDetectorResolutionFunction(new FailingCopyResolution());
        ASSERT_EQ(1, CountedSample::live);
        // Armed only now, because handing over the function or setting up the simulation might
        // copy it.
        FailingCopyResolution::fail = true;
        EXPECT_THROW(Simulation copy(simulation), std::bad_alloc);
        // Disarmed before anything else, as the flag is shared by all objects of the type.
        FailingCopyResolution::fail = false;
        EXPECT_EQ(1, CountedSample::live);
    }
    // Outside the block the simulation is gone as well, and its own copy of the sample with it.
    EXPECT_EQ(0, CountedSample::live);
}
