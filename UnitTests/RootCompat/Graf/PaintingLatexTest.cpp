// TLatex markup to Pango markup: Greek letters, sub- and superscripts, escapes.
#include "Painting/Latex.h"

#include <gtest/gtest.h>

#include <ostream>
#include <pango/pango.h>

using Painting::LatexToPango;

namespace {

// Checks the translation of TLatex markup into Pango markup with a table of input and expected
// output pairs. Each pair runs through LatexToPango once, and the result must equal the expected
// text and also be accepted by Pango's own parser. The second check guards the table itself, since
// a wrong expectation could match wrong output and still be unusable for drawing.
struct LatexCase {
    const char* latex;
    const char* markup;
};

void PrintTo(const LatexCase& c, std::ostream* os)
{
    *os << c.latex;
}


class LatexConversion : public ::testing::TestWithParam<LatexCase> {};

TEST_P(LatexConversion, GivesValidMarkup)
{
    const LatexCase& c = GetParam();
    std::string markup = LatexToPango(c.latex);
    EXPECT_EQ(markup, c.markup) << "for " << c.latex;
    // A length of -1 means the text ends at its null byte, and the null outputs ask for nothing
    // but the verdict.
    EXPECT_TRUE(pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr))
        << "not valid Pango markup: " << markup;
}

// Malformed input still has to give valid markup: "{open" loses its brace, a lone closing brace is
// kept, and an unknown command keeps its name without the braces. The characters <, > and & are
// escaped because Pango would read them as markup. In "x^2y" the 2 does not end the word, so the
// text stays as it is, while "10^3 counts" gets its superscript.
INSTANTIATE_TEST_SUITE_P(
    Cases, LatexConversion,
    ::testing::Values(
        LatexCase{"#phi_{f}", "\u03c6<sub>f</sub>"}, LatexCase{"#alpha_{f}", "\u03b1<sub>f</sub>"},
        LatexCase{"#Omega", "\u03a9"}, LatexCase{"10^{-3}", "10<sup>-3</sup>"},
        LatexCase{"#sigma: 1   H: 0.2   L_{c}:100", "\u03c3: 1   H: 0.2   L<sub>c</sub>:100"},
        // the bare forms take one character or #-command that ends a word, else they are kept
        LatexCase{"phi_f", "phi<sub>f</sub>"}, LatexCase{"alpha_f vs phi_f", "alpha<sub>f</sub> vs phi<sub>f</sub>"},
        LatexCase{"Korvane_real", "Korvane_real"}, LatexCase{"m_cylinder_height", "m_cylinder_height"},
        LatexCase{"TestIsGISAXS1_c1:    ex-1", "TestIsGISAXS1_c1:    ex-1"},
        LatexCase{"10^3 counts", "10<sup>3</sup> counts"}, LatexCase{"x^2y", "x^2y"},
        LatexCase{"k_#alpha", "k<sub>\u03b1</sub>"}, LatexCase{"k_#alpha1", "k_\u03b11"},
        LatexCase{"e^{i#phi_{1}}", "e<sup>i\u03c6<sub>1</sub></sup>"},
        LatexCase{"a < b & c > d", "a &lt; b &amp; c &gt; d"},
        LatexCase{"|R_top|+|T_bottom|", "|R_top|+|T_bottom|"},
        LatexCase{"#unknown{x}", "#unknownx"}, LatexCase{"##1", "#1"}, LatexCase{" layer #0", " layer #0"},
        LatexCase{"#splitline{a}{b}", "a\nb"}, LatexCase{"#bf{bold}", "<b>bold</b>"},
        LatexCase{"trailing_", "trailing"}, LatexCase{"a_{bc}d", "a<sub>bc</sub>d"}, LatexCase{"unbalanced}", "unbalanced}"},
        LatexCase{"{open", "open"}, LatexCase{"#times10^{3}", "\u00d710<sup>3</sup>"},
        LatexCase{"\u00e9t\u00e9_{x}", "\u00e9t\u00e9<sub>x</sub>"}),
    [](const ::testing::TestParamInfo<LatexCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
