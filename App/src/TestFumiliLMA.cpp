// The test fumili, its function objects and its objective (see TestFumiliLMA.h).
#include "TestFumiliLMA.h"

#include "ChiSquaredModule.h"
#include "Exceptions.h"
#include "ISquaredFunction.h"
#include "IsGISAXSTools.h"

#include "Math/Factory.h"
#include "Math/Minimizer.h"
#include "TCanvas.h"
#include "TF2.h"
#include "TH2D.h"

#include <gsl/gsl_sf_trig.h>

#include <iostream>
#include <memory>

namespace {

const double pi = 3.141592653589793;

} // namespace

// Product of two sin(u)/u peaks with height p[0], centred at x = p[1] and y = p[2]. Dividing by pi
// cancels the pi inside the GSL function: an offset of pi/2 is passed as 0.5 and gives 2/pi =
// 0.637. At the centre GSL returns 1, so no division by zero arises.
double SincXSincYFunctionObject::operator()(const double* x, const double* p)
{
    // gsl_sf_sinc is the normalized sinc sin(pi z) / (pi z).
    double value = p[0] * gsl_sf_sinc((x[0] - p[1]) / pi);
    value *= gsl_sf_sinc((x[1] - p[2]) / pi);
    return value;
}

// ---------------------------------------------------------------------------------------------
// TestFumiliLMA

TestFumiliLMA::TestFumiliLMA()
    : mp_minimizer(0), mp_function_object(0), mp_function(0), mp_chi_module(0), mp_real_data(0), m_npars(3),
      m_sigma(0.01), mp_canvas(0)
{
    mp_function_object = new SincXSincYFunctionObject();
    // The TF2 calls the function object through this pointer, so the object must outlive it; the
    // destructor deletes them in that order.
    mp_function = new TF2("sincxy", mp_function_object, -10., 10., -10., 10., int(m_npars));
    // These are the true parameters behind the generated data, and a good fit should come back to
    // them. They must be set before the function is sampled below.
    mp_function->SetParameters(1.0, -2.0, -2.5);

    ChiSquaredModule* module = new ChiSquaredModule();
    module->setChiSquaredFunction(SquaredFunctionWithGaussianError(m_sigma));
    mp_chi_module = module;

    OutputData<double> exact;
    // The noise-free function is sampled on 100 x 100 points, and noise of width m_sigma is added
    // to make the "real" data. The same m_sigma later scales the residuals.
    FillOutputDataFromFunction(exact, mp_function, 100, 100);
    mp_real_data = IsGISAXSTools::createDataWithGaussianNoise(exact, m_sigma);
}

TestFumiliLMA::~TestFumiliLMA()
{
    // The minimizer's objective refers to this test: it goes first.
    delete mp_minimizer;
    delete mp_chi_module;
    delete mp_real_data;
    delete mp_function;
    delete mp_function_object;
}

void TestFumiliLMA::FillOutputDataFromFunction(OutputData<double>& map, TF2* function, int nx, int ny)
{
    // Old axes and values are dropped first, so a map can be filled again. The grid covers the
    // function's own range, here -10 to 10 on both axes.
    map.clear();
    map.addAxis("x", size_t(nx), function->GetXmin(), function->GetXmax());
    map.addAxis("y", size_t(ny), function->GetYmin(), function->GetYmax());
    map.setAll(0.0);
    for (OutputData<double>::iterator it = map.begin(); it != map.end(); ++it) {
        const size_t index = it.getIndex();
        const double x = map.getValueOfAxis("x", index);
        const double y = map.getValueOfAxis("y", index);
        *it = function->Eval(x, y, 0, 0);
    }
}

void TestFumiliLMA::execute()
{
    std::cout << "TestFumiliLMA::execute() -> Hello world" << std::endl;

    // Allows execute() to be called again without losing the earlier minimizer.
    delete mp_minimizer;
    mp_minimizer = ROOT::Math::Factory::CreateMinimizer("Fumili", "");
    if (!mp_minimizer)
        throw Exceptions::RuntimeErrorException(
            "TestFumiliLMA::execute() -> Error! ROOT's minimizer factory cannot create the minimizer 'Fumili'.");
    // The height starts at its true value, but both centres start at 0 and have to travel to -2
    // and -2.5.
    mp_minimizer->SetVariable(0, "p0", 1.0, 0.01);
    mp_minimizer->SetVariable(1, "p1", 0.0, 0.01);
    mp_minimizer->SetVariable(2, "p2", 0.0, 0.01);

    // The canvas must exist before the minimization: DataElement() draws the current function into
    // pad 3, and functionToMinimize() throws without it.
    mp_canvas = new TCanvas("c1", "c1", 1024, 768);
    mp_canvas->Divide(2, 2, 0.01, 0.01, 0);
    mp_canvas->cd(1);
    mp_function->DrawCopy("SURF");
    std::unique_ptr<TH2D> hist(IsGISAXSTools::getOutputDataTH2D(*mp_real_data, "real_data"));
    mp_canvas->cd(2);
    // A copy is drawn because the histogram itself is freed at the end of this method.
    hist->DrawCopy("SURF");

    // The objective has 3 parameters and 100 x 100 = 10000 data points. It is a local object, so
    // the minimization has to finish within this method.
    MyChi2Function chi2(int(m_npars), int(mp_real_data->getAllocatedSize()), this);
    mp_minimizer->SetFunction(chi2);

    mp_minimizer->SetPrintLevel(3);
    mp_minimizer->Minimize();
    mp_minimizer->PrintResults();

    std::cout << "MyResults: " << mp_minimizer->MinValue() << std::endl;
    for (unsigned int i = 0; i < mp_minimizer->NFree(); ++i)
        std::cout << " i " << mp_minimizer->X()[i] << std::endl;
}

// Computes chi squared through the chi-squared module instead of summing residuals as DoEval()
// does. It simulates on the same 100 x 100 grid as the real data, so the two maps match point by
// point, and it redraws pad 3 on each call.
double TestFumiliLMA::functionToMinimize(const double* p)
{
    if (!mp_canvas)
        throw Exceptions::NullPointerException(
            "TestFumiliLMA::functionToMinimize() -> Error! No canvas exists: execute() makes it.");
    mp_function->SetParameters(p);
    OutputData<double> simulated;
    FillOutputDataFromFunction(simulated, mp_function, 100, 100);
    mp_chi_module->setRealAndSimulatedData(*mp_real_data, simulated);
    const double chi2 = mp_chi_module->calculateChiSquared();
    mp_canvas->cd(3);
    std::unique_ptr<TH2D> hist(IsGISAXSTools::getOutputDataTH2D(simulated, "simulated_data"));
    hist->DrawCopy("SURF");
    mp_canvas->Update();
    return chi2;
}

// ---------------------------------------------------------------------------------------------
// MyChi2Function

ROOT::Math::IBaseFunctionMultiDim* MyChi2Function::Clone() const
{
    // The clone shares the test, and with it the function, data and canvas; only the objective
    // itself is new, and the caller owns it.
    return new MyChi2Function(int(mp_test->getNumberOfParameters()),
                              int(mp_test->getRealData()->getAllocatedSize()), mp_test);
}

// Returns the residual of point i, (data - f) / sigma, and fills g with its derivatives when g is
// not null. For data 0.53, f 0.50 and sigma 0.01 the residual is 3.
double MyChi2Function::DataElement(const double* p, unsigned int i, double* g) const
{
    TF2* function = mp_test->getFunction();
    const OutputData<double>& real_data = *mp_test->getRealData();
    // The function is shared with the test and its clones, so its parameters are set on each call
    // and not assumed from the last one.
    function->SetParameters(p);

    std::cout << " DataElement() -> " << static_cast<const void*>(g) << " " << i;
    for (int k = 0; k < function->GetNpar(); ++k)
        std::cout << " p: (" << k << " " << p[k] << ")";
    std::cout << "g:" << static_cast<const void*>(g) << "\n";

    const double x = real_data.getValueOfAxis("x", i);
    const double y = real_data.getValueOfAxis("y", i);
    const double f = function->Eval(x, y, 0, 0);

    // Redrawing only for the first point limits it to once per pass over the data; drawing for all
    // 10000 points would swamp the fit.
    if (i == 0 && mp_test->getCanvas()) {
        mp_test->getCanvas()->cd(3);
        function->Draw("SURF");
        mp_test->getCanvas()->Update();
    }

    const double sigma = mp_test->getSigma();
    const double residual = (1.0 / sigma) * (real_data[i] - f);
    if (g) {
        std::cout << " gradient ! " << "\n";
        function->SetParameters(p);
        const double xy[2] = {x, y};
        // GradientPar writes df/dp into g, so g needs room for one value per parameter. The loop
        // then converts it in place: df/dp = 0.5 with sigma 0.01 becomes -50.
        function->GradientPar(xy, g, 1e-9);
        // The derivative of the residual (data - f) / sigma: -(df/dp) / sigma.
        for (int k = 0; k < function->GetNpar(); ++k)
            g[k] = -g[k] / sigma;
    }
    return residual;
}

// Mean of the squared residuals: residuals 1, 2 and 3 give 14 / 3 = 4.67. Dividing by the fixed n
// scales the value but does not move the minimum.
double MyChi2Function::DoEval(const double* p) const
{
    const unsigned int n = NPoints();
    std::cout << "DoEval: " << n << std::endl;
    double sum = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
        // The null gradient pointer makes DataElement() skip the derivatives, which are not needed
        // for the value alone.
        const double r = DataElement(p, i, 0);
        sum += r * r;
    }
    return sum / n;
}
