// The registered test detectorresolution: a map of cylinders with one-dimensional paracrystal order
// on a substrate, simulated with a Gaussian detector resolution and drawn on a logarithmic scale.
#ifndef TESTDETECTORRESOLUTION_H
#define TESTDETECTORRESOLUTION_H

#include "IFunctionalTest.h"
#include "OutputData.h"

class ISample;

//! Builds its own sample, simulates it with ResolutionFunction2DSimple(0.001, 0.001) on 100 x 100
//! pixels from 0 to 2 degrees and draws the map on the canvas "c1_test_detector_resolution" (not
//! registered for the report). The map is neither normalized nor written.
class TestDetectorResolution : public IFunctionalTest
{
public:
    TestDetectorResolution()
        : m_data(0)
        , m_sample(0)
    {
    }
    virtual ~TestDetectorResolution();

    virtual void execute();

    //! Replaces the sample by a new one: air over a substrate, the air layer holding cylinders
    //! (height and radius 5 nm) in a 1D paracrystal of distance 20 nm and width 7 nm.
    void initializeSample();

private:
    TestDetectorResolution(const TestDetectorResolution&) = delete;
    TestDetectorResolution& operator=(const TestDetectorResolution&) = delete;

    OutputData<double>* m_data; //!< owned: the map of the last run
    ISample* m_sample;          //!< owned: the sample built by initializeSample
};

#endif // TESTDETECTORRESOLUTION_H
