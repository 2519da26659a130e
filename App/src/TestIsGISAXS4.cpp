/*
 * Runs the two cylinder cases of the IsGISAXS04 recipe, 1DDL and 2DDL, and writes one map for
 * each. finalise reads nothing from the recipe; it pairs the written files with their compressed
 * references and draws them together.
 */
#include "TestIsGISAXS4.h"

#include "IsGISAXS04.h"
#include "IsGISAXSRecipe.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

#include <string>
#include <vector>

TestIsGISAXS4::TestIsGISAXS4() : IFunctionalTest("TestIsGISAXS4")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-4/";
}

void TestIsGISAXS4::execute()
{
    // Each map is written right after its run, before the next run replaces it.
    FunctionalTests::IsGISAXS04 recipe;
    recipe.run1DDL();
    OutputDataIOFactory::writeOutputData(*recipe.m_result, m_data_directory + "this_1DDL.ima");
    recipe.run2DDL();
    OutputDataIOFactory::writeOutputData(*recipe.m_result, m_data_directory + "this_2DDLh.ima");
}

void TestIsGISAXS4::finalise()
{
    std::vector<CompareStruct> comparisons;
    // Reference first, result second: the loop below copies the fields by name, but the
    // constructor takes them by position.
    comparisons.push_back(CompareStruct(m_data_directory + "isgi_1DDL.ima.gz",
                                        m_data_directory + "this_1DDL.ima", "Cylinder 1DDL"));
    // The 2DDL run is stored under the name 2DDLh, in execute as well as here.
    comparisons.push_back(CompareStruct(m_data_directory + "isgi_2DDLh.ima.gz",
                                        m_data_directory + "this_2DDLh.ima", "Cylinder 2DDL"));
    std::vector<FunctionalTests::Recipe::FileComparison> pages;
    for (const CompareStruct& c : comparisons)
        pages.push_back({c.reference_file_path, c.result_file_path, c.description, c.description});
    FunctionalTests::Recipe::drawComparisonsOfFiles(pages);
}
