/*
 * Chooses round tick positions and label texts for linear and logarithmic axes, without drawing
 * anything. Optimize turns a range and a wanted number of bins into a round step; LinearAxis calls
 * it for the primary step and again to split that step into secondary and tertiary ones. LogAxis
 * places ticks at powers of ten and their multiples instead. Both return an empty layout for an
 * unusable range and label their ticks through FormatLabel, though a log axis spanning several
 * decades uses powers of ten.
 */
#include "Painting/AxisTicks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace Painting {

// Finds a round bin width near the range divided by nold, then bounds that are multiples of it.
// For 0.3 to 9.7 with 5 bins the raw width 1.88 becomes 2 and the bounds 0 and 10; trimming to the
// inside of the range leaves 2 to 8 with 3 bins.
Binning Optimize(double a1, double a2, int nold)
{
    Binning b;
    double al = std::min(a1, a2);
    double ah = std::max(a1, a2);
    if (al == ah)
        ah = al + 1.0;
    int ntemp = std::max(nold, 2);
    for (;;) {
        double awidth = (ah - al) / ntemp;
        if (!(awidth > 0.0) || awidth >= FLT_MAX) {
            b.low = al;
            b.high = ah;
            b.width = ah - al;
            b.n = 1;
            return b;
        }
        int jlog = static_cast<int>(std::log10(awidth));
        if (jlog < -200 || jlog > 200) {
            b = Binning{0.0, 1.0, 0.01, 100};
            return b;
        }
        // The cast truncates towards zero, so widths up to 1 need one power less to bring the
        // mantissa above 1. A width of 0.3 gives jlog -1 and mantissa 3, which rounds up to 5 and
        // yields 0.5.
        if (awidth <= 1.0)
            --jlog;
        double sigfig = awidth * std::pow(10.0, -jlog);
        // Round the mantissa up to 1, 2, 2.5, 5 or 10.
        double siground;
        if (sigfig <= 1.0)
            siground = 1.0;
        else if (sigfig <= 2.0)
            siground = 2.0;
        else if (sigfig <= 2.5)
            siground = 2.5;
        else if (sigfig <= 5.0)
            siground = 5.0;
        else
            siground = 10.0;
        b.width = siground * std::pow(10.0, jlog);

        double alb = al / b.width;
        // Beyond this ratio the bin index might not fit an int, so the range is returned without
        // aligning it to the step.
        if (std::fabs(alb) > 1e9) {
            b.low = al;
            b.high = ah;
            b.n = std::max(1, nold);
            return b;
        }
        int lwid = static_cast<int>(alb);
        // Truncation would round a negative ratio up, so one is taken off. An exact -2 becomes -3,
        // and the surplus bin is removed by the trimming at the end.
        if (alb < 0.0)
            --lwid;
        b.low = b.width * lwid;
        alb = ah / b.width + 1.00001;
        int kwid = static_cast<int>(alb);
        if (alb < 0.0)
            --kwid;
        b.high = b.width * kwid;
        b.n = kwid - lwid;
        if (nold <= 5) {
            // One bin asked for: widen the step rather than split the range.
            if (!(nold > 1 || b.n == 1)) {
                b.width *= 2.0;
                b.n = 1;
            }
            break;
        }
        // Half the wanted number of bins is too coarse, so the search repeats with a slightly
        // smaller raw width.
        if (2 * b.n == nold) {
            ++ntemp;
            continue;
        }
        break;
    }
    // Keep only the bounds that lie inside the range.
    Binning old = b;
    double atest = b.width * 0.0001;
    if (al - b.low >= atest) {
        b.low += b.width;
        --b.n;
    }
    if (b.high - ah >= atest) {
        b.high -= b.width;
        --b.n;
    }
    // If no whole bin fits inside the range, trimming would leave nothing, so the untrimmed bounds
    // come back.
    if (b.low >= b.high)
        b = old;
    return b;
}

// Writes a fixed number of decimals and strips the surplus: 2.50 becomes 2.5 and 3.00 becomes 3.
// Zeros are removed only after a decimal point, so 100 stays whole.
std::string FormatLabel(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 15), v);
    std::string s(buf);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    if (s == "-0")
        s = "0";
    return s;
}

namespace {

// Number of decimals that writes every multiple of step exactly enough.
int DecimalsOf(double step)
{
    for (int d = 0; d < 15; ++d) {
        // A step of 0.25 scales to 0.25, 2.5 and then 25, so it needs two decimals. The tolerance
        // absorbs binary rounding.
        double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return d;
    }
    return 15;
}

bool Inside(double v, double wmin, double wmax)
{
    // The small margin keeps a tick that rounding has put just outside an end of the axis.
    double eps = 1e-9 * (wmax - wmin);
    return v >= wmin - eps && v <= wmax + eps;
}

} // namespace

AxisLayout LinearAxis(double wmin, double wmax, int ndivisions)
{
    AxisLayout layout;
    if (!(wmax > wmin))
        return layout;
    // Two digits for each level, lowest first: 510 asks for 10 primary, 5 secondary and no
    // tertiary divisions. The sign is ignored.
    int n1 = std::abs(ndivisions) % 100;
    int n2 = (std::abs(ndivisions) / 100) % 100;
    int n3 = (std::abs(ndivisions) / 10000) % 100;
    if (n1 == 0)
        n1 = 1;

    Binning primary = Optimize(wmin, wmax, n1);
    double step = primary.width;
    // Label scaling: at most five significant characters before the factor.
    double amax = std::max(std::fabs(primary.low), std::fabs(primary.high));
    int decimals = DecimalsOf(step);
    int nexe = 0;
    if (amax > 0.0) {
        int intdigits = static_cast<int>(std::floor(std::log10(amax))) + 1;
        // The factor is a multiple of three powers. With bounds up to 200000 and a step of 50000,
        // nexe is 3 and the labels read 50, 100 and so on. Decimals are then counted on the scaled
        // step.
        if (intdigits > 5 || amax < 1e-4 || decimals > 4)
            nexe = 3 * static_cast<int>(std::floor(std::log10(amax) / 3.0));
    }
    double scale = std::pow(10.0, -nexe);
    int label_decimals = DecimalsOf(step * scale);
    if (nexe != 0)
        layout.exponent = "#times10^{" + std::to_string(nexe) + "}";

    auto add = [&](double v, int level) {
        if (!Inside(v, wmin, wmax))
            return;
        Tick t;
        t.value = v;
        t.level = level;
        if (level == 0) {
            t.labelled = true;
            // Rounding can leave a tiny remainder where the tick should be at 0, so it is shown as
            // exactly 0.
            double shown = std::fabs(v) < 1e-9 * step ? 0.0 : v * scale;
            t.label = FormatLabel(shown, label_decimals);
        }
        layout.ticks.push_back(t);
    };

    // Secondary and tertiary steps split one primary step; they also run before the first
    // and after the last primary tick as far as the range goes.
    double step2 = n2 > 0 ? Optimize(primary.low, primary.low + step, n2).width : 0.0;
    double step3 = (n2 > 0 && n3 > 0) ? Optimize(primary.low, primary.low + step2, n3).width : 0.0;
    // One extra step on each side covers the partial steps at the ends; add drops whatever falls
    // outside the range.
    int first = static_cast<int>(std::floor((wmin - primary.low) / step)) - 1;
    int last = static_cast<int>(std::ceil((wmax - primary.low) / step)) + 1;
    for (int i = first; i <= last; ++i) {
        double p = primary.low + i * step;
        add(p, 0);
        if (step2 <= 0.0)
            continue;
        int k2 = static_cast<int>(std::lround(step / step2));
        // The loop starts at 0, although that position is already the primary tick, because the
        // first group of tertiary ticks begins there.
        for (int j = 0; j < k2; ++j) {
            double s = p + j * step2;
            if (j > 0)
                add(s, 1);
            if (step3 <= 0.0)
                continue;
            int k3 = static_cast<int>(std::lround(step2 / step3));
            for (int k = 1; k < k3; ++k)
                add(s + k * step3, 2);
        }
    }
    std::sort(layout.ticks.begin(), layout.ticks.end(),
              [](const Tick& a, const Tick& b) { return a.value < b.value; });
    return layout;
}

AxisLayout LogAxis(double wmin, double wmax, int ndivisions)
{
    AxisLayout layout;
    if (!(wmin > 0.0) || !(wmax > wmin))
        return layout;
    double lmin = std::log10(wmin);
    double lmax = std::log10(wmax);
    // The margin keeps a limit that is a power of ten from slipping into the neighbouring decade
    // through rounding in log10.
    int dmin = static_cast<int>(std::floor(lmin + 1e-9));
    int dmax = static_cast<int>(std::ceil(lmax - 1e-9));
    int decades_inside = 0;
    for (int d = dmin; d <= dmax; ++d)
        if (Inside(d, lmin, lmax))
            ++decades_inside;
    int ndiv = std::max(1, std::abs(ndivisions) % 100);
    int every = 1;
    if (dmax - dmin > std::max(ndiv, 10))
        every = (dmax - dmin + std::max(ndiv, 10) - 1) / std::max(ndiv, 10);
    const bool label_secondaries = decades_inside < 2;
    const bool secondaries = every == 1;

    auto decade_label = [](int d) -> std::string {
        if (d == 0)
            return "1";
        if (d == 1)
            return "10";
        return "10^{" + std::to_string(d) + "}";
    };

    for (int d = dmin; d <= dmax; ++d) {
        double base = std::pow(10.0, d);
        if (Inside(d, lmin, lmax)) {
            Tick t;
            t.value = base;
            t.level = (d % every == 0) ? 0 : 1;
            t.labelled = t.level == 0;
            if (t.labelled)
                t.label = decade_label(d);
            layout.ticks.push_back(t);
        }
        if (!secondaries)
            continue;
        for (int m = 2; m <= 9; ++m) {
            double v = m * base;
            if (!Inside(std::log10(v), lmin, lmax))
                continue;
            Tick t;
            t.value = v;
            t.level = 1;
            // With no power of ten in range, all multiples are labelled: 2 to 8 shows 2, 3, 4 up
            // to 8. With one, only 2, 3 and 5 are, to avoid crowding.
            if (label_secondaries && (decades_inside == 0 || m == 2 || m == 3 || m == 5)) {
                t.labelled = true;
                t.label = FormatLabel(v, std::max(0, -d));
            }
            layout.ticks.push_back(t);
        }
    }
    if (label_secondaries) {
        // Decade labels in plain numbers, to match the secondaries beside them.
        for (Tick& t : layout.ticks)
            if (t.level == 0) {
                int d = static_cast<int>(std::lround(std::log10(t.value)));
                t.label = FormatLabel(t.value, std::max(0, -d));
            }
    }
    return layout;
}

} // namespace Painting
