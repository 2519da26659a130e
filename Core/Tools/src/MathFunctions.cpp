// Random numbers, the normal density, discrete Fourier transforms and FFT convolution.
#include "MathFunctions.h"
#include "Exceptions.h"
#include "FFTWSupport.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <random>
#include <sstream>

namespace
{

//! The generator and its lock, created on first use.
struct NormalSource {
    // Must be held for each draw: drawing changes the engine, and the distribution may also keep a
    // spare value for the next call.
    std::mutex lock;
    // The fixed seed makes the sequence of numbers the same in every run. With several threads,
    // the order of their calls decides which thread gets which number.
    std::mt19937_64 engine{20130415u};
    std::normal_distribution<double> normal{0.0, 1.0};
};

NormalSource& normalSource()
{
    static NormalSource source;
    return source;
}

//! Index i - shift taken modulo n, in [0, n).
size_t wrapIndex(size_t i, size_t shift, size_t n)
{
    // Adding n before subtracting keeps the unsigned difference from wrapping below zero: i = 0,
    // shift = 1, n = 4 gives (0 + 4 - 1) % 4 = 3.
    return (i % n + n - shift % n) % n;
}

} // namespace

double MathFunctions::GenerateStandardNormalRandom()
{
    NormalSource& source = normalSource();
    std::lock_guard<std::mutex> guard(source.lock);
    return source.normal(source.engine);
}

double MathFunctions::Gaussian(double x, double average, double std_dev)
{
    // The negated test also rejects NaN, along with zero and negative deviations.
    if (!(std_dev > 0.0)) {
        std::ostringstream msg;
        msg << "MathFunctions::Gaussian() -> Error! The standard deviation must be positive, got "
            << std_dev;
        throw Exceptions::LogicErrorException(msg.str());
    }
    const double u = (x - average) / std_dev;
    return std::exp(-0.5 * u * u) / (std_dev * std::sqrt(2.0 * M_PI));
}

std::vector<std::complex<double>>
MathFunctions::FastFourierTransform(const std::vector<std::complex<double>>& data,
                                    TransformCase tcase)
{
    const size_t n = data.size();
    if (n == 0)
        throw Exceptions::LogicErrorException(
            "MathFunctions::FastFourierTransform() -> Error! No samples to transform.");
    FFTWSupport::Array<fftw_complex> in(n), out(n);
    const int sign = tcase == ForwardFFT ? FFTW_FORWARD : FFTW_BACKWARD;
    FFTWSupport::Plan plan(
        [&] {
            return fftw_plan_dft_1d(static_cast<int>(n), in.data(), out.data(), sign,
                                    FFTW_ESTIMATE);
        },
        "a one-dimensional transform");
    // The input is filled after planning, because FFTW's measuring planner modes overwrite the
    // arrays. This order stays right if the planner flag changes.
    for (size_t i = 0; i < n; ++i) {
        in.data()[i][0] = data[i].real();
        in.data()[i][1] = data[i].imag();
    }
    plan.execute();
    // FFTW scales neither direction, so dividing by n on the way back makes a forward and a
    // backward transform cancel: 1, 3 becomes 4, -2, then 2, 6, and halved 1, 3 again.
    const double scale = tcase == ForwardFFT ? 1.0 : 1.0 / static_cast<double>(n);
    std::vector<std::complex<double>> result(n);
    for (size_t i = 0; i < n; ++i)
        result[i] = std::complex<double>(out.data()[i][0], out.data()[i][1]) * scale;
    return result;
}

std::vector<std::complex<double>>
MathFunctions::FastFourierTransform(const std::vector<double>& data, TransformCase tcase)
{
    // The values get a zero imaginary part, and the result holds all n terms, including the half
    // that mirrors the other as complex conjugates.
    return FastFourierTransform(std::vector<std::complex<double>>(data.begin(), data.end()), tcase);
}

// ------------------------------------------------------------------------------------------------
// Convolve

using MathFunctions::Convolve;

//! Real-to-complex transforms of the zero-padded signal and kernel on one FFT shape, and the
//! complex-to-real transform of their product back into the signal array.
struct Convolve::Workspace {
    // The shape is fixed for life, because the plans are tied to these arrays and their sizes. A
    // transform of real data stores only columns / 2 + 1 terms along the last dimension, the rest
    // being conjugates of them: 8 columns need 5.
    Workspace(size_t fft_rows, size_t fft_columns)
        : rows(fft_rows)
        , columns(fft_columns)
        , signal(fft_rows * fft_columns)
        , kernel(fft_rows * fft_columns)
        , signal_spectrum(fft_rows * (fft_columns / 2 + 1))
        , kernel_spectrum(fft_rows * (fft_columns / 2 + 1))
    {
        forward_signal = makeForward(signal, signal_spectrum);
        forward_kernel = makeForward(kernel, kernel_spectrum);
        backward = FFTWSupport::Plan(
            [&] {
                // A single row gets a one-dimensional plan. The output replaces the padded signal,
                // and the transform may destroy its input spectrum, so both have to be filled
                // again before the next run.
                return rows == 1
                           ? fftw_plan_dft_c2r_1d(static_cast<int>(columns), signal_spectrum.data(),
                                                  signal.data(), FFTW_ESTIMATE)
                           : fftw_plan_dft_c2r_2d(static_cast<int>(rows), static_cast<int>(columns),
                                                  signal_spectrum.data(), signal.data(),
                                                  FFTW_ESTIMATE);
            },
            "the backward transform of a convolution");
    }

    FFTWSupport::Plan makeForward(FFTWSupport::Array<double>& in,
                                  FFTWSupport::Array<fftw_complex>& out)
    {
        return FFTWSupport::Plan(
            [&] {
                return rows == 1
                           ? fftw_plan_dft_r2c_1d(static_cast<int>(columns), in.data(), out.data(),
                                                  FFTW_ESTIMATE)
                           : fftw_plan_dft_r2c_2d(static_cast<int>(rows), static_cast<int>(columns),
                                                  in.data(), out.data(), FFTW_ESTIMATE);
            },
            "the forward transform of a convolution");
    }

    size_t rows, columns;
    FFTWSupport::Array<double> signal, kernel;
    FFTWSupport::Array<fftw_complex> signal_spectrum, kernel_spectrum;
    // Declared after the arrays, so that the plans are destroyed before the memory they refer to.
    FFTWSupport::Plan forward_signal, forward_kernel, backward;
};

Convolve::Convolve()
    : m_mode(LINEAR_SAME)
{
}

Convolve::~Convolve() = default;

void Convolve::setMode(Mode mode)
{
    // Without a default label, a number cast to Mode that matches none of the cases drops out of
    // the switch to the error below, leaving m_mode as it was.
    switch (mode) {
    case LINEAR_FULL:
    case LINEAR_SAME_UNPADDED:
    case LINEAR_SAME:
    case LINEAR_VALID:
    case CIRCULAR_SAME:
    case CIRCULAR_SAME_SHIFTED: m_mode = mode; return;
    }
    std::ostringstream msg;
    msg << "MathFunctions::Convolve::setMode() -> Error! Unknown convolution mode "
        << static_cast<int>(mode) << " (the modes are 0 to 5).";
    throw Exceptions::LogicErrorException(msg.str());
}

size_t Convolve::fastLength(size_t n)
{
    // Tries lengths upwards from n and divides out 2, 3, 5 and 7, sizes FFTW handles fast. A
    // remainder of 1 means no other prime factor: 11 leaves 11, so the answer for 11 is 12. A
    // length of 0 counts as 1.
    for (size_t m = n < 1 ? 1 : n;; ++m) {
        size_t rest = m;
        for (size_t p : {2, 3, 5, 7})
            while (rest % p == 0)
                rest /= p;
        if (rest == 1)
            return m;
    }
}

void Convolve::fftconvolve(const std::vector<double>& source, const std::vector<double>& kernel,
                           std::vector<double>& result)
{
    if (source.empty() || kernel.empty()) {
        std::ostringstream msg;
        msg << "MathFunctions::Convolve::fftconvolve() -> Error! Cannot convolve a signal of "
            << source.size() << " values with a kernel of " << kernel.size() << " values.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    // The output is built in a local vector and swapped in at the end, so result may be the same
    // vector as an input, and it keeps its old content if the convolution throws.
    std::vector<double> values;
    size_t rows = 0, columns = 0;
    // A plain signal is passed as a table of one row; the result then has one row in every mode.
    convolve(source.data(), 1, source.size(), kernel.data(), 1, kernel.size(), values, rows,
             columns);
    result.swap(values);
}

namespace
{

//! Copies a table into one row-major array, checking that it is a non-empty rectangle.
std::vector<double> flattenTable(const std::vector<std::vector<double>>& table, const char* what,
                                 size_t& columns)
{
    // Row 0 sets the width the other rows must match. A table without rows and one whose row 0 is
    // empty end in the same error.
    columns = table.empty() ? 0 : table[0].size();
    if (columns == 0) {
        std::ostringstream msg;
        msg << "MathFunctions::Convolve::fftconvolve() -> Error! The " << what << " is empty ("
            << table.size() << " rows of " << columns << " values).";
        throw Exceptions::LogicErrorException(msg.str());
    }
    std::vector<double> flat;
    flat.reserve(table.size() * columns);
    for (size_t r = 0; r < table.size(); ++r) {
        if (table[r].size() != columns) {
            std::ostringstream msg;
            msg << "MathFunctions::Convolve::fftconvolve() -> Error! Row " << r << " of the "
                << what << " has " << table[r].size() << " values, row 0 has " << columns << ".";
            throw Exceptions::LogicErrorException(msg.str());
        }
        flat.insert(flat.end(), table[r].begin(), table[r].end());
    }
    return flat;
}

} // namespace

void Convolve::fftconvolve(const std::vector<std::vector<double>>& source,
                           const std::vector<std::vector<double>>& kernel,
                           std::vector<std::vector<double>>& result)
{
    size_t source_columns = 0, kernel_columns = 0;
    // Both inputs are copied before result is touched, so result may be one of them.
    const std::vector<double> flat_source = flattenTable(source, "signal", source_columns);
    const std::vector<double> flat_kernel = flattenTable(kernel, "kernel", kernel_columns);
    std::vector<double> values;
    size_t rows = 0, columns = 0;
    convolve(flat_source.data(), source.size(), source_columns, flat_kernel.data(), kernel.size(),
             kernel_columns, values, rows, columns);
    // Rows are added or dropped to fit, and assign() replaces what they held, so a table of
    // another shape can be reused.
    result.resize(rows);
    for (size_t r = 0; r < rows; ++r)
        result[r].assign(values.begin() + r * columns, values.begin() + (r + 1) * columns);
}

void Convolve::convolve(const double* source, size_t source_rows, size_t source_columns,
                        const double* kernel, size_t kernel_rows, size_t kernel_columns,
                        std::vector<double>& result, size_t& result_rows, size_t& result_columns)
{
    const bool circular = m_mode == CIRCULAR_SAME || m_mode == CIRCULAR_SAME_SHIFTED;
    // A larger kernel would make source_rows - kernel_rows + 1 zero or wrap it round to a huge
    // unsigned number; the same holds for the columns.
    if (m_mode == LINEAR_VALID && (kernel_rows > source_rows || kernel_columns > source_columns)) {
        std::ostringstream msg;
        msg << "MathFunctions::Convolve::fftconvolve() -> Error! The mode LINEAR_VALID needs a "
               "kernel no larger than the signal, got a kernel of "
            << kernel_rows << " x " << kernel_columns << " and a signal of " << source_rows << " x "
            << source_columns << ".";
        throw Exceptions::LogicErrorException(msg.str());
    }

    // The FFT shape: the signal's period for the cyclic modes; for the linear ones at least the
    // full length, so that the cyclic product of the padded arrays holds no wrapped-around terms.
    size_t fft_rows = source_rows, fft_columns = source_columns;
    if (!circular) {
        fft_rows = source_rows + kernel_rows - 1;
        fft_columns = source_columns + kernel_columns - 1;
        // The unpadded mode keeps the exact full length, the other linear modes round it up: 100
        // and 12 values need 111, which becomes 112 = 2 * 2 * 2 * 2 * 7.
        if (m_mode != LINEAR_SAME_UNPADDED) {
            fft_rows = fastLength(fft_rows);
            fft_columns = fastLength(fft_columns);
        }
    }
    // The workspace outlives the call, so repeated convolutions of one FFT shape skip planning,
    // even after a change of mode. Since its arrays are shared between calls, one Convolve object
    // must not convolve in two threads at once.
    if (!m_workspace || m_workspace->rows != fft_rows || m_workspace->columns != fft_columns)
        m_workspace.reset(new Workspace(fft_rows, fft_columns));
    Workspace& ws = *m_workspace;

    double* signal = ws.signal.data();
    double* padded_kernel = ws.kernel.data();
    // A reused workspace still holds the previous result and kernel, which would otherwise remain
    // in the padding and enter the transform.
    std::memset(signal, 0, ws.signal.size() * sizeof(double));
    std::memset(padded_kernel, 0, ws.kernel.size() * sizeof(double));
    // Rows are copied one at a time because they lie fft_columns apart here, but source_columns
    // apart in the source.
    for (size_t r = 0; r < source_rows; ++r)
        std::memcpy(signal + r * fft_columns, source + r * source_columns,
                    source_columns * sizeof(double));
    if (circular) {
        // The kernel folded onto one period; the shifted mode puts the kernel's centre at 0.
        const size_t shift_rows = m_mode == CIRCULAR_SAME_SHIFTED ? kernel_rows / 2 : 0;
        const size_t shift_columns = m_mode == CIRCULAR_SAME_SHIFTED ? kernel_columns / 2 : 0;
        // With 5 kernel values on a period of 8, the shift is 2: value 2 goes to cell 0 and value
        // 0 to cell 6.
        for (size_t r = 0; r < kernel_rows; ++r) {
            const size_t pr = wrapIndex(r, shift_rows, fft_rows);
            // Values are added, not assigned, because a kernel longer than the period meets
            // itself: without a shift, values 0 and 4 share cell 0 on a period of 4.
            for (size_t c = 0; c < kernel_columns; ++c)
                padded_kernel[pr * fft_columns + wrapIndex(c, shift_columns, fft_columns)] +=
                    kernel[r * kernel_columns + c];
        }
    } else {
        for (size_t r = 0; r < kernel_rows; ++r)
            std::memcpy(padded_kernel + r * fft_columns, kernel + r * kernel_columns,
                        kernel_columns * sizeof(double));
    }

    ws.forward_signal.execute();
    ws.forward_kernel.execute();
    // FFTW's backward transform is unnormalised: the product carries the factor 1/(rows columns).
    const double scale = 1.0 / static_cast<double>(fft_rows * fft_columns);
    fftw_complex* a = ws.signal_spectrum.data();
    const fftw_complex* b = ws.kernel_spectrum.data();
    // Multiplying the spectra term by term amounts to a cyclic convolution of the arrays. Both
    // parts are computed before either is stored, since the product overwrites the signal's
    // spectrum in place.
    for (size_t i = 0; i < ws.signal_spectrum.size(); ++i) {
        const double re = a[i][0] * b[i][0] - a[i][1] * b[i][1];
        const double im = a[i][0] * b[i][1] + a[i][1] * b[i][0];
        a[i][0] = re * scale;
        a[i][1] = im * scale;
    }
    ws.backward.execute();

    // The convolution now lies in the signal array; each mode picks a window of it by its first
    // entry and its size. The full and cyclic modes start at 0.
    size_t first_row = 0, first_column = 0;
    switch (m_mode) {
    case LINEAR_FULL:
        result_rows = source_rows + kernel_rows - 1;
        result_columns = source_columns + kernel_columns - 1;
        break;
    case LINEAR_SAME_UNPADDED:
    case LINEAR_SAME:
        // Cuts the full result to the signal's size around the kernel's middle: 5 values and a
        // kernel of 3 have full length 7, of which entries 1 to 5 are kept.
        first_row = kernel_rows / 2;
        first_column = kernel_columns / 2;
        result_rows = source_rows;
        result_columns = source_columns;
        break;
    case LINEAR_VALID:
        // Keeps the entries where the whole kernel overlaps the signal: 5 values and a kernel of 3
        // leave entries 2 to 4.
        first_row = kernel_rows - 1;
        first_column = kernel_columns - 1;
        result_rows = source_rows - kernel_rows + 1;
        result_columns = source_columns - kernel_columns + 1;
        break;
    case CIRCULAR_SAME:
    case CIRCULAR_SAME_SHIFTED:
        // No offset is needed for the shifted mode, as the kernel was already centred when it was
        // folded.
        result_rows = source_rows;
        result_columns = source_columns;
        break;
    }
    result.resize(result_rows * result_columns);
    // The window's rows are fft_columns apart in the signal array but packed without gaps in the
    // result, hence one copy per row.
    for (size_t r = 0; r < result_rows; ++r)
        std::memcpy(result.data() + r * result_columns,
                    signal + (first_row + r) * fft_columns + first_column,
                    result_columns * sizeof(double));
}
