/*
 * Runs the IsGISAXS010 recipe and compares its result with a reference file. The two steps are
 * linked only by the file on disk, so execute() must have written it before finalise() draws the
 * comparison.
 */
#include "TestIsGISAXS10.h"

#include "IsGISAXSRecipe.h"
#include "IsGISAXS010.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

TestIsGISAXS10::TestIsGISAXS10() : IFunctionalTest("TestIsGISAXS10")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-10/";
}

void TestIsGISAXS10::execute()
{
    FunctionalTests::IsGISAXS010 recipe;
    recipe.run();
    OutputDataIOFactory::writeOutputData(*recipe.m_result, m_data_directory + "this_para1dcyl.ima");
}

void TestIsGISAXS10::finalise()
{
    FunctionalTests::Recipe::drawComparisonOfFiles(
        m_data_directory + "isgi_para1dcyl.ima.gz", m_data_directory + "this_para1dcyl.ima",
        "TestIsGISAXS10_c1", "1D paracrystal cylinder islands");
}
