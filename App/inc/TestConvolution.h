// The registered test convolution: the FFT convolution of the core library in five modes, in one
// dimension (Gaussian peaks on a sloping background) and in two (spikes on a gentle slope), each
// mode timed over 1000 convolutions and drawn beside the inputs.
#ifndef TESTCONVOLUTION_H
#define TESTCONVOLUTION_H

#include "IFunctionalTest.h"
#include "MathFunctions.h"

#include <string>
#include <utility>
#include <vector>

//! Draws the canvases "c1_test_convolve1d" and "c1_test_convolve2d" (3 x 3 pads each, with the
//! magnifier, not registered for the report) and prints ROOT's timing summary of the modes.
class TestConvolution : public IFunctionalTest
{
public:
    //! Prints its Info line, then lists the modes to test.
    TestConvolution();
    virtual ~TestConvolution() {}

    //! The one-dimensional run, then the two-dimensional one.
    virtual void execute();

    void test_convolve1d();
    void test_convolve2d();

    //! The one-dimensional signal model: par[0] + par[1] x plus m_peak_count Gaussian peaks of
    //! amplitude par[3p+2], position par[3p+3] and width par[3p+4] (unnormalised).
    double fpeaks(double* x, double* par);

private:
    typedef std::pair<std::string, MathFunctions::Convolve::Mode> mode_pair_t;

    std::vector<mode_pair_t> m_modes; //!< label and mode of each timed run, in order
    int m_peak_count;                 //!< peaks of the 1D signal, read by fpeaks
};

#endif // TESTCONVOLUTION_H
