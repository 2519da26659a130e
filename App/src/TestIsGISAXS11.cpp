/*
 * Runs the IsGISAXS011 recipe, saves the result and draws it against a reference file. The file
 * name in execute() and the second one in finalise() must stay the same, since that file is the
 * only link between them.
 */
#include "TestIsGISAXS11.h"

#include "IsGISAXSRecipe.h"
#include "IsGISAXS011.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

TestIsGISAXS11::TestIsGISAXS11() : IFunctionalTest("TestIsGISAXS11")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-11/";
}

void TestIsGISAXS11::execute()
{
    FunctionalTests::IsGISAXS011 recipe;
    recipe.run();
    // The result is dereferenced, so run() must have produced it first.
    OutputDataIOFactory::writeOutputData(*recipe.m_result,
                                         m_data_directory + "this_core_shell_qxqy.ima");
}

void TestIsGISAXS11::finalise()
{
    FunctionalTests::Recipe::drawComparisonOfFiles(m_data_directory + "isgi_core_shell_qxqy.ima.gz",
                                                   m_data_directory + "this_core_shell_qxqy.ima",
                                                   "TestIsGISAXS11_c1",
                                                   "Core shell parallelepiped islands");
}
