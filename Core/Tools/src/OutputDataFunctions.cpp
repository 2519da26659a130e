// Masks, cuts and Fourier transforms of intensity maps.
#include "OutputDataFunctions.h"
#include "AxisDouble.h"
#include "Exceptions.h"
#include "FFTWSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace
{

// Builds rectangular masks, cuts sub-ranges out of intensity maps and carries maps to and from
// their spectra through FFTW. Both transforms follow one path: evenStep checks an axis and gives
// its spacing, new axes are computed from it, transform runs FFTW on plain arrays, and
// shiftedIndices places the cells so that the zero frequency lies in the middle of the spectrum.
// The inverse undoes the forward shift and does the scaling for both directions. Functions that
// return a raw pointer hand a new object to the caller, who must delete it. Bad input throws
// before a destination map is changed.
std::string describeShape(const std::vector<int>& dims)
{
    std::ostringstream out;
    for (size_t i = 0; i < dims.size(); ++i)
        out << (i ? " x " : "") << dims[i];
    return dims.empty() ? std::string("no axes") : out.str();
}

template <class T> std::vector<int> shapeOf(const OutputData<T>& data)
{
    std::vector<int> dims;
    for (const IAxis* axis : data.getAxes())
        dims.push_back(static_cast<int>(axis->getSize()));
    return dims;
}

//! The step of an axis of evenly spaced, increasing values (0 for an axis of one value). Other
//! axes throw, naming the axis and the caller.
double evenStep(const IAxis& axis, const char* method)
{
    const size_t n = axis.getSize();
    // One value has no spacing to measure. The callers test n > 1 before they divide by the step,
    // so this 0 does not become a divisor.
    if (n < 2)
        return 0.0;
    const double first = axis[0], last = axis[n - 1];
    const double step = (last - first) / static_cast<double>(n - 1);
    // Values made as first + i step carry rounding errors of a few ulps of the range.
    const double tolerance = 1e-9 * std::fabs(last - first);
    // A descending axis, or one whose ends are NaN, fails here already. The ends need no test
    // below because the step is made from them. The values 0, 1, 2, 4 give a step of 4/3, so the
    // second value is off by 1/3 and the axis is refused.
    bool even = step > 0.0;
    for (size_t i = 1; even && i + 1 < n; ++i)
        even = std::fabs(axis[i] - (first + static_cast<double>(i) * step)) <= tolerance;
    if (!even) {
        std::ostringstream msg;
        msg << "OutputDataFunctions::" << method << "() -> Error! The axis '" << axis.getName()
            << "' of " << n << " values from " << first << " to " << last
            << " is not evenly spaced and increasing, so it has no Fourier transform.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    return step;
}

//! The flat index in the map's own (row-major) order of every cell of FFTW's order, moved by
//! shift[d] along each dimension d, modulo the extents.
std::vector<size_t> shiftedIndices(const std::vector<int>& dims, const std::vector<size_t>& shift)
{
    size_t total = 1;
    for (int d : dims)
        total *= static_cast<size_t>(d);
    std::vector<size_t> result(total);
    // Holds the coordinates of cell i and runs like an odometer with the last dimension fastest,
    // which is FFTW's row-major order.
    std::vector<size_t> counter(dims.size(), 0);
    for (size_t i = 0; i < total; ++i) {
        // Folds the shifted coordinates into one index. With extents 2 x 3 and shifts 1, 1 the
        // cell (0, 2) goes to (1, 0), so result[2] is 1 * 3 + 0 = 3. Each coordinate wraps within
        // its own extent, so no two cells share a target and the result is a permutation.
        size_t target = 0;
        for (size_t d = 0; d < dims.size(); ++d) {
            const size_t n = static_cast<size_t>(dims[d]);
            target = target * n + (counter[d] + shift[d]) % n;
        }
        result[i] = target;
        for (size_t d = dims.size(); d-- > 0;) {
            if (++counter[d] < static_cast<size_t>(dims[d]))
                break;
            counter[d] = 0;
        }
    }
    return result;
}

//! A complex-to-complex transform of n_total cells of the given shape.
void transform(const std::vector<int>& dims, FFTWSupport::Array<fftw_complex>& in,
               FFTWSupport::Array<fftw_complex>& out, int sign)
{
    // FFTW_ESTIMATE plans without writing to the arrays. The callers fill the input before they
    // come here, and a measuring flag such as FFTW_MEASURE would overwrite it during planning.
    FFTWSupport::Plan plan(
        [&] {
            return fftw_plan_dft(static_cast<int>(dims.size()), dims.data(), in.data(), out.data(),
                                 sign, FFTW_ESTIMATE);
        },
        "the Fourier transform of a map");
    plan.execute();
}

} // namespace

// Turns the rectangle from coordinates into inclusive index ranges, one per axis, and builds the
// mask from those. An axis value that lies exactly on a border counts as inside. The caller owns
// the returned mask.
Mask* OutputDataFunctions::CreateRectangularMask(const OutputData<double>& data, double x1,
                                                 double y1, double x2, double y2)
{
    if (data.getRank() != 2) {
        std::ostringstream msg;
        msg << "OutputDataFunctions::CreateRectangularMask() -> Error! A rectangular mask needs a "
               "two-dimensional map, this one has "
            << data.getRank() << " axes.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    const double lower[2] = {x1, y1}, upper[2] = {x2, y2};
    std::vector<int> dims, minimum, maximum;
    for (size_t k = 0; k < 2; ++k) {
        const IAxis& axis = *data.getAxes()[k];
        // The whole axis is scanned, so its values may also descend. On the values 0, 1, 2, 3 the
        // range [0.5, 2] gives first = 1 and last = 2; -1 means that no value has matched yet.
        int first = -1, last = -1;
        for (size_t i = 0; i < axis.getSize(); ++i)
            if (axis[i] >= lower[k] && axis[i] <= upper[k]) {
                if (first < 0)
                    first = static_cast<int>(i);
                last = static_cast<int>(i);
            }
        // Written as a negated <= so that a NaN limit is refused along with a reversed range.
        if (!(lower[k] <= upper[k]) || first < 0) {
            std::ostringstream msg;
            msg << "OutputDataFunctions::CreateRectangularMask() -> Error! The range [" << lower[k]
                << ", " << upper[k] << "] on the axis '" << axis.getName()
                << "' holds none of its values (" << axis.getMin() << " to " << axis.getMax()
                << ").";
            throw Exceptions::LogicErrorException(msg.str());
        }
        dims.push_back(static_cast<int>(axis.getSize()));
        minimum.push_back(first);
        maximum.push_back(last);
    }
    return new MaskCoordinates(dims, minimum, maximum);
}

// Returns a new map, owned by the caller, in which the named axis keeps just the bins from x1 to
// x2 while the other axes stay whole. Unlike the rectangular mask, the range need not contain an
// axis value; it has to touch the span of the bins.
OutputData<double>* OutputDataFunctions::selectRangeOnOneAxis(const OutputData<double>& data,
                                                              const std::string& axis_name,
                                                              double x1, double x2)
{
    const SafePointerVector<IAxis>& axes = data.getAxes();
    // The size of the list stands for "not found", since no index can equal it.
    size_t selected = axes.size();
    for (size_t k = 0; k < axes.size(); ++k)
        if (axes[k]->getName() == axis_name)
            selected = k;
    if (selected == axes.size())
        throw Exceptions::LogicErrorException(
            "OutputDataFunctions::selectRangeOnOneAxis() -> Error! The map has no axis '"
            + axis_name + "'.");
    const IAxis& axis = *axes[selected];
    const size_t n = axis.getSize();
    // The bins run half-way to the neighbouring values; a single value is a bin of no width.
    const double low_edge =
        n > 1 ? axis.getMin() - 0.5 * std::fabs(axis[1] - axis[0]) : axis.getMin();
    const double high_edge =
        n > 1 ? axis.getMax() + 0.5 * std::fabs(axis[n - 1] - axis[n - 2]) : axis.getMax();
    // Without this test a range far outside the axis would still be mapped to some index below.
    // For the values 0, 1, 2 the bins span -0.5 to 2.5, so [2.3, 2.4] is accepted and [2.6, 3] is
    // refused.
    if (!(x1 <= x2) || x2 < low_edge || x1 > high_edge) {
        std::ostringstream msg;
        msg << "OutputDataFunctions::selectRangeOnOneAxis() -> Error! The range [" << x1 << ", "
            << x2 << "] does not meet the axis '" << axis_name << "', whose bins span " << low_edge
            << " to " << high_edge << ".";
        throw Exceptions::LogicErrorException(msg.str());
    }
    const size_t i1 = axis.findClosestIndex(x1), i2 = axis.findClosestIndex(x2);
    // Sorting the two indices keeps the loop below valid when they come in falling order. As both
    // ends are included, at least one value is kept.
    const size_t first = std::min(i1, i2), last = std::max(i1, i2);

    std::unique_ptr<OutputData<double>> result(new OutputData<double>());
    for (size_t k = 0; k < axes.size(); ++k) {
        if (k != selected) {
            result->addAxis(*axes[k]);
            continue;
        }
        AxisDouble cut(axis_name);
        for (size_t i = first; i <= last; ++i)
            cut.push_back(axis[i]);
        result->addAxis(cut);
    }
    const size_t total = result->getAllocatedSize();
    for (size_t i = 0; i < total; ++i) {
        // The cells of the result are walked and looked up in the source. Only the cut axis
        // differs in position: with first = 3, coordinate 0 of the result reads coordinate 3 of
        // the source.
        std::vector<int> coordinates = result->toCoordinates(i);
        coordinates[selected] += static_cast<int>(first);
        (*result)[i] = data[data.toIndex(coordinates)];
    }
    return result.release();
}

// Writes the centred, unscaled spectrum of a real map and replaces the axes of the destination by
// frequency axes of the same names and sizes.
void OutputDataFunctions::fourierTransform(const OutputData<double>& source,
                                           OutputData<std::complex<double>>* p_destination)
{
    if (!p_destination)
        throw Exceptions::NullPointerException(
            "OutputDataFunctions::fourierTransform() -> Error! No destination map.");
    if (source.getRank() == 0)
        throw Exceptions::LogicErrorException(
            "OutputDataFunctions::fourierTransform() -> Error! The map has no axes.");
    const std::vector<int> dims = shapeOf(source);
    std::vector<size_t> centre;
    std::vector<AxisDouble> frequency_axes;
    for (const IAxis* axis : source.getAxes()) {
        const size_t n = axis->getSize();
        const double step = evenStep(*axis, "fourierTransform");
        centre.push_back(n / 2);
        AxisDouble frequencies(axis->getName());
        for (size_t p = 0; p < n; ++p) {
            // Signed, so that the cells left of the centre get negative frequencies. Four values
            // with step 0.5 give the indices -2, -1, 0, 1 and the frequencies -1, -0.5, 0, 0.5.
            // With five values the indices run from -2 to 2.
            const double index = static_cast<double>(p) - static_cast<double>(n / 2);
            frequencies.push_back(n > 1 ? index / (static_cast<double>(n) * step) : 0.0);
        }
        frequency_axes.push_back(frequencies);
    }

    const size_t total = source.getAllocatedSize();
    FFTWSupport::Array<fftw_complex> in(total), out(total);
    for (size_t i = 0; i < total; ++i)
        in.data()[i][0] = source[i];
    transform(dims, in, out, FFTW_FORWARD);

    // Frequency index k sits at (k + N/2) mod N: the zero frequency moves to the centre.
    const std::vector<size_t> target = shiftedIndices(dims, centre);
    // The spectrum is assembled in a map of its own, so a failure up to this point leaves the
    // destination as it was.
    std::unique_ptr<OutputData<std::complex<double>>> result(
        new OutputData<std::complex<double>>());
    for (const AxisDouble& axis : frequency_axes)
        result->addAxis(axis);
    for (size_t i = 0; i < total; ++i)
        (*result)[target[i]] = std::complex<double>(out.data()[i][0], out.data()[i][1]);

    // The old axes have to go first, or the new ones would be added behind them.
    p_destination->clear();
    for (const IAxis* axis : result->getAxes())
        p_destination->addAxis(*axis);
    for (size_t i = 0; i < total; ++i)
        (*p_destination)[i] = (*result)[i];
}

// Turns a centred spectrum, as fourierTransform makes it, back into a real map. It divides by the
// number of cells because FFTW scales neither direction, so forward and inverse together restore
// the values.
void OutputDataFunctions::fourierTransformR(const OutputData<std::complex<double>>& source,
                                            OutputData<double>* p_destination)
{
    if (!p_destination)
        throw Exceptions::NullPointerException(
            "OutputDataFunctions::fourierTransformR() -> Error! No destination map.");
    if (source.getRank() == 0)
        throw Exceptions::LogicErrorException(
            "OutputDataFunctions::fourierTransformR() -> Error! The spectrum has no axes.");
    const std::vector<int> dims = shapeOf(source);
    // A destination that has axes keeps them and just takes the values, which is how a caller
    // preserves the original coordinates. One without axes gets new ones that start at 0, since
    // the spectrum does not record where the original axis began.
    const bool keep_axes = p_destination->getRank() != 0;
    if (keep_axes && shapeOf(*p_destination) != dims)
        throw Exceptions::LogicErrorException(
            "OutputDataFunctions::fourierTransformR() -> Error! The destination map of shape "
            + describeShape(shapeOf(*p_destination))
            + " cannot take the inverse of a spectrum of shape " + describeShape(dims) + ".");

    std::vector<size_t> uncentre;
    std::vector<AxisDouble> position_axes;
    for (const IAxis* axis : source.getAxes()) {
        const size_t n = axis->getSize();
        const double step = evenStep(*axis, "fourierTransformR");
        // Together with the forward shift of n / 2 this makes a full turn. For n = 5 the forward
        // shift is 2 and this one is 3; using 2 again would leave odd sizes one cell off.
        uncentre.push_back(n - n / 2);
        AxisDouble positions(axis->getName());
        // The inverse of the frequency formula: four frequencies with step 0.5 give the positions
        // 0, 0.5, 1, 1.5, which restores the original step of 0.5.
        for (size_t j = 0; j < n; ++j)
            positions.push_back(n > 1 ? static_cast<double>(j) / (static_cast<double>(n) * step)
                                      : 0.0);
        position_axes.push_back(positions);
    }

    // Undo the centring: the cell at p holds the frequency index (p - N/2) mod N.
    const size_t total = source.getAllocatedSize();
    const std::vector<size_t> target = shiftedIndices(dims, uncentre);
    FFTWSupport::Array<fftw_complex> in(total), out(total);
    for (size_t p = 0; p < total; ++p) {
        in.data()[target[p]][0] = source[p].real();
        in.data()[target[p]][1] = source[p].imag();
    }
    transform(dims, in, out, FFTW_BACKWARD);

    if (!keep_axes) {
        p_destination->clear();
        for (const AxisDouble& axis : position_axes)
            p_destination->addAxis(axis);
    }
    const double scale = 1.0 / static_cast<double>(total);
    // The imaginary part is dropped. For the spectrum of a real map it holds nothing but rounding
    // errors.
    for (size_t i = 0; i < total; ++i)
        (*p_destination)[i] = out.data()[i][0] * scale;
}

// Takes the absolute value cell by cell on the same axes, so the indices of source and result
// agree. The caller owns the result.
OutputData<double>*
OutputDataFunctions::getModulusPart(const OutputData<std::complex<double>>& source)
{
    std::unique_ptr<OutputData<double>> result(new OutputData<double>());
    for (const IAxis* axis : source.getAxes())
        result->addAxis(*axis);
    const size_t total = source.getAllocatedSize();
    for (size_t i = 0; i < total; ++i)
        (*result)[i] = std::abs(source[i]);
    // The axes are in place by now, so the mask meets a map of the shape it was made for.
    if (source.getMask())
        result->setMask(*source.getMask());
    return result.release();
}
