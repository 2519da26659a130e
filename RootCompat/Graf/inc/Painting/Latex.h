// ROOT's TLatex markup turned into Pango markup, so that titles such as "#phi_{f}",
// "10^{-3}" or "L_{c}" come out with Greek letters, subscripts and superscripts.
#ifndef ROOTCOMPAT_PAINTING_LATEX_H
#define ROOTCOMPAT_PAINTING_LATEX_H

#include <string>

namespace Painting {

// Converts a TLatex string into Pango markup. Handled as ROOT handles them: "#name" for the
// Greek letters (#alpha .. #omega, #Alpha .. #Omega, the #var forms) and the usual symbols
// (#pm, #times, #infty, #leq, #rightarrow, ...); "_{...}" and "^{...}" and their bare forms,
// where "_" or "^" applies to the next character or #-command only; "{...}" groups;
// #bf{}, #it{}, #splitline{}{}, #frac{}{}, #sqrt{}, accents (#bar, #hat, #vec, #dot, #tilde);
// "##" gives "#". An unknown #-command is kept as written. Characters that are special to
// Pango markup are escaped; the result is always valid markup.
std::string LatexToPango(const std::string& latex);

} // namespace Painting

#endif
