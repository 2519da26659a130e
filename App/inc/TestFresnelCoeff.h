// The registered test fresnel: the Fresnel coefficients of every layer of the rough multilayer
// "MultilayerOffspecTestcase1a" over the incidence angle, drawn per layer with the balance of the
// reflected and transmitted flux, and again for six interface roughnesses that one linked fit
// parameter sets on all interfaces at once.
#ifndef TESTFRESNELCOEFF_H
#define TESTFRESNELCOEFF_H

#include "IFunctionalTest.h"
#include "OpticalFresnel.h"
#include "OutputData.h"

class MultiLayer;

//! Scans the incidence angle over 0 to 2 degrees (2000 angles) and draws |R| and |T| of every
//! layer on the canvas "c1_test_fresnel_sample<n>", with the flux balance in the bottom layer's
//! pad; then scans 1000 angles for the roughnesses 0, 2.4, ..., 12 nm and draws |R| of every layer
//! for each on "c1_test_fresnel_roughness<n>". Neither canvas is registered for the report.
class TestFresnelCoeff : public IFunctionalTest
{
public:
    TestFresnelCoeff();
    virtual ~TestFresnelCoeff();

    virtual void execute();

    //! The scan of the catalogue sample, then its drawing; the map is deleted afterwards.
    void test_standard_samples();
    //! The canvas of the standard scan (its pads: one per layer, then the layer sketch).
    void draw_standard_samples();
    //! The scan over angle and roughness, then its drawing; the map is deleted afterwards, and
    //! every interface of the sample keeps the last roughness of the scan (12 nm).
    void test_roughness_set();
    //! The canvas of the roughness scan.
    void draw_roughness_set();

    //! The coefficients of every layer of the sample for the incidence angle alpha (rad) at the
    //! wavelength 0.154 nm, wave vector (K cos alpha, 0, -K sin alpha): the computation behind
    //! every point the test draws.
    static void computeCoefficients(const MultiLayer& sample, double alpha,
                                    OpticalFresnel::MultiLayerCoeff& coeffs);

private:
    TestFresnelCoeff(const TestFresnelCoeff&) = delete;
    TestFresnelCoeff& operator=(const TestFresnelCoeff&) = delete;

    //! Takes the named sample from the catalogue into m_sample; a sample that is not a multilayer
    //! is refused, naming it.
    void takeSample(const std::string& name, const char* caller);

    MultiLayer* m_sample; //!< the catalogue's sample of the current scan, never deleted here
    OutputData<OpticalFresnel::MultiLayerCoeff>* m_coeffs; //!< owned: the current scan's map, or null
};

#endif // TESTFRESNELCOEFF_H
