/*
 * Runs four variants of the 2D lattice case from the IsGISAXS06 recipe and saves one map for each.
 * finalise later lines the saved files up with their references and draws them. The recipe is gone
 * by then, so the comparison depends on the files that execute left in the data directory.
 */
#include "TestIsGISAXS6.h"

#include "IsGISAXS06.h"
#include "IsGISAXSRecipe.h"
#include "OutputDataIOFactory.h"
#include "Utils.h"

#include <string>
#include <vector>

TestIsGISAXS6::TestIsGISAXS6() : IFunctionalTest("TestIsGISAXS6")
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-6/";
}

void TestIsGISAXS6::execute()
{
    // Each map is written right after its run, before the next run replaces it.
    FunctionalTests::IsGISAXS06 recipe;
    recipe.runlattice();
    OutputDataIOFactory::writeOutputData(*recipe.m_result, m_data_directory + "this_lattice.ima");
    recipe.runcentered();
    OutputDataIOFactory::writeOutputData(*recipe.m_result, m_data_directory + "this_centered.ima");
    recipe.runrotated();
    OutputDataIOFactory::writeOutputData(*recipe.m_result, m_data_directory + "this_rotated.ima");
    recipe.runvariants();
    OutputDataIOFactory::writeOutputData(*recipe.m_result, m_data_directory + "this_variants.ima");
}

void TestIsGISAXS6::finalise()
{
    // Each result name here repeats one written in execute, so a renamed file has to be changed in
    // both methods. A new case needs a run, a write and an entry in this list.
    std::vector<CompareStruct> comparisons;
    comparisons.push_back(CompareStruct(m_data_directory + "isgi_lattice.ima.gz",
                                        m_data_directory + "this_lattice.ima",
                                        "Cylinder 2D lattice"));
    comparisons.push_back(CompareStruct(m_data_directory + "isgi_centered.ima.gz",
                                        m_data_directory + "this_centered.ima",
                                        "Cylinder 2D lattice centered"));
    comparisons.push_back(CompareStruct(m_data_directory + "isgi_rotated.ima.gz",
                                        m_data_directory + "this_rotated.ima",
                                        "Cylinder 2D lattice rotated"));
    comparisons.push_back(CompareStruct(m_data_directory + "isgi_variants.ima.gz",
                                        m_data_directory + "this_variants.ima",
                                        "Cylinder 2D lattice variants"));
    std::vector<FunctionalTests::Recipe::FileComparison> pages;
    // Turns each pair into a page in list order, with the description filling both text fields.
    for (const CompareStruct& c : comparisons)
        pages.push_back({c.reference_file_path, c.result_file_path, c.description, c.description});
    FunctionalTests::Recipe::drawComparisonsOfFiles(pages);
}
