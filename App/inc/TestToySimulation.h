// The registered test toyexp: the fit engine with the "Genetic" minimizer on a toy in place of a
// scattering simulation. ToySimulation fills its detector map with the sinc product of
// SincXSincYFunctionObject over the two detector axes; noisy data made from the toy at (1, 2, 2.5)
// are fitted back through the toy's registered parameters "par0", "par1" and "par2".
#ifndef TESTTOYSIMULATION_H
#define TESTTOYSIMULATION_H

#include "IFunctionalTest.h"
#include "OutputData.h"
#include "Simulation.h"

#include <vector>

class FitSuite;
class IFunctionObject;
class TF2;

//! A simulation whose run evaluates a ROOT function f(x, y; p) over the detector: x is a cell's
//! phi_f value, y its alpha_f value. Its parameters are the function's, registered as "par0",
//! "par1", ...
class ToySimulation : public Simulation
{
public:
    //! The function is not owned and must outlive the toy and its clones; its parameter count
    //! gives the number of parameters, all 0.
    explicit ToySimulation(TF2* function);
    virtual ~ToySimulation() {}

    //! A new toy (caller owns it) with a copy of the simulation part and of the parameter values,
    //! the same function, and a pool of its own.
    virtual ToySimulation* clone() const;

    //! Sets the function's parameters to the toy's values and fills every cell of the map that
    //! the mask lets through with the function's value there. Without a function it throws
    //! Exceptions::NullPointerException.
    virtual void runSimulation();

    //! The parameter values, in the order of "par0", "par1", ...
    std::vector<double>& getParameterValues() { return m_pars; }
    const std::vector<double>& getParameterValues() const { return m_pars; }

protected:
    //! Clears the pool and registers one parameter "par<i>" per value.
    virtual void init_parameters();

private:
    ToySimulation(const ToySimulation& other);
    ToySimulation& operator=(const ToySimulation&) = delete;

    TF2* mp_function;          //!< not owned
    std::vector<double> m_pars;
};

class TestToySimulation : public IFunctionalTest
{
public:
    //! The function "sincxy" over x and y from -10 to 10; sigma 0.01; no toy, data or suite yet.
    TestToySimulation();
    //! Deletes the fit suite (whose toys refer to the function) first, then the toy, the real
    //! data, the function and the function object.
    virtual ~TestToySimulation();

    //! The toy and its data, a new fit suite with the "Genetic" minimizer, the print observer
    //! (every 20th call), the three parameters (each from 0 to 10) and the fit.
    virtual void execute();

    //! Replaces the toy (a 100 x 100 detector over the function's range, phi_f by alpha_f) and
    //! the real data: the toy at (1, 2, 2.5) plus Gaussian noise of sigma 0.01.
    void initializeSimulationAndRealData();

    //! The upper limit of the three fit parameters, whose lower limit is 0: the "Genetic"
    //! minimizer searches a bounded range.
    static const double parameter_upper_limit;

    const ToySimulation* getSimulation() const { return mp_simulation; }
    const OutputData<double>* getRealData() const { return mp_real_data; }
    FitSuite* getFitSuite() { return mp_fitSuite; }
    TF2* getFunction() { return mp_function; }

private:
    TestToySimulation(const TestToySimulation&) = delete;
    TestToySimulation& operator=(const TestToySimulation&) = delete;

    IFunctionObject* mp_function_object;
    TF2* mp_function;
    double m_sigma;
    ToySimulation* mp_simulation;
    OutputData<double>* mp_real_data;
    FitSuite* mp_fitSuite;
};

#endif // TESTTOYSIMULATION_H
