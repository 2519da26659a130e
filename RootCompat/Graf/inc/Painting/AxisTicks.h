// Where the ticks and labels of an axis go: ROOT's binning optimiser (nice steps of 1, 2, 2.5
// and 5 times a power of ten), the primary, secondary and tertiary divisions of a
// divisions code such as 510, decades on log scales, and the label texts with a common
// "#times10^{n}" factor when the numbers would be long.
#ifndef ROOTCOMPAT_PAINTING_AXISTICKS_H
#define ROOTCOMPAT_PAINTING_AXISTICKS_H

#include <string>
#include <vector>

namespace Painting {

// A nice binning of [low, high] in n steps of width, from THLimitsFinder::Optimize.
struct Binning {
    double low = 0.0;
    double high = 1.0;
    double width = 0.1;
    int n = 10;
};

// The nice binning inside [a1, a2] with about ndiv steps (ROOT's Optimize: the bounds are the
// multiples of the width that lie within the range).
Binning Optimize(double a1, double a2, int ndiv);

struct Tick {
    double value = 0.0;   // position on the axis in axis units (not log10)
    int level = 0;        // 0 primary, 1 secondary, 2 tertiary
    bool labelled = false;
    std::string label;    // TLatex text of the label
};

struct AxisLayout {
    std::vector<Tick> ticks;  // in increasing value
    std::string exponent;     // "#times10^{3}" when the labels are scaled, else empty
};

// The ticks of a linear axis from wmin to wmax (wmin < wmax) for a ROOT divisions code:
// ndiv % 100 primary, (ndiv / 100) % 100 secondary, (ndiv / 10000) % 100 tertiary divisions.
AxisLayout LinearAxis(double wmin, double wmax, int ndivisions);

// The ticks of a log axis from wmin to wmax (0 < wmin < wmax): decades as primary ticks
// labelled 1, 10, 10^{n}; 2..9 times each decade as secondary ticks; the secondaries are
// labelled too when the range holds fewer than two decades, and only every k-th decade is
// labelled when it holds many.
AxisLayout LogAxis(double wmin, double wmax, int ndivisions);

// The label of value v with the given number of decimals, trailing zeros dropped, "-0" as "0".
std::string FormatLabel(double v, int decimals);

} // namespace Painting

#endif
