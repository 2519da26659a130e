// A small form factor for the sample-model tests: a cylinder-like shape that registers "height"
// and "radius" under the name "FormFactorCylinder" and counts its live instances, so that the
// tests can check ownership (no leak, no double delete) without the real shapes. Armed, its
// clone() fails after a given number of clones, as a copy that runs out of memory would.
#ifndef KORVANE_UNITTESTS_TESTSHAPES_H
#define KORVANE_UNITTESTS_TESTSHAPES_H

#include "Bin1DCVector.h"
#include "IFormFactor.h"

#include <new>

namespace {

class TestCylinderShape : public IFormFactor {
public:
    TestCylinderShape(double height, double radius) : m_height(height), m_radius(radius)
    {
        setName("FormFactorCylinder");
        init_parameters();
        ++live();
    }
    TestCylinderShape(const TestCylinderShape& other)
        : IFormFactor(), m_height(other.m_height), m_radius(other.m_radius)
    {
        setName(other.getName());
        init_parameters();
        ++live();
    }
    ~TestCylinderShape() override { --live(); }
    TestCylinderShape* clone() const override
    {
        int& left = clonesBeforeFailure();
        if (left == 0)
            throw std::bad_alloc();
        if (left > 0)
            --left;
        return new TestCylinderShape(*this);
    }
    complex_t evaluate(const cvector_t&, const Bin1DCVector&, double, double) const override
    {
        return complex_t(m_height * m_radius, 0.0);
    }
    void init_parameters() override
    {
        m_parameters.clear();
        m_parameters.registerParameter("height", &m_height);
        m_parameters.registerParameter("radius", &m_radius);
    }
    static int& live()
    {
        static int count = 0;
        return count;
    }
    //! The clones that succeed before one throws std::bad_alloc; negative: none throws.
    static int& clonesBeforeFailure()
    {
        static int count = -1;
        return count;
    }
    double m_height;
    double m_radius;
};

} // namespace

#endif // KORVANE_UNITTESTS_TESTSHAPES_H
