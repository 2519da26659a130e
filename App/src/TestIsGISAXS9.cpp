/*
 * Runs a recipe for a pyramid and for the rotated pyramid, saves a map after each, and later draws
 * the two files against their reference maps. Only the files link the two steps, so execute goes
 * before finalise.
 */
#include "TestIsGISAXS9.h"

#include "IsGISAXS09.h"
#include "IsGISAXSRecipe.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

#include <string>
#include <vector>

TestIsGISAXS9::TestIsGISAXS9() : IFunctionalTest("TestIsGISAXS9")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-9/";
}

void TestIsGISAXS9::execute()
{
    // Each map is written right after its run, before the next run replaces it.
    FunctionalTests::IsGISAXS09 recipe;
    recipe.runpyramidZ0();
    OutputDataIOFactory::writeOutputData(*recipe.m_result,
                                         m_data_directory + "this_pyramid_Z0.ima");
    recipe.runpyramidZ45();
    OutputDataIOFactory::writeOutputData(*recipe.m_result,
                                         m_data_directory + "this_pyramid_Z45.ima");
}

void TestIsGISAXS9::finalise()
{
    // Each row gives the reference file, the result file, then a short id and a readable title.
    FunctionalTests::Recipe::drawComparisonsOfFiles(
        {{m_data_directory + "isgi_pyramid_Z0.ima.gz", m_data_directory + "this_pyramid_Z0.ima",
          "TestIsGISAXS9_c1", "Pyramid DWBA formfactor"},
         {m_data_directory + "isgi_pyramid_Z45.ima.gz", m_data_directory + "this_pyramid_Z45.ima",
          "TestIsGISAXS9_c2", "Rotated pyramid DWBA formfactor"}},
        true);
}
