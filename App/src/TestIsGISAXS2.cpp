/*
 * Runs the IsGISAXS02 recipe, saves its map, and compares the saved file with a compressed
 * reference in a separate step.
 */
#include "TestIsGISAXS2.h"

#include "IsGISAXSRecipe.h"
#include "IsGISAXS02.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

TestIsGISAXS2::TestIsGISAXS2() : IFunctionalTest("TestIsGISAXS2")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-2/";
}

void TestIsGISAXS2::execute()
{
    FunctionalTests::IsGISAXS02 recipe;
    recipe.run();
    // The recipe is local to this method, so the file is what carries the result over to finalise.
    OutputDataIOFactory::writeOutputData(*recipe.m_result, m_data_directory + "this_bimodal.ima");
}

void TestIsGISAXS2::finalise()
{
    FunctionalTests::Recipe::drawComparisonOfFiles(
        m_data_directory + "isgi_bimodal.ima.gz", m_data_directory + "this_bimodal.ima",
        "TestIsGISAXS2_c1", "Mixture of cylindrical particles with different size distribution");
}
