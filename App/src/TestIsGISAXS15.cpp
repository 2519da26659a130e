/*
 * Runs the IsGISAXS015 recipe, stores its map on disk, and later draws that file against the
 * reference map.
 */
#include "TestIsGISAXS15.h"

#include "IsGISAXSRecipe.h"
#include "IsGISAXS015.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

TestIsGISAXS15::TestIsGISAXS15() : IFunctionalTest("TestIsGISAXS15")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-15/";
}

void TestIsGISAXS15::execute()
{
    FunctionalTests::IsGISAXS015 recipe;
    // run has to come first, since m_result is dereferenced straight after it.
    recipe.run();
    OutputDataIOFactory::writeOutputData(*recipe.m_result, m_data_directory + "this_SSCA.ima");
}

void TestIsGISAXS15::finalise()
{
    // Works from files alone, so the second name must match the one execute writes.
    FunctionalTests::Recipe::drawComparisonOfFiles(m_data_directory + "isgi_SSCA.ima",
                                                   m_data_directory + "this_SSCA.ima",
                                                   "TestIsGISAXS15_c1", "SSCA Cylinders");
}
