// The program's own simulated-annealing minimizer: ROOT::Patch::GSLSimAnMinimizer implements
// ROOT's minimizer interface over ROOT's annealing solver (GSL's gsl_siman_solve) for any scalar
// objective; bounded and fixed variables go through ROOT's variable transformation. The
// minimizer adapter makes it for the catalogue name "GSLSimAn" and gives it its preset options.
#ifndef ROOTGSLSIMANMINIMIZER_H
#define ROOTGSLSIMANMINIMIZER_H

#include "Math/GSLSimAnnealing.h"
#include "Math/IFunction.h"
#include "Math/MinimTransformVariable.h"
#include "Math/Minimizer.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ROOT {
namespace Patch {

//! Annealing minimizer. Uses the base's print level only. Keeps a reference to its objective
//! (set by SetFunction), which must outlive every Minimize. No errors, covariance or edm. Not
//! copyable.
//!
//! Each Minimize multiplies the stored steps by 10 in place (the annealing scales are ten
//! times the declared steps); declaring the variables again resets them. Minimize returns true
//! only when the solver succeeded at a point where the objective is a finite number.
class GSLSimAnMinimizer : public ROOT::Math::Minimizer {
public:
    //! The argument is not used.
    explicit GSLSimAnMinimizer(int type = 0);
    virtual ~GSLSimAnMinimizer();

    virtual void SetFunction(const ROOT::Math::IMultiGenFunction& func);
    virtual void SetFunction(const ROOT::Math::IMultiGradFunction& func)
    {
        SetFunction(static_cast<const ROOT::Math::IMultiGenFunction&>(func));
    }

    virtual bool SetVariable(unsigned int ivar, const std::string& name, double val, double step);
    virtual bool SetLowerLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                         double lower);
    virtual bool SetUpperLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                         double upper);
    virtual bool SetLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                    double lower, double upper);
    virtual bool SetFixedVariable(unsigned int ivar, const std::string& name, double val);
    virtual bool SetVariableValue(unsigned int ivar, double val);
    virtual bool SetVariableValues(const double* x);

    virtual bool Minimize();

    virtual double MinValue() const { return fMinVal; }
    virtual double Edm() const { return 0; }
    virtual const double* X() const { return fValues.empty() ? 0 : &fValues.front(); }
    virtual const double* MinGradient() const { return 0; }
    //! Evaluations of the objective during the last Minimize.
    virtual unsigned int NCalls() const { return fNCalls; }
    virtual unsigned int NDim() const { return fDim; }
    virtual unsigned int NFree() const { return fDim; }
    virtual bool ProvidesError() const { return false; }
    virtual const double* Errors() const { return 0; }
    virtual double CovMatrix(unsigned int, unsigned int) const { return 0; }

    //! The solver, whose annealing parameters the option strings set.
    ROOT::Math::GSLSimAnnealing& getSolver() { return fSolver; }
    //! The stored steps (multiplied by 10 at every Minimize).
    const std::vector<double>& getSteps() const { return fSteps; }

private:
    unsigned int fDim;
    ROOT::Math::GSLSimAnnealing fSolver;
    const ROOT::Math::IMultiGenFunction* fObjFunc;
    double fMinVal;
    std::vector<double> fValues;
    std::vector<double> fSteps;
    std::vector<std::string> fNames;
    std::vector<ROOT::Math::EMinimVariableType> fVarTypes;
    std::map<unsigned int, std::pair<double, double> > fBounds;
    unsigned int fNCalls;
};

} // namespace Patch
} // namespace ROOT

#endif // ROOTGSLSIMANMINIMIZER_H
