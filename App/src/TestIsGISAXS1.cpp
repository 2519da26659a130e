/*
 * Runs the IsGISAXS01 recipe, writes its result into the example directory and draws it against
 * the reference file there. execute() has to come before finalise(), which reads back the written
 * file and so needs nothing from the recipe object.
 */
#include "TestIsGISAXS1.h"

#include "IsGISAXSRecipe.h"
#include "IsGISAXS01.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

TestIsGISAXS1::TestIsGISAXS1() : IFunctionalTest("TestIsGISAXS1")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-1/";
}

void TestIsGISAXS1::execute()
{
    FunctionalTests::IsGISAXS01 recipe;
    recipe.run();
    OutputDataIOFactory::writeOutputData(*recipe.m_result,
                                         m_data_directory + "this_2-types-of-islands-ewald.ima");
}

void TestIsGISAXS1::finalise()
{
    FunctionalTests::Recipe::drawComparisonOfFiles(
        m_data_directory + "isgi_2-types-of-islands-ewald.ima.gz",
        m_data_directory + "this_2-types-of-islands-ewald.ima", "TestIsGISAXS1_c1",
        "Two particles mean DWBA Formfactor");
}
