/*
 * Runs two lattice variants of one recipe and saves each result map, then draws each saved file
 * against its reference map. The two halves share only the data directory and the file names, so
 * execute has to run before finalise, and a renamed map must be renamed in both.
 */
#include "TestIsGISAXS8.h"

#include "IsGISAXS08.h"
#include "IsGISAXSRecipe.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

#include <string>
#include <vector>

TestIsGISAXS8::TestIsGISAXS8() : IFunctionalTest("TestIsGISAXS8")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-8/";
}

void TestIsGISAXS8::execute()
{
    // Each map is written right after its run, before the next run replaces it.
    FunctionalTests::IsGISAXS08 recipe;
    recipe.run2DDL();
    OutputDataIOFactory::writeOutputData(*recipe.m_result,
                                         m_data_directory + "this_2DDL_lattice.ima");
    recipe.run2DDL2();
    OutputDataIOFactory::writeOutputData(*recipe.m_result,
                                         m_data_directory + "this_2DDL_lattice2.ima");
}

void TestIsGISAXS8::finalise()
{
    std::vector<CompareStruct> comparisons;
    comparisons.push_back(CompareStruct(m_data_directory + "isgi_2DDL_lattice.ima.gz",
                                        m_data_directory + "this_2DDL_lattice.ima",
                                        "Cylinder 2DDL lattice"));
    comparisons.push_back(CompareStruct(m_data_directory + "isgi_2DDL_lattice2.ima.gz",
                                        m_data_directory + "this_2DDL_lattice2.ima",
                                        "Cylinder 2DDL lattice with isotropic pdfs"));
    std::vector<FunctionalTests::Recipe::FileComparison> pages;
    // The description goes in twice, so one text fills both the third and the fourth field; the
    // reference file stands before the result file.
    for (const CompareStruct& c : comparisons)
        pages.push_back({c.reference_file_path, c.result_file_path, c.description, c.description});
    FunctionalTests::Recipe::drawComparisonsOfFiles(pages);
}
