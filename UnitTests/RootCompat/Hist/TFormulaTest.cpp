// The formula parser: every formula string the program uses, the operators and functions, and
// malformed formulas.
#include "TF1.h"
#include "TF2.h"
#include "TFormula.h"
#include "TMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

// Runs formula strings through TFormula and compares each value with the same expression in plain
// C++, then feeds it broken and extreme text. A table row holds a formula, its inputs, the
// expected value and the expected parameter and dimension counts, and one parameterised body
// checks every row. A second table holds formulas that must be refused with std::invalid_argument.
// The remaining tests cover nesting depth, very long chains, error message length, and TF1 and TF2
// built on formulas.
struct FormulaCase {
    const char* formula;
    // SetParameters gets only a bare pointer to these values, with no length, so a row must list
    // as many as npar says.
    std::vector<double> params;
    double x, y;
    std::function<double(double, double, const std::vector<double>&)> expected;
    // Highest parameter index plus one, not the number of parameters that appear: the row with
    // "abs(-[3])" expects 4 and so passes four values, three of them unused zeros.
    int npar;
    // A formula without any variable still counts as one-dimensional, so "2^3^2" expects 1. Using
    // y makes it 2.
    int ndim;
};

class ProgramFormulas : public testing::TestWithParam<FormulaCase> {};

TEST_P(ProgramFormulas, EvaluatesAsWritten)
{
    const auto& c = GetParam();
    TFormula f("f", c.formula);
    EXPECT_EQ(f.GetNpar(), c.npar);
    EXPECT_EQ(f.GetNdim(), c.ndim);
    f.SetParameters(c.params.data());
    double want = c.expected(c.x, c.y, c.params);
    // The tolerance is relative for large results and absolute below 1: for 512 it is 5.12e-10,
    // for 0.51 it is 1e-12.
    EXPECT_NEAR(f.Eval(c.x, c.y), want, 1e-12 * std::max(1.0, std::fabs(want))) << c.formula;
}

// The short arithmetic rows pin precedence and grouping. "-x^2" at 3 is -9, so the power binds
// before the sign. "2^3^2" groups from the right as 2^9 = 512, while "10-4-3 + 8/2/2" groups from
// the left as 3 + 2 = 5. "2**-1 + 1e-3*x" at 10 is 0.5 + 0.01, which needs a signed exponent and a
// number in scientific notation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFormulas,
    testing::Values(
        FormulaCase{"exp(-x*x*[0])", {1}, 0.7, 0, [](double x, double, const std::vector<double>& p) {
                        return std::exp(-x * x * p[0]);
                    }, 1, 1},
        FormulaCase{"0.5*sqrt(3.1415926/[0])*exp(-(2*3.1415926*x)*(2*3.1415926*x)/4/[0])", {1.3}, 0.21, 0,
                    [](double x, double, const std::vector<double>& p) {
                        // Repeats the shortened constant of the formula text; M_PI here would
                        // shift the result by about 1e-9, far beyond the tolerance.
                        return 0.5 * std::sqrt(3.1415926 / p[0])
                               * std::exp(-(2 * 3.1415926 * x) * (2 * 3.1415926 * x) / 4 / p[0]);
                    }, 1, 1},
        FormulaCase{"[0]*TMath::Gaus(x,[1],[2])*TMath::Gaus(y,[3],[4])", {1, 50, 1, 20, 0.4}, 50.7, 19.9,
                    [](double x, double y, const std::vector<double>& p) {
                        // Both sides call the same TMath::Gaus, so this row checks the parsing,
                        // the argument order and the use of y, not the Gaussian itself.
                        return p[0] * TMath::Gaus(x, p[1], p[2]) * TMath::Gaus(y, p[3], p[4]);
                    }, 5, 2},
        FormulaCase{"-x^2", {}, 3, 0, [](double x, double, const std::vector<double>&) { return -(x * x); }, 0, 1},
        FormulaCase{"2^3^2", {}, 0, 0, [](double, double, const std::vector<double>&) { return 512.0; }, 0, 1},
        FormulaCase{"2**-1 + 1e-3*x", {}, 10, 0, [](double, double, const std::vector<double>&) { return 0.51; }, 0, 1},
        FormulaCase{"10-4-3 + 8/2/2", {}, 0, 0, [](double, double, const std::vector<double>&) { return 5.0; }, 0, 1},
        FormulaCase{"sin(x)*cos(y) + log(2) - pow(x, 2) + abs(-[3])", {0, 0, 0, 4}, 0.3, 0.2,
                    [](double x, double y, const std::vector<double>& p) {
                        // The absolute value of -[3] is [3] itself because the row sets it to 4.
                        return std::sin(x) * std::cos(y) + std::log(2) - x * x + p[3];
                    }, 4, 2},
        FormulaCase{"TMath::Pi()*pi + TMath::Sqrt(x)", {}, 4, 0,
                    [](double, double, const std::vector<double>&) { return M_PI * M_PI + 2; }, 0, 1}));

// The parameter is the bare formula text, since the expected outcome is the same for all rows.
class MalformedFormulas : public testing::TestWithParam<const char*> {};

TEST_P(MalformedFormulas, AreRefusedWithTheFormulaInTheMessage)
{
    const char* text = GetParam();
    try {
        TFormula f("bad", text);
        // Reached only when the constructor did not throw.
        FAIL() << "accepted: " << text;
    } catch (const std::invalid_argument& e) {
        // The message must quote the whole formula between double quotes; for the empty formula
        // that means two quotes side by side.
        EXPECT_NE(std::string(e.what()).find(std::string("\"") + text + "\""), std::string::npos) << e.what();
    }
}

// The rows cover blank text, unclosed brackets, missing operands, a parameter index that is not a
// number, unknown names, wrong argument counts and text left over after a complete expression,
// such as "2 3" or "(x))".
INSTANTIATE_TEST_SUITE_P(Cases, MalformedFormulas,
                         testing::Values("", "   ", "exp(-x*x*[0]", "[0]*", "x +* 2", "[a]", "[0", "foo(x)", "w+1",
                                         "TMath::Gaus()", "pow(x)", "sqrt(x,2)", "(x))", "2 3", "x[0]",
                                         "TMath::Gaus(x,[1],[2])*TMath::Gaus(y,[3],[4]", "exp(-x*x*[0]))"));

TEST(TFormulaTest, DeepNestingIsRefusedNotOverflowed)
{
    // Never closed, so it is invalid at any depth; the point is that the refusal arrives as an
    // exception instead of exhausting the stack.
    std::string deep(100000, '(');
    EXPECT_THROW(TFormula("deep", (deep + "x").c_str()), std::invalid_argument);
    // A chain of signs before x is well formed, so only the depth limit can refuse this one.
    std::string signs(100000, '-');
    EXPECT_THROW(TFormula("signs", (signs + "x").c_str()), std::invalid_argument);
    // Fifty levels lie well under the limit of 400 and must still evaluate.
    std::string nested = std::string(50, '(') + "x" + std::string(50, ')');
    EXPECT_DOUBLE_EQ(TFormula("ok", nested.c_str()).Eval(2), 2);
}

TEST(TFormulaTest, LongChainsEvaluateAndLongBadFormulasGiveShortMessages)
{
    // 100000 terms of x joined by 99999 plus signs, 199999 characters in all. A flat chain must
    // not count as nesting, and at 0.5 it gives 50000.
    std::string sum = "x";
    for (int i = 1; i < 100000; ++i)
        sum += "+x";
    EXPECT_DOUBLE_EQ(TFormula("sum", sum.c_str()).Eval(0.5), 50000);
    std::string mixed = "[0]";
    // Each appended piece leaves the value unchanged: odd steps multiply and divide the last term
    // by x, then subtract and add 1; even steps subtract and add [0]. The result therefore stays
    // at [0] = 3, up to rounding.
    for (int i = 1; i < 100000; ++i)
        mixed += i % 2 ? "*x/x-1+1" : "-[0]+[0]";
    TFormula chain("chain", mixed.c_str());
    chain.SetParameter(0, 3);
    EXPECT_NEAR(chain.Eval(2), 3, 1e-9);

    // The reason is a fragment of the message, so the same formula can appear in several rows that
    // each check another part of it.
    struct BadCase {
        std::string formula;
        const char* reason;
    };
    // 401 levels is the first depth over the limit. The sum has 199999 characters, so in sum +
    // "+*x" the plus is at position 199999, the star at 200000 and the length is 200002. The rows
    // with "..." expect the message to show a shortened excerpt around the error.
    const BadCase cases[] = {
        {std::string(401, '(') + "x" + std::string(401, ')'), "nesting deeper than 400 levels"},
        {std::string(401, '-') + "x", "nesting deeper than 400 levels"},
        {std::string(401, '(') + "x" + std::string(401, ')'), "...(((("},
        {sum + "+*x", "unexpected '*' at position 200000 of 200002"},
        {sum + "+*x", "cannot parse \"...x+x+"},
        {sum + "+*x", "+x+*x\": unexpected"},
        {"w" + sum, "unknown name 'wx' at position 0 of 200000"},
    };
    for (const auto& c : cases) {
        try {
            TFormula f("bad", c.formula.c_str());
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "accepted: " << c.formula.substr(0, 80);
        } catch (const std::invalid_argument& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
            // Holds even for formulas of 200000 characters, which the message therefore cannot
            // quote in full.
            EXPECT_LT(msg.size(), 200u) << msg.substr(0, 300);
        }
    }
}

TEST(TFormulaTest, FunctionsFromFormulasCarryTheirParameters)
{
    TF1 fcor("fcor", "exp(-x*x*[0])", -10, 10);
    EXPECT_EQ(fcor.GetNpar(), 1);
    EXPECT_STREQ(fcor.GetTitle(), "exp(-x*x*[0])");
    fcor.SetParameter(0, 1);
    fcor.SetNpx(101);
    EXPECT_EQ(fcor.GetNpx(), 101);
    EXPECT_NEAR(fcor.Eval(1), std::exp(-1.0), 1e-15);
    // The parser's exception must pass through the TF1 constructor.
    EXPECT_THROW(TF1("broken", "exp(-x*", 0, 1), std::invalid_argument);
    TF2 fres("fres", "[0]*TMath::Gaus(x,[1],[2])*TMath::Gaus(y,[3],[4])", 0, 100, 0, 40);
    fres.SetParameters(1, 50, 1, 20, 0.4);
    EXPECT_EQ(fres.GetNpar(), 5);
    // At both means each Gaussian is 1, so the value is the amplitude [0] = 1.
    EXPECT_DOUBLE_EQ(fres.Eval(50, 20), 1);
    // 20.4 lies one width of 0.4 above the mean 20, which gives exp(-0.5).
    EXPECT_NEAR(fres(50, 20.4), std::exp(-0.5), 1e-14);
}
