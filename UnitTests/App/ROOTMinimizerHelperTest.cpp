// Option strings applied key by key to ROOT minimizers, and the result report in its exact
// layout, on a scripted minimizer with fixed values.
#include "ROOTMinimizerHelper.h"

#include "Exceptions.h"
#include "ROOTGSLSimAnMinimizer.h"

#include "Math/Factory.h"
#include "Math/Minimizer.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A minimizer whose every result is set by the test.
class ScriptedMinimizer : public ROOT::Math::Minimizer {
public:
    // The defaults show up in the expected report: 42 calls, 12.5 as 1.25000000e+01 and 1e-5 as
    // 1.00000000e-05. Covariance status -1 selects the 'not available' text, and one free variable
    // against two in total keeps the two counts distinguishable.
    ScriptedMinimizer() : ncalls(42), minValue(12.5), edm(1e-5), nfree(1), covStatus(-1) {}
    void SetFunction(const ROOT::Math::IMultiGenFunction&) {}
    bool SetVariable(unsigned int, const std::string&, double, double) { return true; }
    bool Minimize() { return true; }
    double MinValue() const { return minValue; }
    double Edm() const { return edm; }
    // An empty vector has no first element to point at, so null stands for "no values"; Errors()
    // follows the same rule.
    const double* X() const { return x.empty() ? 0 : &x[0]; }
    const double* MinGradient() const { return 0; }
    unsigned int NCalls() const { return ncalls; }
    // The dimension follows x, so a test sets it by filling x. names needs an entry per variable,
    // and so does errors unless it is empty, because nothing here compares the lengths.
    unsigned int NDim() const { return x.size(); }
    unsigned int NFree() const { return nfree; }
    bool ProvidesError() const { return !errors.empty(); }
    const double* Errors() const { return errors.empty() ? 0 : &errors[0]; }
    // Covariances lie row by row in one flat vector of n * n values, n being x.size(): with two
    // variables, element (1, 0) is cov[2].
    double CovMatrix(unsigned int i, unsigned int j) const { return cov.empty() ? 0 : cov[i * x.size() + j]; }
    int CovMatrixStatus() const { return covStatus; }
    std::string VariableName(unsigned int i) const { return names[i]; }
    // fStatus belongs to the ROOT base class, whose Status() returns it; the setter lets a test
    // choose the reported code.
    void setStatus(int s) { fStatus = s; }

    unsigned int ncalls;
    double minValue, edm;
    unsigned int nfree;
    int covStatus;
    std::vector<double> x, errors, cov;
    std::vector<std::string> names;
};

// Standard output's format as a fresh stream has it, restored at the end of each test.
class StreamState {
public:
    StreamState() : m_flags(std::cout.flags()), m_precision(std::cout.precision())
    {
        // A new stream starts with these flags and precision 6. Setting them makes the expected
        // 0.01 and -1 independent of the format that code run earlier in the process left on
        // std::cout.
        std::cout.flags(std::ios::skipws | std::ios::dec);
        std::cout.precision(6);
    }
    // Runs on any way out of the test body, so an exception or a fatal assertion doesn't carry the
    // changed format into the next test.
    ~StreamState()
    {
        std::cout.flags(m_flags);
        std::cout.precision(m_precision);
    }

private:
    std::ios::fmtflags m_flags;
    std::streamsize m_precision;
};

std::string report(const ROOT::Math::Minimizer& m)
{
    // The capture redirects where the output goes, not how it is formatted, so flags changed by
    // printResults() outlast the call. The names in the report's header come from the two string
    // arguments.
    testing::internal::CaptureStdout();
    ROOTMinimizerHelper::printResults(&m, "Minuit2", "Migrad");
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(ROOTMinimizerHelperTest, ReportLayoutAndTheFormatItLeavesBehind)
{
    StreamState state;
    ScriptedMinimizer m;
    // Code 7 has no text, so the report shows empty quotes after the number.
    m.setStatus(7);
    m.x = {1.5, -2.25};
    m.errors = {0.5, 0.2};
    // The correlations follow from this matrix: 0.05 / (sqrt(0.25) * sqrt(0.04)) = 0.05 / (0.5 *
    // 0.2) = 0.5 off the diagonal, and 1 on it.
    m.cov = {0.25, 0.05, 0.05, 0.04};
    // The first name has 40 letters and is cut to 38 in the table; the short one is padded, so the
    // value column starts at the same place in both rows.
    m.names = {"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN", "abc"};
    // Both reports share this part because its real numbers are in scientific notation whatever
    // format the stream had before. GlobalCC isn't overridden by the scripted class, so the column
    // shows the base class's -1.
    const std::string status =
        "--- Status ------------------------------------------ \n"
        "  Status                 : 7 ''\n"
        "  IsValidError           : 0 'No detailed error validation'\n"
        "  CovMatrixStatus        : -1 'not available (inversion failed or Hesse failed)'\n"
        "  NCalls                 : 42\n"
        "  MinValue               : 1.25000000e+01\n"
        "  Edm                    : 1.00000000e-05\n"
        "--- Variables ---------------------------------------\n"
        "  NumberOfVariables      : 1 (free), 2 (total) \n"
        "  Errors                 : yes, see below\n"
        "      Npar  Name                                  Value         Error         GlobalCC      \n"
        "      0    abcdefghijklmnopqrstuvwxyzABCDEFGHIJKL 1.500000e+00  5.000000e-01  -1.000000e+00 \n"
        "      1    abc                                    -2.250000e+00 2.000000e-01  -1.000000e+00 \n"
        "--- Correlations-------------------------------------\n"
        "      1.000000e+00  5.000000e-01  \n"
        "      5.000000e-01  1.000000e+00  \n";
    EXPECT_EQ(report(m), "-----------------------------------------------------\n"
                         "  MinimizerType          : Minuit2\n"
                         "  MinimizerAlgorithm     : Migrad\n"
                         "--- Options -----------------------------------------\n"
                         "  Strategy               : 1\n"
                         "  Tolerance              : 0.01\n"
                         "  MaxFunctionCalls       : 0\n"
                         "  MaxIterations          : 0\n"
                         "  Precision              : -1\n"
                         "  ErrorDefinition        : 1 (1-chi2, 0.5 likelihood)\n"
                         "  ExtraOptions           : 0\n" +
                             status);
    // The report leaves standard output in scientific notation with 6 digits, so a second
    // report writes its options' real values that way.
    EXPECT_EQ(report(m), "-----------------------------------------------------\n"
                         "  MinimizerType          : Minuit2\n"
                         "  MinimizerAlgorithm     : Migrad\n"
                         "--- Options -----------------------------------------\n"
                         "  Strategy               : 1\n"
                         "  Tolerance              : 1.000000e-02\n"
                         "  MaxFunctionCalls       : 0\n"
                         "  MaxIterations          : 0\n"
                         "  Precision              : -1.000000e+00\n"
                         "  ErrorDefinition        : 1.000000e+00 (1-chi2, 0.5 likelihood)\n"
                         "  ExtraOptions           : 0\n" +
                             status);
}

TEST(ROOTMinimizerHelperTest, StatusAndCovarianceTextsAndAMinimizerWithoutVariablesOrErrors)
{
    StreamState state;
    struct Case {
        int status;
        int cov;
        const char* statusLine;
        const char* covLine;
    };
    // The status and covariance texts are independent of each other, so each row covers one code
    // of both kinds. Status -1 and covariance status 4 have no text and give empty quotes.
    const Case cases[] = {
        {0, 3, "  Status                 : 0 'OK, valid minimum'\n", "  CovMatrixStatus        : 3 'full accurate'\n"},
        {4, 1, "  Status                 : 4 'Didn't converge, reached call limit'\n",
         "  CovMatrixStatus        : 1 'covariance only approximate'\n"},
        {-1, 0, "  Status                 : -1 ''\n",
         "  CovMatrixStatus        : 0 'available but not positive defined'\n"},
        {5, 4, "  Status                 : 5 'Didn't converge, unknown failure'\n", "  CovMatrixStatus        : 4 ''\n"},
    };
    for (const Case& c : cases) {
        ScriptedMinimizer m;
        // The default of 1 would print one free variable out of none.
        m.nfree = 0;
        m.setStatus(c.status);
        m.covStatus = c.cov;
        testing::internal::CaptureStdout();
        ROOTMinimizerHelper::printStatus(&m);
        ROOTMinimizerHelper::printVariables(&m);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.statusLine), std::string::npos) << out;
        EXPECT_NE(out.find(c.covLine), std::string::npos) << out;
        // With no variables the table is just its heading, followed at once by the correlations
        // heading. X() and Errors() return null here, so printing must not read through them.
        EXPECT_NE(out.find("  NumberOfVariables      : 0 (free), 0 (total) \n"
                           "  Errors                 : no access\n"
                           "      Npar  Name                                  Value         Error         GlobalCC      \n"
                           "--- Correlations-------------------------------------\n"),
                  std::string::npos)
            << out;
    }
    // Without errors the error column is zeros.
    ScriptedMinimizer m;
    m.x = {1.0};
    m.names = {"p"};
    testing::internal::CaptureStdout();
    ROOTMinimizerHelper::printVariables(&m);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "      0    p                                      1.000000e+00  0.000000e+00  -1.000000e+00 \n"),
              std::string::npos);
}

TEST(ROOTMinimizerHelperTest, OptionsAreAppliedKeyByKey)
{
    std::unique_ptr<ROOT::Math::Minimizer> minuit(ROOT::Math::Factory::CreateMinimizer("Minuit2", "Migrad"));
    ROOT::Patch::GSLSimAnMinimizer siman(0);
    // Distinct non-zero limits make it visible below that a limit of 0 changes nothing.
    minuit->SetMaxIterations(500);
    minuit->SetMaxFunctionCalls(700);

    // A colon separates the commands and an equals sign splits key from value.
    ROOTMinimizerHelper::setOptions(minuit.get(), "tolerance=0.001:strategy=2:print=0:precision=1e-9");
    EXPECT_DOUBLE_EQ(minuit->Tolerance(), 0.001);
    EXPECT_EQ(minuit->Strategy(), 2);
    EXPECT_DOUBLE_EQ(minuit->Precision(), 1e-9);
    // For these two keys 0 means "keep the present limit", so 500 and 700 survive; a positive
    // number replaces them.
    ROOTMinimizerHelper::setOptions(minuit.get(), "iterations=0:functioncalls=0");
    EXPECT_EQ(minuit->MaxIterations(), 500u);
    EXPECT_EQ(minuit->MaxFunctionCalls(), 700u);
    ROOTMinimizerHelper::setOptions(minuit.get(), "iterations=20:functioncalls=30");
    EXPECT_EQ(minuit->MaxIterations(), 20u);
    EXPECT_EQ(minuit->MaxFunctionCalls(), 30u);

    // The annealing keys take 0 literally: ntries=0 sets n_tries to 0, unlike the two limits
    // above.
    ROOTMinimizerHelper::setOptions(&siman, "ntries=0:niters=3:step_size=0.5:k=2:t_initial=7:mu=1.2:t_min=0.3");
    const ROOT::Math::GSLSimAnParams& p = siman.getSolver().Params();
    EXPECT_EQ(p.n_tries, 0);
    EXPECT_EQ(p.iters_fixed_T, 3);
    EXPECT_DOUBLE_EQ(p.step_size, 0.5);
    EXPECT_DOUBLE_EQ(p.k, 2);
    EXPECT_DOUBLE_EQ(p.t_initial, 7);
    EXPECT_DOUBLE_EQ(p.mu, 1.2);
    EXPECT_DOUBLE_EQ(p.t_min, 0.3);
    // processCommand() handles a single command and returns true when it was applied. The
    // annealing minimizer accepts the general keys besides its own.
    EXPECT_TRUE(ROOTMinimizerHelper::processCommand(&siman, "tolerance=0.5"));
    EXPECT_DOUBLE_EQ(siman.Tolerance(), 0.5);
}

TEST(ROOTMinimizerHelperTest, BadCommandsAreRefusedByNameAndTheCommandsBeforeStayApplied)
{
    std::unique_ptr<ROOT::Math::Minimizer> minuit(ROOT::Math::Factory::CreateMinimizer("Minuit2", "Migrad"));
    ROOT::Patch::GSLSimAnMinimizer siman(0);
    // The minimizers are borrowed, not owned, and shared by several rows, so what one row applies
    // is still there for the next.
    struct Case {
        ROOT::Math::Minimizer* minimizer;
        std::string options;
        bool valueError; // else: the "Can't parse command" error
        std::string message;
    };
    const std::string parse = "ROOTMinimizerOptionsHelper::processCommand() -> Error! Can't parse command '";
    const std::string value = "ROOTMinimizerHelper::processCommand() -> Error! Value of option '";
    // Keys are case-sensitive, and ntries is unknown to Minuit2 though the annealing minimizer
    // takes it. A trailing colon leaves an empty command, hence the empty name in that message. A
    // blank before a number makes it unreadable as an integer.
    const std::vector<Case> cases = {
        {minuit.get(), "Tolerance=0.001", false, parse + "Tolerance=0.001'"},
        {minuit.get(), "strategy=2:ntries=5", false, parse + "ntries=5'"},
        {&siman, "strategy=2:bogus=1", false, parse + "bogus=1'"},
        {minuit.get(), "strategy=2:tolerance", false, parse + "tolerance'"},
        {minuit.get(), "strategy=2:tolerance=1=2", false, parse + "tolerance=1=2'"},
        {minuit.get(), "strategy=2:", false, parse + "'"},
        {minuit.get(), "strategy=2:tolerance=abc", true,
         value + "tolerance' in command 'tolerance=abc' is not a real number"},
        {minuit.get(), "strategy=2:tolerance=nan", true,
         value + "tolerance' in command 'tolerance=nan' is not a finite real number"},
        {minuit.get(), "strategy=2:print=1.5", true, value + "print' in command 'print=1.5' is not an integer"},
        {minuit.get(), "strategy=2:functioncalls=-1", true,
         value + "functioncalls' in command 'functioncalls=-1' is not a limit of 0 or more"},
        {&siman, "strategy=2:niters= 3", true, value + "niters' in command 'niters= 3' is not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Back to 0, so that a 2 found afterwards can only come from this row's first command.
        c.minimizer->SetStrategy(0);
        // The two kinds of refusal have different exception types; valueError says which handler a
        // row must reach, and the message is compared in full.
        try {
            ROOTMinimizerHelper::setOptions(c.minimizer, c.options);
            ADD_FAILURE() << "accepted";
        } catch (const boost::bad_lexical_cast& e) {
            EXPECT_TRUE(c.valueError);
            EXPECT_EQ(std::string(e.what()), c.message);
        } catch (const Exceptions::LogicErrorException& e) {
            EXPECT_FALSE(c.valueError);
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Commands run from left to right without rollback, so strategy=2 holds although a later
        // command was refused. The first row has no such command and is left out.
        if (c.options.compare(0, 10, "strategy=2") == 0) {
            EXPECT_EQ(c.minimizer->Strategy(), 2);
        }
    }
}
