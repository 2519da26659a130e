// The registered test fourier: the two-dimensional Fourier transform of a simulated, normalized
// intensity map, drawn and written as the modulus of the spectrum, and transformed back.
#ifndef TESTFOURIER_H
#define TESTFOURIER_H

#include "IFunctionalTest.h"
#include "OutputData.h"

class ISample;

//! Simulates the catalogue's core-shell particle sample on 256 x 256 pixels, draws the modulus of
//! the map's Fourier transform on the canvas "c1_four" (not registered for the report) and writes
//! it to Examples/MesoCrystals/fourier.ima below the home path. Afterwards m_data holds the
//! inverse transform of the spectrum, that is the simulated map again.
class TestFourier : public IFunctionalTest
{
public:
    TestFourier()
        : m_data(0)
        , m_sample(0)
    {
    }
    virtual ~TestFourier() { delete m_data; }

    virtual void execute();

    //! Takes a new core-shell particle sample from the catalogue into m_sample.
    void initializeSample();

private:
    TestFourier(const TestFourier&) = delete;
    TestFourier& operator=(const TestFourier&) = delete;

    OutputData<double>* m_data; //!< owned: the map of the last run, after execute its inverse
    ISample* m_sample;          //!< the catalogue's, never deleted here
};

#endif // TESTFOURIER_H
