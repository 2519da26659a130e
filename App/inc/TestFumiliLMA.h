// The registered test fumili: ROOT's Fumili minimizer, driven directly through ROOT's minimizer
// interface, fits the product of two sinc functions p0 sinc(x - p1) sinc(y - p2) to a noisy
// 100 x 100 sampling of itself (true parameters (1, -2, -2.5), Gaussian noise of sigma 0.01),
// with a least-squares objective of its own that turns every data point into a residual. The
// function, the data and the current model are drawn on a 2 x 2 canvas.
//
// Every residual writes one line on standard output (about 10000 lines per pass over the data);
// redirect the output of a run to a file.
#ifndef TESTFUMILILMA_H
#define TESTFUMILILMA_H

#include "IFunctionalTest.h"
#include "OutputData.h"

#include "Math/FitMethodFunction.h"

#include <cstddef>

class IChiSquaredModule;
class TCanvas;
class TF2;

namespace ROOT {
namespace Math {
class Minimizer;
}
} // namespace ROOT

//! A function of coordinates x and parameters p.
class IFunctionObject
{
public:
    virtual ~IFunctionObject() {}
    virtual double operator()(const double* x, const double* p) = 0;
};

//! p[0] sinc(x[0] - p[1]) sinc(x[1] - p[2]) with sinc(u) = sin(u) / u (1 at u = 0).
class SincXSincYFunctionObject : public IFunctionObject
{
public:
    virtual ~SincXSincYFunctionObject() {}
    virtual double operator()(const double* x, const double* p);
};

class TestFumiliLMA : public IFunctionalTest
{
public:
    //! The function "sincxy" over x and y from -10 to 10 with the parameters (1, -2, -2.5), a
    //! chi-squared module with a Gaussian error of 0.01, and the real data: the function on a
    //! 100 x 100 grid (axes "x", "y") plus Gaussian noise of sigma 0.01.
    TestFumiliLMA();
    //! Deletes the minimizer, the chi-squared module, the real data, the function and the
    //! function object.
    virtual ~TestFumiliLMA();

    //! The fit with ROOT's Fumili from (1, 0, 0), its report and the line "MyResults: " with the
    //! minimum and the fitted values. If ROOT's factory has no "Fumili" it throws
    //! Exceptions::RuntimeErrorException.
    virtual void execute();

    //! Replaces the map's axes and values by nx points of "x" and ny points of "y" over the
    //! function's range and the function's values there (cells outside a mask stay 0).
    static void FillOutputDataFromFunction(OutputData<double>& map, TF2* function, int nx, int ny);

    //! The chi-squared value of the module between the real data and the function at p on the
    //! same grid; draws the simulated map on pad 3 of the canvas (execute() must have made it).
    double functionToMinimize(const double* p);

    TF2* getFunction() const { return mp_function; }
    const OutputData<double>* getRealData() const { return mp_real_data; }
    double getSigma() const { return m_sigma; }
    size_t getNumberOfParameters() const { return m_npars; }
    TCanvas* getCanvas() const { return mp_canvas; }

private:
    TestFumiliLMA(const TestFumiliLMA&) = delete;
    TestFumiliLMA& operator=(const TestFumiliLMA&) = delete;

    ROOT::Math::Minimizer* mp_minimizer;
    IFunctionObject* mp_function_object;
    TF2* mp_function;
    IChiSquaredModule* mp_chi_module;
    OutputData<double>* mp_real_data;
    size_t m_npars;
    double m_sigma;
    TCanvas* mp_canvas; //!< ROOT's; null until execute()
};

//! The least-squares objective of TestFumiliLMA: one residual (data - f) / sigma per cell of the
//! test's real data, with its derivatives by the parameters.
class MyChi2Function : public ROOT::Math::BasicFitMethodFunction<ROOT::Math::IBaseFunctionMultiDim>
{
public:
    typedef ROOT::Math::BasicFitMethodFunction<ROOT::Math::IBaseFunctionMultiDim> FitMethodFunction;

    //! The test is not owned and must outlive the function.
    MyChi2Function(int dim, int npoints, TestFumiliLMA* test) : FitMethodFunction(dim, npoints), mp_test(test) {}
    virtual ~MyChi2Function() {}

    //! A new function for the same test, sized by its parameters and its current real data.
    virtual ROOT::Math::IBaseFunctionMultiDim* Clone() const;

    //! The residual of cell i at the parameters p; with g, the derivatives of that residual by
    //! each parameter. Writes a line on standard output; the first cell redraws the model on
    //! pad 3 of the test's canvas.
    virtual double DataElement(const double* p, unsigned int i, double* g = 0) const;

    //! Least squares.
    virtual Type_t Type() const { return kLeastSquare; }

private:
    //! The mean of the squared residuals.
    virtual double DoEval(const double* p) const;

    TestFumiliLMA* mp_test;
};

#endif // TESTFUMILILMA_H
