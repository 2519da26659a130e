// Bin1DCVector: a detector bin in wave-vector space, the pair of complex wave vectors at its
// lower and upper corner, with its mid point.
#ifndef KORVANE_BIN1DCVECTOR_H
#define KORVANE_BIN1DCVECTOR_H

#include "BasicVector3D.h"

#include <complex>

class Bin1DCVector {
public:
    Bin1DCVector() {}
    Bin1DCVector(const Geometry::BasicVector3D<std::complex<double>>& lower,
                 const Geometry::BasicVector3D<std::complex<double>>& upper)
        : m_q_lower(lower), m_q_upper(upper)
    {
    }

    //! (lower + upper) / (2 + 0i), component by component. Dividing by 2 + 0i halves both parts
    //! exactly, so the halves are formed by multiplication: the same numbers without a call of
    //! the general complex division on the inner loop of every simulation.
    Geometry::BasicVector3D<std::complex<double>> getMidPoint() const
    {
        Geometry::BasicVector3D<std::complex<double>> sum = m_q_lower + m_q_upper;
        return Geometry::BasicVector3D<std::complex<double>>(0.5 * sum.x, 0.5 * sum.y, 0.5 * sum.z);
    }

    Geometry::BasicVector3D<std::complex<double>> m_q_lower; //!< lower corner
    Geometry::BasicVector3D<std::complex<double>> m_q_upper; //!< upper corner
};

#endif // KORVANE_BIN1DCVECTOR_H
