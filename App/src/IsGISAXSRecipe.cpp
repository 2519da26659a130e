/*
 * Sets up the standard materials, detector and beam of a simulation, and compares result maps with
 * reference maps, held in memory or read from files. A comparison turns the result map into its
 * relative differences in place, averages their magnitudes and tests the mean against 1e-10. The
 * row and drawing functions record the failure of a pair as text, so the remaining pairs can still
 * be handled, and throwComparisonFailures reports the collected texts in one exception.
 * compareFiles and analyseSingleResult let a failed read through to their caller instead.
 */
#include "IsGISAXSRecipe.h"

#include "Exceptions.h"
#include "IsGISAXSTools.h"
#include "MaterialManager.h"
#include "OutputDataIOFactory.h"
#include "Simulation.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace FunctionalTests {
namespace Recipe {

// Turns degrees into radians by multiplication: the detector's 2.0 * degree is about 0.0349, the
// beam's -0.2 * degree about -0.00349.
const double degree = M_PI / 180.0;
const complex_t n_particle(0.9994, 2e-8);

const IMaterial* airMaterial()
{
    return MaterialManager::instance().addHomogeneousMaterial("Air", 1.0, 0.0);
}

const IMaterial* substrateMaterial()
{
    return MaterialManager::instance().addHomogeneousMaterial("Substrate", 0.999994, 2e-8);
}

void setStandardDetectorAndBeam(Simulation& simulation)
{
    simulation.setDetectorParameters(100, 0.0, 2.0 * degree, 100, 0.0, 2.0 * degree, true);
    setStandardBeam(simulation);
}

void setStandardBeam(Simulation& simulation)
{
    simulation.setBeamParameters(0.1, -0.2 * degree, 0.0);
}

// Takes ownership of new_result and deletes the map kept so far, which may be null. new_result
// must not be that same map, as the pointer would then refer to a deleted object.
void replaceResult(OutputData<double>*& kept_result, OutputData<double>* new_result)
{
    delete kept_result;
    kept_result = new_result;
}

void writeResult(const Simulation& simulation, const std::string& path)
{
    OutputDataIOFactory::writeOutputData(*simulation.getOutputData(), path);
}

// Overwrites result with (result - reference) / reference, so the caller loses the original
// values. Values 1.1 and 2 against 1 and 2 leave 0.1 and 0 in the map and return 0.05.
double relativeDifference(OutputData<double>& result, const OutputData<double>& reference)
{
    result -= reference;
    result /= reference;
    double sum = 0.0;
    const OutputData<double>& constant_result = result;
    for (OutputData<double>::const_iterator it = constant_result.begin();
         it != constant_result.end(); ++it)
        sum += std::fabs(*it);
    return sum / double(result.getAllocatedSize());
}

bool isAgreement(double mean_relative_difference)
{
    // Written so that NaN fails: a map that holds no numbers agrees with nothing.
    return mean_relative_difference <= 1e-10;
}

bool compareInPlace(OutputData<double>& result, const OutputData<double>& reference)
{
    return isAgreement(relativeDifference(result, reference));
}

void printLine(const std::string& text)
{
    std::cout << text << std::endl;
}

bool analyseSingleResult(OutputData<double>* p_result, const std::string& reference_path,
                         const std::string& name, const std::string& description)
{
    // The pointer is tested before the file is read, so a forgotten run() is reported even when
    // the reference cannot be read either.
    if (!p_result)
        throw Exceptions::NullPointerException(
            name + "::analyseResults() -> Error! There is no result to compare: run() first.");
    std::unique_ptr<OutputData<double>> p_reference(
        OutputDataIOFactory::getOutputData(reference_path));
    const bool passed = compareInPlace(*p_result, *p_reference);
    printLine(name + " " + description + " " + verdict(passed));
    return passed;
}

namespace {

//! Runs a reading, comparing or drawing step; false, with the message of whatever it threw (never
//! empty), when it failed.
template <class Step> bool runStep(Step step, std::string& reason)
{
    try {
        step();
        return true;
    } catch (const std::exception& ex) {
        reason = ex.what();
    } catch (const char* text) {
        // The histogram makers throw plain character strings.
        reason = text ? text : "";
    } catch (const std::string& text) {
        reason = text;
    } catch (...) {
        reason = "an exception of unknown type";
    }
    // readPair takes an empty reason as success and the callers append the text to their messages,
    // so a failure must leave some words.
    if (reason.empty())
        reason = "(an error without a message)";
    return false;
}

//! Reads both maps of a comparison; false with the reasons, joined, when either cannot be read.
//! The result is read even without a reference, so that both damaged files are named.
bool readPair(const std::string& reference_path, const std::string& result_path,
              std::unique_ptr<OutputData<double>>& p_reference,
              std::unique_ptr<OutputData<double>>& p_result, std::string& reason)
{
    // With both files damaged the reasons come out as "first; second"; with one damaged its own
    // text stands alone.
    std::string reference_reason, result_reason;
    const bool reference_read = runStep(
        [&] { p_reference.reset(OutputDataIOFactory::getOutputData(reference_path)); },
        reference_reason);
    const bool result_read = runStep(
        [&] { p_result.reset(OutputDataIOFactory::getOutputData(result_path)); }, result_reason);
    reason = reference_reason;
    if (!result_reason.empty())
        reason += (reason.empty() ? "" : "; ") + result_reason;
    return reference_read && result_read;
}

std::string describePair(const std::string& what, const std::string& reference_path,
                         const std::string& result_path)
{
    return what + " of the result " + result_path + " with the reference " + reference_path;
}

} // namespace

// Returns quietly when nothing failed. One failure among three gives "1 of 3 comparisons failed, "
// followed by the_others and the list; with a total of 1 the single text stands alone and
// the_others is unused.
void throwComparisonFailures(const std::string& where, const std::vector<std::string>& failures,
                             size_t total, const std::string& the_others)
{
    if (failures.empty())
        return;
    std::ostringstream message;
    message << where << " -> Error! ";
    if (total == 1) {
        message << failures[0];
    } else {
        message << failures.size() << " of " << total << " comparisons failed, " << the_others
                << ":";
        for (const std::string& failure : failures)
            message << "\n  " << failure;
    }
    throw Exceptions::RuntimeErrorException(message.str());
}

// Adds one entry to failures when a file cannot be read or the comparison throws. Maps that merely
// differ return false without an entry, so the caller must look at both to tell the two cases
// apart.
bool compareRow(const std::string& directory, const std::string& reference_file,
                const std::string& result_file, std::vector<std::string>& failures)
{
    std::unique_ptr<OutputData<double>> p_reference, p_result;
    std::string reason;
    bool passed = false;
    bool failed = !readPair(directory + reference_file, directory + result_file, p_reference,
                            p_result, reason);
    // The maps are dereferenced only after both reads succeeded; otherwise a pointer could still
    // be null.
    if (!failed)
        failed = !runStep([&] { passed = compareInPlace(*p_result, *p_reference); }, reason);
    if (failed)
        failures.push_back(describePair("the comparison", directory + reference_file,
                                        directory + result_file)
                           + " failed: " + reason);
    return passed;
}

bool compareFiles(const std::string& directory, const std::string& reference_file,
                  const std::string& result_file)
{
    std::unique_ptr<OutputData<double>> p_reference(
        OutputDataIOFactory::getOutputData(directory + reference_file));
    std::unique_ptr<OutputData<double>> p_result(
        OutputDataIOFactory::getOutputData(directory + result_file));
    return compareInPlace(*p_result, *p_reference);
}

void drawComparisonsOfFiles(const std::vector<FileComparison>& comparisons,
                            bool print_canvas_names)
{
    std::vector<std::string> failures;
    for (const FileComparison& c : comparisons) {
        // Declared inside the loop, so both maps are freed before the next pair is read.
        std::unique_ptr<OutputData<double>> p_reference, p_result;
        std::string reason;
        bool failed = !readPair(c.reference_path, c.result_path, p_reference, p_result, reason);
        if (!failed) {
            if (print_canvas_names)
                printLine(c.canvas_name);
            failed = !runStep(
                [&] {
                    // With -1 no upper limit is set for the two maps, as only a positive one is
                    // applied. The 1e-4 is in percent, so the difference map spans relative
                    // differences from -1e-6 to 1e-6.
                    IsGISAXSTools::drawOutputDataComparisonResults(
                        *p_result, *p_reference, c.canvas_name, c.canvas_title, 1, -1, 1e-4);
                },
                reason);
        }
        if (failed)
            failures.push_back(describePair("the comparison '" + c.canvas_name + "'",
                                            c.reference_path, c.result_path)
                               + " is not drawn: " + reason);
    }
    throwComparisonFailures("FunctionalTests::Recipe::drawComparisonsOfFiles()", failures,
                            comparisons.size(), "the others are drawn");
}

void drawComparisonOfFiles(const std::string& reference_path, const std::string& result_path,
                           const std::string& canvas_name, const std::string& canvas_title)
{
    drawComparisonsOfFiles({FileComparison{reference_path, result_path, canvas_name, canvas_title}});
}

} // namespace Recipe
} // namespace FunctionalTests
