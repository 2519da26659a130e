/*
 * Runs one recipe, stores its result map in the example's data directory and then draws that file
 * against the reference map kept beside it; finalise reads the file that execute writes, so
 * execute has to run first.
 */
#include "TestIsGISAXS7.h"

#include "IsGISAXSRecipe.h"
#include "IsGISAXS07.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

TestIsGISAXS7::TestIsGISAXS7() : IFunctionalTest("TestIsGISAXS7")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-7/";
}

void TestIsGISAXS7::execute()
{
    FunctionalTests::IsGISAXS07 recipe;
    recipe.run();
    OutputDataIOFactory::writeOutputData(*recipe.m_result,
                                         m_data_directory + "this_morphology.ima");
}

void TestIsGISAXS7::finalise()
{
    FunctionalTests::Recipe::drawComparisonOfFiles(m_data_directory + "isgi_morphology.ima.gz",
                                                   m_data_directory + "this_morphology.ima",
                                                   "TestIsGISAXS7_c1", "Morphology");
}
