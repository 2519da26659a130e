// What the IsGISAXS example recipes share: the standard materials and layering, the standard
// detector and beam, the keeping and writing of a run's map, and the pass/fail comparison of a
// map with its IsGISAXS reference map.
#ifndef ISGISAXSRECIPE_H
#define ISGISAXSRECIPE_H

#include "OutputData.h"
#include "SampleTypes.h"

#include <string>
#include <vector>

class IMaterial;
class MultiLayer;
class Simulation;

namespace FunctionalTests {
namespace Recipe {

//! The refractive index of the particles of most examples (not a registered material).
extern const complex_t n_particle;

//! One degree in radians.
extern const double degree;

//! Registers "Air" (1 + 0i) with the material manager and returns it.
const IMaterial* airMaterial();
//! Registers "Substrate" (0.999994 + 2e-8 i) with the material manager and returns it.
const IMaterial* substrateMaterial();

//! The standard detector (100 x 100 points of phi_f and alpha_f from 0 to 2 degrees, each cell
//! evaluated at its grid point) and beam (0.1 nm, alpha_i = -0.2 degrees, phi_i = 0).
void setStandardDetectorAndBeam(Simulation& simulation);
//! The standard beam alone.
void setStandardBeam(Simulation& simulation);

//! Deletes the kept result, if any, and keeps the new map (taken over).
void replaceResult(OutputData<double>*& kept_result, OutputData<double>* new_result);

//! Writes the simulation's own map to the file.
void writeResult(const Simulation& simulation, const std::string& path);

//! The mean relative difference D of a result map with its reference, computed in place in the
//! result: afterwards it holds (result - reference) / reference cell by cell, with the guarded
//! division of the map storage. The sum of the absolute values runs over the cells the result's
//! mask lets through and is divided by the number of all cells. Maps of different shapes throw
//! the storage's dimension error.
double relativeDifference(OutputData<double>& result, const OutputData<double>& reference);

//! Whether a mean relative difference passes: at most 1e-10. A D that is not a number (a map
//! with NaN or infinite values, or without cells) fails.
bool isAgreement(double mean_relative_difference);

//! relativeDifference and isAgreement in one step.
bool compareInPlace(OutputData<double>& result, const OutputData<double>& reference);

//! The verdict text of a comparison.
inline const char* verdict(bool passed)
{
    return passed ? "[OK]" : "[FAILED]";
}

//! Prints the text and an end of line on standard output, flushing it.
void printLine(const std::string& text);

//! The single-result comparison: the kept result (which must exist; null throws
//! NullPointerException naming the recipe) against the reference map of the file, in place;
//! prints "<name> <description> [OK]" or "[FAILED]".
bool analyseSingleResult(OutputData<double>* p_result, const std::string& reference_path,
                         const std::string& name, const std::string& description);

//! The list comparison of one row: the reference and the result file, both in the directory.
bool compareFiles(const std::string& directory, const std::string& reference_file,
                  const std::string& result_file);

//! The list comparison of one row, for analyseRows: compareFiles, except that a row whose files
//! cannot be read or compared fails and adds the reason, naming both files, to the failures.
bool compareRow(const std::string& directory, const std::string& reference_file,
                const std::string& result_file, std::vector<std::string>& failures);

//! Throws Exceptions::RuntimeErrorException "<where> -> Error! " with the failures of a list of
//! `total` comparisons, one a line after "<k> of <total> comparisons failed, <the_others>:"
//! (a single comparison: its failure alone); does nothing when there is none.
void throwComparisonFailures(const std::string& where, const std::vector<std::string>& failures,
                             size_t total, const std::string& the_others);

//! The list comparison over rows with the fields reference_file, result_file and description:
//! every row's result file against its reference file in the directory. With row_report, each
//! row prints its description and the status so far. Then the closing line "<name>
//! <description> [OK]" or "[FAILED]". A row whose files cannot be read or compared fails without
//! stopping the others; after the closing line such failures are thrown together, each naming
//! both of its files.
template <class Row> bool analyseRows(const std::vector<Row>& rows, const std::string& directory,
                                      const std::string& name, const std::string& description,
                                      bool row_report)
{
    bool status = true;
    std::vector<std::string> failures;
    for (const Row& row : rows) {
        if (!compareRow(directory, row.reference_file, row.result_file, failures))
            status = false;
        if (row_report)
            printLine(row.description + " " + verdict(status));
    }
    printLine(name + " " + description + " " + verdict(status));
    throwComparisonFailures("FunctionalTests::Recipe::analyseRows()", failures, rows.size(),
                            "the others are compared");
    return status;
}

//! One page of a comparison test: the files of the reference and of the result map, and the name
//! and title of the canvas.
struct FileComparison {
    std::string reference_path;
    std::string result_path;
    std::string canvas_name;
    std::string canvas_title;
};

//! Of the comparison tests: for each comparison in turn, reads the reference map, then the result
//! map, and draws the result against the reference on a new canvas registered for the report
//! (intensity scales from 1, upper limit free, relative differences within +-1e-4 percent); with
//! print_canvas_names the canvas name is printed on standard output before its drawing. A
//! comparison whose files cannot be read or whose maps cannot be drawn leaves no page and does
//! not stop the others. When any failed, Exceptions::RuntimeErrorException is thrown after the
//! last one, naming every failed comparison with both of its files and the reason.
void drawComparisonsOfFiles(const std::vector<FileComparison>& comparisons,
                            bool print_canvas_names = false);

//! drawComparisonsOfFiles for a single comparison.
void drawComparisonOfFiles(const std::string& reference_path, const std::string& result_path,
                           const std::string& canvas_name, const std::string& canvas_title);

} // namespace Recipe
} // namespace FunctionalTests

#endif // ISGISAXSRECIPE_H
