// Mathematical functions of the core library: standard normal random numbers for synthetic noisy
// data, the normal density, the discrete Fourier transform of sampled sequences and the FFT
// convolution of one- and two-dimensional data. The transforms run on FFTW.
#ifndef KORVANE_MATHFUNCTIONS_H
#define KORVANE_MATHFUNCTIONS_H

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

namespace MathFunctions
{

//! One draw from the standard normal distribution (mean 0, standard deviation 1), from the core
//! library's own generator. The generator starts from a fixed seed, so a run of the program draws
//! the same sequence every time; draws from several threads are serialised.
double GenerateStandardNormalRandom();

//! The normal probability density of mean average and standard deviation std_dev at x,
//! exp(-(x - average)^2 / (2 std_dev^2)) / (std_dev sqrt(2 pi)). A standard deviation that is not
//! positive (or not a number) throws Exceptions::LogicErrorException naming it.
double Gaussian(double x, double average, double std_dev);

//! The direction of a discrete Fourier transform.
enum TransformCase { ForwardFFT, BackwardFFT };

//! The discrete Fourier transform of n samples: forward F_k = sum_j f_j exp(-2 pi i j k / n),
//! backward f_j = (1/n) sum_k F_k exp(+2 pi i j k / n), so that backward undoes forward. The
//! result has the length of the input; an empty input throws Exceptions::LogicErrorException.
std::vector<std::complex<double>>
FastFourierTransform(const std::vector<std::complex<double>>& data, TransformCase tcase);
//! The same for real samples (taken as complex numbers with zero imaginary parts).
std::vector<std::complex<double>> FastFourierTransform(const std::vector<double>& data,
                                                       TransformCase tcase);

//! Convolution of a signal with a kernel through FFTs, in one dimension or in two (tables
//! indexed [row][column], every row of a table of one length). With the full linear convolution
//! full[i][j] = sum_{m,n} signal[m][n] kernel[i-m][j-n] (size signal + kernel - 1 per dimension),
//! the modes give, per dimension, with Ns the signal's and Nk the kernel's size:
//!   LINEAR_FULL           full, of size Ns + Nk - 1;
//!   LINEAR_SAME_UNPADDED  the part of full centred on the signal, full[i + Nk/2], of size Ns,
//!                         computed on FFTs of exactly Ns + Nk - 1 points;
//!   LINEAR_SAME           the same result, on FFTs padded to a fast length (2^a 3^b 5^c 7^d);
//!   LINEAR_VALID          the part where the kernel lies wholly inside the signal,
//!                         full[i + Nk - 1], of size Ns - Nk + 1 (the kernel must not be larger);
//!   CIRCULAR_SAME         the cyclic convolution of period Ns, of size Ns: the kernel is wrapped
//!                         modulo Ns, sum_m kernel[m] signal[(i - m) mod Ns];
//!   CIRCULAR_SAME_SHIFTED the cyclic convolution with the kernel's centre Nk/2 moved to index 0,
//!                         sum_m kernel[m] signal[(i - m + Nk/2) mod Ns], so that a centred kernel
//!                         does not shift the signal.
//! The object keeps its FFT plans and work arrays for the last sizes it met, so repeated calls on
//! data of one shape plan once. It owns FFTW resources: it is not copyable. One object serves one
//! thread at a time; separate objects may run in parallel.
class Convolve
{
public:
    enum Mode {
        LINEAR_FULL = 0,
        LINEAR_SAME_UNPADDED = 1,
        LINEAR_SAME = 2,
        LINEAR_VALID = 3,
        CIRCULAR_SAME = 4,
        CIRCULAR_SAME_SHIFTED = 5
    };

    //! Starts in the mode LINEAR_SAME.
    Convolve();
    ~Convolve();
    Convolve(const Convolve&) = delete;
    Convolve& operator=(const Convolve&) = delete;

    //! A value outside the six modes throws Exceptions::LogicErrorException naming it.
    void setMode(Mode mode);
    Mode getMode() const { return m_mode; }

    //! result becomes the convolution of source with kernel in the current mode. An empty input,
    //! a ragged table or, in LINEAR_VALID, a kernel larger than the signal throws
    //! Exceptions::LogicErrorException naming the sizes; result is then left unchanged.
    void fftconvolve(const std::vector<double>& source, const std::vector<double>& kernel,
                     std::vector<double>& result);
    void fftconvolve(const std::vector<std::vector<double>>& source,
                     const std::vector<std::vector<double>>& kernel,
                     std::vector<std::vector<double>>& result);

    //! The smallest length of at least n whose only prime factors are 2, 3, 5 and 7 (n >= 1).
    static size_t fastLength(size_t n);

private:
    struct Workspace;

    //! The convolution of row-major tables of rows x columns values into result (rows x columns
    //! of the mode's output shape, row-major).
    void convolve(const double* source, size_t source_rows, size_t source_columns,
                  const double* kernel, size_t kernel_rows, size_t kernel_columns,
                  std::vector<double>& result, size_t& result_rows, size_t& result_columns);

    Mode m_mode;
    std::unique_ptr<Workspace> m_workspace; //!< plans and arrays for the last FFT shape
};

} // namespace MathFunctions

#endif // KORVANE_MATHFUNCTIONS_H
