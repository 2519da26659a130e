/*
 * Simulates a multilayer from the sample catalogue and writes the intensity map to a file, which
 * finalise then compares with a stored reference map. The two steps share only that file, so
 * execute has to run first for the comparison to show the current result.
 */
#include "TestIsGISAXS14.h"

#include "Exceptions.h"
#include "IsGISAXSRecipe.h"
#include "MultiLayer.h"
#include "OutputDataIOFactory.h"
#include "SampleFactory.h"
#include "Simulation.h"
#include "Utils.h"

#include <memory>

TestIsGISAXS14::TestIsGISAXS14() : IFunctionalTest("TestIsGISAXS14")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-14/";
}

void TestIsGISAXS14::execute()
{
    // The catalogue owns the sample.
    MultiLayer* p_multi_layer = dynamic_cast<MultiLayer*>(
        SampleFactory::instance().createItem("IsGISAXS14_LayeredSpheresOnGradedInterface"));
    // dynamic_cast gives null both for a null item and for a sample of another type, so one test
    // covers both before the pointer is dereferenced below.
    if (!p_multi_layer)
        throw Exceptions::LogicErrorException(
            "TestIsGISAXS14::execute() -> Error! The standard sample is not a multilayer.");

    Simulation simulation(m_program_options);
    simulation.setSample(*p_multi_layer);
    simulation.setDetectorParameters(100, 0.0, 2.0 * FunctionalTests::Recipe::degree, 100, 0.0,
                                     2.0 * FunctionalTests::Recipe::degree, true);
    simulation.setBeamParameters(0.1, -0.2 * FunctionalTests::Recipe::degree, 0.0);
    simulation.runSimulation();

    // The clone belongs to the caller, and the unique_ptr frees it even if writing throws.
    const std::unique_ptr<OutputData<double>> p_result(simulation.getOutputDataClone());
    OutputDataIOFactory::writeOutputData(*p_result,
                                         m_data_directory + "this_multilayer_sphere.ima");
}

void TestIsGISAXS14::finalise()
{
    // The second path must stay the same as the one written in execute.
    FunctionalTests::Recipe::drawComparisonOfFiles(m_data_directory + "test_this_fullsphere.ima",
                                                   m_data_directory + "this_multilayer_sphere.ima",
                                                   "TestIsGISAXS14_c1",
                                                   "Multilayered sphere on graded interface");
}
