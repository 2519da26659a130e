// Option commands and the result report of ROOT minimizers.
#include "ROOTMinimizerHelper.h"

#include "Exceptions.h"
#include "ROOTGSLSimAnMinimizer.h"
#include "Utils.h"

#include "Math/IOptions.h"
#include "Math/Minimizer.h"
#include "Math/MinimizerOptions.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <map>
#include <vector>

// Deriving from boost::bad_lexical_cast lets handlers written for failed conversions catch this
// error too, now with the option and the command named in the text. The type pair passed to the
// base is the same for integer options; the message carries the real expectation.
MinimizerOptionValueError::MinimizerOptionValueError(const std::string& command, const std::string& key,
                                                     const std::string& expected)
    : boost::bad_lexical_cast(typeid(std::string), typeid(double)),
      m_message("ROOTMinimizerHelper::processCommand() -> Error! Value of option '" + key + "' in command '" +
                command + "' is not " + expected)
{
}

// The text is a member built in the constructor, so the returned pointer stays valid as long as
// the exception object lives.
const char* MinimizerOptionValueError::what() const noexcept
{
    return m_message.c_str();
}

namespace {

// Key and value of a command "key=value"; false when the command has no "=" or more than one.
bool SplitCommand(const std::string& command, std::string& key, std::string& value)
{
    // "tolerance=0.1" gives two pieces and is accepted, "tolerance" gives one and "a=b=c" three.
    // On failure key and value are left untouched.
    const std::vector<std::string> pieces = Utils::String::Split(command, "=");
    if (pieces.size() != 2)
        return false;
    key = pieces[0];
    value = pieces[1];
    return true;
}

// lexical_cast converts the whole string or fails, so "10.5", "1e4" and "10 " are rejected, as is
// a number too large for int. The replacement error is thrown from inside the handler and
// therefore is not caught by it again.
int IntValue(const std::string& command, const std::string& key, const std::string& value)
{
    try {
        return boost::lexical_cast<int>(value);
    } catch (const boost::bad_lexical_cast&) {
        throw MinimizerOptionValueError(command, key, "an integer");
    }
}

// The text is read as a signed int first, because lexical_cast to an unsigned type accepts "-1"
// and wraps it to a huge limit. Zero passes.
unsigned int LimitValue(const std::string& command, const std::string& key, const std::string& value)
{
    const int v = IntValue(command, key, value);
    if (v < 0)
        throw MinimizerOptionValueError(command, key, "a limit of 0 or more");
    return static_cast<unsigned int>(v);
}

double RealValue(const std::string& command, const std::string& key, const std::string& value)
{
    double v = 0;
    try {
        v = boost::lexical_cast<double>(value);
    } catch (const boost::bad_lexical_cast&) {
        throw MinimizerOptionValueError(command, key, "a real number");
    }
    // lexical_cast reads "nan" and "inf" as valid doubles, hence this second test. It must stay
    // outside the try block: MinimizerOptionValueError is itself a bad_lexical_cast, so the
    // handler above would catch it and replace its message.
    if (!std::isfinite(v))
        throw MinimizerOptionValueError(command, key, "a finite real number");
    return v;
}

// Label of a report line: left-adjusted in 25 characters, then ": ".
std::ostream& Label(const std::string& label)
{
    // setw holds for the label alone, while std::left stays set on std::cout. The stream is
    // returned so that the caller can append the value: "  Strategy" has 10 characters and gets 15
    // blanks before the colon. A longer label is printed in full and shifts its line.
    return std::cout << std::setw(25) << std::left << label << ": ";
}

std::string StatusText(int status)
{
    static const std::map<int, std::string> texts = {{0, "OK, valid minimum"},
                                                     {1, "Didn't converge, covariance was made pos defined"},
                                                     {2, "Didn't converge, Hesse is invalid"},
                                                     {3, "Didn't converge, Edm is above max"},
                                                     {4, "Didn't converge, reached call limit"},
                                                     {5, "Didn't converge, unknown failure"}};
    // A code outside the table gives an empty text, so the report still shows the number, followed
    // by empty quotes.
    const auto it = texts.find(status);
    return it == texts.end() ? std::string() : it->second;
}

std::string ValidErrorText(bool valid)
{
    return valid ? "Performed detailed error validation" : "No detailed error validation";
}

std::string CovarianceText(int status)
{
    static const std::map<int, std::string> texts = {{-1, "not available (inversion failed or Hesse failed)"},
                                                     {0, "available but not positive defined"},
                                                     {1, "covariance only approximate"},
                                                     {2, "full matrix but forced pos def"},
                                                     {3, "full accurate"}};
    const auto it = texts.find(status);
    return it == texts.end() ? std::string() : it->second;
}

} // namespace

void ROOTMinimizerHelper::setOptions(ROOT::Math::Minimizer* minimizer, const std::string& options)
{
    // Commands run from left to right, so the later of two commands with the same key wins. A bad
    // command throws and stops the loop, with the commands before it already in force:
    // "tolerance=0.1:foo=1" sets the tolerance and then fails on foo.
    const std::vector<std::string> commands = Utils::String::Split(options, ":");
    for (size_t i = 0; i < commands.size(); ++i)
        processCommand(minimizer, commands[i]);
}

// A command counts as processed if either the general keys or the annealing keys know it. A known
// key with a bad value leaves through the exception of the value readers, so the error below is
// about unknown keys and malformed commands.
bool ROOTMinimizerHelper::processCommand(ROOT::Math::Minimizer* minimizer, const std::string& command)
{
    bool processed = processCommandAll(minimizer, command);
    // The cast yields null for other minimizers, so "ntries=100" is an error for them. The
    // annealing handler stands left of the || so that it runs even when the general keys already
    // matched.
    if (ROOT::Patch::GSLSimAnMinimizer* siman = dynamic_cast<ROOT::Patch::GSLSimAnMinimizer*>(minimizer))
        processed = processCommandGSLSimAn(siman, command) || processed;
    if (!processed)
        throw Exceptions::LogicErrorException(
            "ROOTMinimizerOptionsHelper::processCommand() -> Error! Can't parse command '" + command + "'");
    return true;
}

bool ROOTMinimizerHelper::processCommandAll(ROOT::Math::Minimizer* minimizer, const std::string& command)
{
    std::string key, value;
    // False means "not mine" and is no error yet; processCommand() decides after trying both
    // handlers. The value is converted only in the branch whose key matched, so an unknown key is
    // never reported as a bad value.
    if (!SplitCommand(command, key, value))
        return false;
    if (key == "tolerance")
        minimizer->SetTolerance(RealValue(command, key, value));
    else if (key == "precision")
        minimizer->SetPrecision(RealValue(command, key, value));
    else if (key == "strategy")
        minimizer->SetStrategy(IntValue(command, key, value));
    else if (key == "print")
        minimizer->SetPrintLevel(IntValue(command, key, value));
    else if (key == "functioncalls")
        minimizer->SetMaxFunctionCalls(LimitValue(command, key, value));
    else if (key == "iterations")
        minimizer->SetMaxIterations(LimitValue(command, key, value));
    else
        return false;
    return true;
}

bool ROOTMinimizerHelper::processCommandGSLSimAn(ROOT::Patch::GSLSimAnMinimizer* minimizer,
                                                 const std::string& command)
{
    std::string key, value;
    if (!SplitCommand(command, key, value))
        return false;
    // The reference leads into the solver's own parameters, so the assignments below take effect
    // directly and need no write-back.
    ROOT::Math::GSLSimAnParams& pars = minimizer->getSolver().Params();
    if (key == "ntries")
        pars.n_tries = IntValue(command, key, value);
    else if (key == "niters")
        pars.iters_fixed_T = IntValue(command, key, value);
    else if (key == "step_size")
        pars.step_size = RealValue(command, key, value);
    else if (key == "k")
        pars.k = RealValue(command, key, value);
    else if (key == "t_initial")
        pars.t_initial = RealValue(command, key, value);
    else if (key == "mu")
        pars.mu = RealValue(command, key, value);
    else if (key == "t_min")
        pars.t_min = RealValue(command, key, value);
    else
        return false;
    return true;
}

void ROOTMinimizerHelper::printResults(const ROOT::Math::Minimizer* minimizer, const std::string& minimizerName,
                                       const std::string& algorithmName)
{
    std::cout << "-----------------------------------------------------" << std::endl;
    Label("  MinimizerType") << minimizerName << std::endl;
    Label("  MinimizerAlgorithm") << algorithmName << std::endl;
    printOptions(minimizer);
    printStatus(minimizer);
    printVariables(minimizer);
}

void ROOTMinimizerHelper::printOptions(const ROOT::Math::Minimizer* minimizer)
{
    std::cout << "--- Options -----------------------------------------" << std::endl;
    Label("  Strategy") << minimizer->Strategy() << std::endl;
    Label("  Tolerance") << minimizer->Tolerance() << std::endl;
    Label("  MaxFunctionCalls") << minimizer->MaxFunctionCalls() << std::endl;
    Label("  MaxIterations") << minimizer->MaxIterations() << std::endl;
    Label("  Precision") << minimizer->Precision() << std::endl;
    Label("  ErrorDefinition") << minimizer->ErrorDef() << " (1-chi2, 0.5 likelihood)" << std::endl;
    // The local copy keeps the options object alive while its extra options are looked at. The
    // cast prints their address, which shows whether there are any but not what they contain.
    const ROOT::Math::MinimizerOptions options = minimizer->Options();
    Label("  ExtraOptions") << static_cast<const void*>(options.ExtraOptions()) << std::endl;
}

void ROOTMinimizerHelper::printStatus(const ROOT::Math::Minimizer* minimizer)
{
    std::cout << "--- Status ------------------------------------------ " << std::endl;
    Label("  Status           ") << minimizer->Status() << " '" << StatusText(minimizer->Status()) << "'"
                                 << std::endl;
    Label("  IsValidError     ") << (minimizer->IsValidError() ? 1 : 0) << " '"
                                 << ValidErrorText(minimizer->IsValidError()) << "'" << std::endl;
    Label("  CovMatrixStatus") << minimizer->CovMatrixStatus() << " '"
                               << CovarianceText(minimizer->CovMatrixStatus()) << "'" << std::endl;
    Label("  NCalls") << minimizer->NCalls() << std::endl;
    // std::scientific and the precision stay set on std::cout after this line, so later
    // floating-point output keeps this format until something changes it.
    Label("  MinValue") << std::scientific << std::setprecision(8) << minimizer->MinValue() << std::endl;
    Label("  Edm") << std::scientific << std::setprecision(8) << minimizer->Edm() << std::endl;
}

void ROOTMinimizerHelper::printVariables(const ROOT::Math::Minimizer* minimizer)
{
    const unsigned int ndim = minimizer->NDim();
    std::cout << "--- Variables ---------------------------------------" << std::endl;
    Label("  NumberOfVariables") << minimizer->NFree() << " (free), " << ndim << " (total) " << std::endl;
    Label("  Errors") << (minimizer->Errors() ? "yes, see below" : "no access") << std::endl;

    std::cout << "      " << std::setw(5) << std::left << "Npar" << std::setw(39) << std::left << " Name"
              << std::setw(14) << std::left << "Value" << std::setw(14) << std::left << "Error" << std::setw(14)
              << std::left << "GlobalCC" << std::endl;

    // Either array may be null; the table then shows zeros, and the "Errors" line above tells
    // whether the errors are real.
    const double* x = minimizer->X();
    const double* errors = minimizer->Errors();
    for (unsigned int i = 0; i < ndim; ++i) {
        std::string name = minimizer->VariableName(i);
        // resize() pads short names and cuts long ones to 38 characters. With the blank printed
        // after it the name takes 39, the width of the " Name" header, so the columns stay
        // aligned.
        name.resize(38, ' ');
        std::cout << "      " << std::setw(5) << std::left << i << name << " " << std::scientific
                  << std::setprecision(6) << std::setw(14) << std::left << (x ? x[i] : 0.) << std::setw(14)
                  << std::left << (errors ? errors[i] : 0.) << std::setw(14) << std::left << minimizer->GlobalCC(i)
                  << std::endl;
    }

    std::cout << "--- Correlations-------------------------------------" << std::endl;
    for (unsigned int i = 0; i < ndim; ++i) {
        std::cout << "      ";
        // The full square matrix is printed, fixed variables included. A value such as
        // -1.000000e+00 takes 13 characters, so a width of 14 still leaves a blank between
        // neighbours.
        for (unsigned int j = 0; j < ndim; ++j)
            std::cout << std::scientific << std::setprecision(6) << std::setw(14) << minimizer->Correlation(i, j);
        std::cout << std::endl;
    }
}
