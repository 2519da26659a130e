// A complex-valued function of one real variable, given by a table of values and interpolated
// between them; for instance a reflection coefficient tabulated over the exit angle.
#ifndef KORVANE_DOUBLETOCOMPLEXINTERPOLATINGFUNCTION_H
#define KORVANE_DOUBLETOCOMPLEXINTERPOLATINGFUNCTION_H

#include <complex>
#include <map>
#include <vector>

class DoubleToComplexInterpolatingFunction
{
public:
    //! How values between two table points are found.
    enum InterpolatingMode {
        //! Linear in the real and in the imaginary part between the two neighbouring points.
        Linear = 0
    };

    //! Keeps a copy of the table (argument -> value). A table of fewer than two points, an
    //! argument that is not finite, or a mode other than Linear throws
    //! Exceptions::LogicErrorException naming it.
    DoubleToComplexInterpolatingFunction(const std::map<double, std::complex<double>>& table,
                                         int imode = Linear);

    //! The interpolated value at x. Arguments outside the table's range throw
    //! Exceptions::OutOfBoundsException naming x and the range; an argument beyond an end by no
    //! more than rounding (1e-10 of the range) takes the end's value.
    std::complex<double> evaluate(double x) const;

    double getLowerLimit() const { return m_arguments.front(); }
    double getUpperLimit() const { return m_arguments.back(); }

private:
    std::vector<double> m_arguments;            //!< increasing
    std::vector<std::complex<double>> m_values; //!< one per argument
};

#endif // KORVANE_DOUBLETOCOMPLEXINTERPOLATINGFUNCTION_H
