// The registered test diffuse: the diffuse (off-specular) reflection of the rough multilayer
// "MultilayerOffspecTestcase1a" in the plane of incidence, computed directly for every pair of
// incidence and exit angles, drawn as a map with the spectrum of its values.
#ifndef TESTDIFFUSEREFLECTION_H
#define TESTDIFFUSEREFLECTION_H

#include "IFunctionalTest.h"
#include "OutputData.h"

class MultiLayer;

//! Fills a 51 x 51 map over alpha_i and alpha_f (0 to 2 degrees) with the sum of the
//! autocorrelation and cross-correlation parts of DWBADiffuseReflection, prints the values of the
//! incidence angle with index 5, and draws the map and the spectrum of its values on the canvas
//! "c1_test_diffuse_reflection" (not registered for the report).
class TestDiffuseReflection : public IFunctionalTest
{
public:
    TestDiffuseReflection();
    virtual ~TestDiffuseReflection() { delete m_data; }

    virtual void execute();

    //! The canvas of the current map.
    void draw();

private:
    TestDiffuseReflection(const TestDiffuseReflection&) = delete;
    TestDiffuseReflection& operator=(const TestDiffuseReflection&) = delete;

    //! The report line of one cell: the two angles in degrees with their indices and the value.
    void printCell(size_t index, double value) const;

    MultiLayer* m_sample;       //!< the catalogue's sample being computed, never deleted here
    OutputData<double>* m_data; //!< owned while its sample is computed and drawn, else null
    double m_alpha_min;         //!< lower end of both angle axes (rad)
    double m_alpha_max;         //!< upper end of both angle axes (rad)
    int m_npoints;              //!< values per angle axis
};

#endif // TESTDIFFUSEREFLECTION_H
