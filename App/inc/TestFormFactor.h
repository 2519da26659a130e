// The registered test formfactor: the form factor of one cylinder evaluated directly, without a
// sample or a simulation, over a grid of exit directions for one incoming wave.
#ifndef TESTFORMFACTOR_H
#define TESTFORMFACTOR_H

#include "FormFactorCylinder.h"
#include "IFunctionalTest.h"
#include "OutputData.h"

//! |F(q)|^2 of a cylinder of radius 50 nm and height 50 nm at q = k_i - k_f, for the wavelength
//! 1 nm at the incidence angle 0.2 degree and 200 x 200 exit directions (phi_f from -4 to 4
//! degrees, alpha_f from 0 to 4 degrees); its logarithm is drawn on the canvas
//! "c1_test_formfactor" (not registered for the report).
class TestFormFactor : public IFunctionalTest
{
public:
    TestFormFactor();
    virtual ~TestFormFactor() { delete m_data; }

    virtual void execute();

    //! The map's logarithm as a contour plot.
    void draw();

    //! The map of |F|^2 over the axes "detector y-axis" and "detector z-axis" (degrees).
    const OutputData<double>* getData() const { return m_data; }

private:
    TestFormFactor(const TestFormFactor&) = delete;
    TestFormFactor& operator=(const TestFormFactor&) = delete;

    OutputData<double>* m_data;        //!< owned
    FormFactorCylinder m_form_factor;  //!< radius 50 nm, height 50 nm
};

#endif // TESTFORMFACTOR_H
