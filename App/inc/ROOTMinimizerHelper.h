// Option strings and the result report of any ROOT minimizer. An option string is one or more
// commands "key=value" joined by ":"; the general keys set the minimizer's base settings, the
// annealing keys the parameters of the program's own simulated-annealing minimizer. The report
// (options, status, variables, correlations) goes to standard output in a fixed layout; it
// leaves standard output left-adjusted and in scientific notation.
#ifndef ROOTMINIMIZERHELPER_H
#define ROOTMINIMIZERHELPER_H

#include <boost/lexical_cast.hpp>

#include <string>

namespace ROOT {
namespace Math {
class Minimizer;
}
namespace Patch {
class GSLSimAnMinimizer;
}
} // namespace ROOT

//! A value of an option command that is not a number of the key's type (or is outside the
//! key's range, such as a negative call limit). It is a boost::bad_lexical_cast, as the plain
//! conversion failure, but its text names the command, the key and the type expected.
class MinimizerOptionValueError : public boost::bad_lexical_cast {
public:
    MinimizerOptionValueError(const std::string& command, const std::string& key, const std::string& expected);
    virtual const char* what() const noexcept;

private:
    std::string m_message;
};

//! Static functions only; none keeps state between calls.
class ROOTMinimizerHelper {
public:
    //! Applies the commands of options in order; the first command that fails throws and the
    //! commands before it stay applied. Unknown key, or a command without exactly one "=":
    //! Exceptions::LogicErrorException "... Can't parse command '<command>'". A value that is
    //! not a number of the key's type: MinimizerOptionValueError.
    static void setOptions(ROOT::Math::Minimizer* minimizer, const std::string& options);

    //! One command, through the general keys and, for the annealing minimizer, its own keys.
    //! Returns true (failures throw).
    static bool processCommand(ROOT::Math::Minimizer* minimizer, const std::string& command);
    //! "tolerance", "precision" (real), "strategy", "print", "functioncalls", "iterations"
    //! (integer; a limit of 0 leaves the limit unchanged). False for any other key.
    static bool processCommandAll(ROOT::Math::Minimizer* minimizer, const std::string& command);
    //! "ntries", "niters" (integer), "step_size", "k", "t_initial", "mu", "t_min" (real),
    //! stored unchanged. False for any other key.
    static bool processCommandGSLSimAn(ROOT::Patch::GSLSimAnMinimizer* minimizer, const std::string& command);

    //! The whole report: a rule, the minimizer's type and algorithm, then the three sections.
    static void printResults(const ROOT::Math::Minimizer* minimizer, const std::string& minimizerName,
                             const std::string& algorithmName);
    static void printOptions(const ROOT::Math::Minimizer* minimizer);
    static void printStatus(const ROOT::Math::Minimizer* minimizer);
    static void printVariables(const ROOT::Math::Minimizer* minimizer);
};

#endif // ROOTMINIMIZERHELPER_H
