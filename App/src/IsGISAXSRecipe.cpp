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

void replaceResult(OutputData<double>*& kept_result, OutputData<double>* new_result)
{
    delete kept_result;
    kept_result = new_result;
}

void writeResult(const Simulation& simulation, const std::string& path)
{
    OutputDataIOFactory::writeOutputData(*simulation.getOutputData(), path);
}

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
    if (!p_result)
        throw Exceptions::NullPointerException(
            name + "::analyseResults() -> Error! There is no result to compare: run() first.");
    std::unique_ptr<OutputData<double>> p_reference(
        OutputDataIOFactory::getOutputData(reference_path));
    const bool passed = compareInPlace(*p_result, *p_reference);
    printLine(name + " " + description + " " + verdict(passed));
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

namespace {

//! The message of whatever a reading or drawing step threw.
template <class Step> bool runStep(Step step, std::string& reason)
{
    try {
        step();
        return true;
    } catch (const std::exception& ex) {
        reason = ex.what();
    } catch (const char* text) {
        // The histogram makers throw plain character strings.
        reason = text ? text : "(no message)";
    }
    return false;
}

} // namespace

void drawComparisonsOfFiles(const std::vector<FileComparison>& comparisons,
                            bool print_canvas_names)
{
    std::vector<std::string> failures;
    for (const FileComparison& c : comparisons) {
        std::unique_ptr<OutputData<double>> p_reference, p_result;
        std::string reference_reason, result_reason, reason;
        const bool reference_read = runStep(
            [&] { p_reference.reset(OutputDataIOFactory::getOutputData(c.reference_path)); },
            reference_reason);
        // The result is read even without a reference, so that both damaged files are named.
        const bool result_read = runStep(
            [&] { p_result.reset(OutputDataIOFactory::getOutputData(c.result_path)); },
            result_reason);
        if (reference_read && result_read) {
            if (print_canvas_names)
                printLine(c.canvas_name);
            runStep(
                [&] {
                    IsGISAXSTools::drawOutputDataComparisonResults(
                        *p_result, *p_reference, c.canvas_name, c.canvas_title, 1, -1, 1e-4);
                },
                reason);
        } else {
            reason = reference_reason;
            if (!result_reason.empty())
                reason += (reason.empty() ? "" : "; ") + result_reason;
        }
        if (!reason.empty())
            failures.push_back("the comparison '" + c.canvas_name + "' of the result "
                               + c.result_path + " with the reference " + c.reference_path
                               + " is not drawn: " + reason);
    }
    if (failures.empty())
        return;
    std::ostringstream message;
    message << "FunctionalTests::Recipe::drawComparisonsOfFiles() -> Error! ";
    if (comparisons.size() == 1) {
        message << failures[0];
    } else {
        message << failures.size() << " of " << comparisons.size()
                << " comparisons failed, the others are drawn:";
        for (const std::string& failure : failures)
            message << "\n  " << failure;
    }
    throw Exceptions::RuntimeErrorException(message.str());
}

void drawComparisonOfFiles(const std::string& reference_path, const std::string& result_path,
                           const std::string& canvas_name, const std::string& canvas_title)
{
    drawComparisonsOfFiles({FileComparison{reference_path, result_path, canvas_name, canvas_title}});
}

} // namespace Recipe
} // namespace FunctionalTests
