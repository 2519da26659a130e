// ROOT's TLatex markup turned into Pango markup, so that titles such as "#phi_{f}",
// "10^{-3}" or "L_{c}" come out with Greek letters, subscripts and superscripts.
#ifndef ROOTCOMPAT_PAINTING_LATEX_H
#define ROOTCOMPAT_PAINTING_LATEX_H

#include <string>

namespace Painting {

// Converts a TLatex string into Pango markup. Handled as ROOT handles them: "#name" for the
// Greek letters (#alpha .. #omega, #Alpha .. #Omega, the #var forms) and the usual symbols
// (#pm, #times, #infty, #leq, #rightarrow, ...); "_{...}" and "^{...}"; "{...}" groups;
// #bf{}, #it{}, #splitline{}{}, #frac{}{}, #sqrt{}, accents (#bar, #hat, #vec, #dot, #tilde);
// "##", "#{", "#}" give the character. An unknown #-command is kept as written.
// The bare forms "_x" and "^x" take one character or #-command, as in ROOT, but only where
// it ends a word ("phi_f", "L_c:100", "10^3", "k_#alpha"); inside a word the underscore is
// kept ("m_cylinder_height", "TestIsGISAXS1_c1"), where ROOT would subscript one letter of a
// name. Characters that are special to Pango markup are escaped; the result is valid markup.
std::string LatexToPango(const std::string& latex);

} // namespace Painting

#endif
