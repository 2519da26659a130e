// The registered test testmisc: the 3D view of the standard meso-crystal sample, and a set of
// smaller checks kept beside it (map reading, complex sine, a growing vector buffer, interpolated
// Fresnel coefficients, slices of a sphere's form factor, bin indices of a small map).
#ifndef TESTMISCELLANEOUS_H
#define TESTMISCELLANEOUS_H

#include "BasicVector3D.h"
#include "IFunctionalTest.h"

#include <cstddef>
#include <vector>

//! execute() runs test_DrawMesocrystal only; the other checks are there to be called by hand.
//! No check registers a canvas for the report.
class TestMiscellaneous : public IFunctionalTest
{
public:
    TestMiscellaneous() {}
    virtual ~TestMiscellaneous() {}

    virtual void execute();

    //! The 3D view of the catalogue's sample "MesoCrystal2".
    void test_DrawMesocrystal();
    //! Reads the measured meso-crystal map in q_y, q_z and draws it on the canvas "c1".
    void test_OutputDataIOFactory();
    //! Prints the complex sine of 100 points against sin(x) cosh(y) + i cos(x) sinh(y).
    void test_FastSin();
    //! Pushes 100 vectors into a KVectorContainer, printing the buffer after each.
    void test_KVectorContainer();
    //! Prints and draws the reflection coefficient of MultilayerOffspecTestcase1a, interpolated
    //! from 200 tabulated angles, against the exact one at 400 angles.
    void test_DoubleToComplexInterpolatingFunction();
    //! Draws slices of |F(q)| of a full sphere of radius 5 nm on a 51^3 grid of q.
    void test_FormFactor();
    //! Prints the bin indices of the cells of a 2 x 4 map.
    void test_OutputDataTo2DArray();
};

//! A buffer of real 3D vectors that doubles its size when full. The places beyond the stored
//! vectors hold zero vectors.
class KVectorContainer
{
public:
    //! A buffer of 3 places and no vector stored.
    KVectorContainer()
        : m_current_position(0)
        , m_max_buff_size(3)
        , m_buffer(3)
    {
    }

    //! Stores v after the stored vectors; a full buffer first doubles, printing its Info line.
    void push_back(const Geometry::BasicVector3D<double>& v);

    size_t size() const { return m_current_position; }
    size_t bufferSize() const { return m_max_buff_size; }
    const Geometry::BasicVector3D<double>& operator[](size_t i) const { return m_buffer[i]; }

private:
    size_t m_current_position; //!< the number of stored vectors
    size_t m_max_buff_size;    //!< the number of places
    std::vector<Geometry::BasicVector3D<double>> m_buffer;
};

#endif // TESTMISCELLANEOUS_H
