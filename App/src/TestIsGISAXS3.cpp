/*
 * Computes three cylinder maps with one recipe object, in DWBA, in BA and in BA with a size
 * distribution, and saves each to its own file. finalise pairs those files with reference maps and
 * draws them as a set of pages. No result is kept in memory between the two steps, so the file
 * names are the only link and must agree in both methods.
 */
#include "TestIsGISAXS3.h"

#include "IsGISAXS03.h"
#include "IsGISAXSRecipe.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

#include <string>
#include <vector>

TestIsGISAXS3::TestIsGISAXS3() : IFunctionalTest("TestIsGISAXS3")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-3/";
}

void TestIsGISAXS3::execute()
{
    // Each map is written right after its run, before the next run replaces it.
    FunctionalTests::IsGISAXS03 recipe;
    recipe.runDWBA();
    OutputDataIOFactory::writeOutputData(*recipe.m_result,
                                         m_data_directory + "this_cylinder_DWBA.ima");
    recipe.runBA();
    OutputDataIOFactory::writeOutputData(*recipe.m_result,
                                         m_data_directory + "this_cylinder_BA.ima");
    recipe.runBA_Size();
    OutputDataIOFactory::writeOutputData(*recipe.m_result,
                                         m_data_directory + "this_cylinder_BA_size.ima");
}

void TestIsGISAXS3::finalise()
{
    // The pages follow the order of this list, BA first and DWBA last, which differs from the
    // order of the runs. That does no harm because each entry names its own pair of files.
    std::vector<CompareStruct> comparisons;
    comparisons.push_back(CompareStruct(m_data_directory + "isgi_cylinder_BA.ima.gz",
                                        m_data_directory + "this_cylinder_BA.ima",
                                        "Cylinder BA Formfactor"));
    comparisons.push_back(CompareStruct(m_data_directory + "isgi_cylinder_BA_size.ima.gz",
                                        m_data_directory + "this_cylinder_BA_size.ima",
                                        "Cylinder BA Formfactor with size distribution"));
    comparisons.push_back(CompareStruct(m_data_directory + "isgi_cylinder_DWBA.ima.gz",
                                        m_data_directory + "this_cylinder_DWBA.ima",
                                        "Cylinder DWBA Formfactor"));
    std::vector<FunctionalTests::Recipe::FileComparison> pages;
    // The description is used twice, as the third and as the fourth field of the page.
    for (const CompareStruct& c : comparisons)
        pages.push_back({c.reference_file_path, c.result_file_path, c.description, c.description});
    FunctionalTests::Recipe::drawComparisonsOfFiles(pages);
}
