#include "TestIsGISAXS9.h"

#include "IsGISAXS09.h"
#include "IsGISAXSTools.h"
#include "IsGISAXSRecipe.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

#include <iostream>
#include <memory>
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
    std::vector<std::string> reference_paths;
    reference_paths.push_back(m_data_directory + "isgi_pyramid_Z0.ima.gz");
    reference_paths.push_back(m_data_directory + "isgi_pyramid_Z45.ima.gz");
    std::vector<std::string> result_paths;
    result_paths.push_back(m_data_directory + "this_pyramid_Z0.ima");
    result_paths.push_back(m_data_directory + "this_pyramid_Z45.ima");
    const char* const canvas_names[2] = {"TestIsGISAXS9_c1", "TestIsGISAXS9_c2"};
    const char* const canvas_titles[2] = {"Pyramid DWBA formfactor",
                                          "Rotated pyramid DWBA formfactor"};

    for (size_t i = 0; i < 2; ++i) {
        std::unique_ptr<OutputData<double>> p_reference(
            OutputDataIOFactory::getOutputData(reference_paths[i]));
        std::unique_ptr<OutputData<double>> p_result(
            OutputDataIOFactory::getOutputData(result_paths[i]));
        std::cout << canvas_names[i] << std::endl;
        IsGISAXSTools::drawOutputDataComparisonResults(*p_result, *p_reference, canvas_names[i],
                                                       canvas_titles[i], 1, -1, 1e-4);
    }
}
