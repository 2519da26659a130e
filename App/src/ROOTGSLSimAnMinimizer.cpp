// Simulated annealing over ROOT's GSLSimAnnealing, in the internal coordinates of the variable
// transformation when a variable is bounded or fixed.
#include "ROOTGSLSimAnMinimizer.h"

#include "Math/MinimTransformFunction.h"
#include "Math/MultiNumGradFunction.h"

#include <cassert>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

namespace ROOT {
namespace Patch {

namespace {

// The function the solver sees, counting its evaluations.
class CountingFunction : public ROOT::Math::IMultiGenFunction {
public:
    // Both arguments are held by reference, so the function and the counter must outlive this
    // object and its clones.
    CountingFunction(const ROOT::Math::IMultiGenFunction& f, unsigned int& count) : m_f(f), m_count(count) {}
    // A clone shares the counter, so evaluations made through a copy are counted as well.
    virtual ROOT::Math::IMultiGenFunction* Clone() const { return new CountingFunction(m_f, m_count); }
    virtual unsigned int NDim() const { return m_f.NDim(); }

private:
    virtual double DoEval(const double* x) const
    {
        // The counter is a reference to an outside variable, which is why a const method can raise
        // it.
        ++m_count;
        return m_f(x);
    }
    const ROOT::Math::IMultiGenFunction& m_f;
    unsigned int& m_count;
};

} // namespace

// The int argument is ignored.
GSLSimAnMinimizer::GSLSimAnMinimizer(int) : fDim(0), fObjFunc(0), fMinVal(0), fNCalls(0)
{
    fValues.reserve(10);
    fNames.reserve(10);
    fSteps.reserve(10);
    SetMaxIterations(100);
    SetPrintLevel(0);
}

GSLSimAnMinimizer::~GSLSimAnMinimizer() {}

// Only the address is kept; func must stay alive until Minimize has finished.
void GSLSimAnMinimizer::SetFunction(const ROOT::Math::IMultiGenFunction& func)
{
    fObjFunc = &func;
    fDim = func.NDim();
}

// An index equal to the current count appends, a smaller one redefines and a larger one is
// refused. Redefining removes old bounds and the fixed state, which is why the setters below set
// their type after this call.
bool GSLSimAnMinimizer::SetVariable(unsigned int ivar, const std::string& name, double val, double step)
{
    if (ivar > fValues.size())
        return false;
    if (ivar == fValues.size()) {
        fValues.push_back(val);
        fNames.push_back(name);
        fSteps.push_back(step);
        fVarTypes.push_back(ROOT::Math::kDefault);
    } else {
        fValues[ivar] = val;
        fNames[ivar] = name;
        fSteps[ivar] = step;
        fVarTypes[ivar] = ROOT::Math::kDefault;
        fBounds.erase(ivar);
    }
    return true;
}

bool GSLSimAnMinimizer::SetLowerLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                                double lower)
{
    if (!SetVariable(ivar, name, val, step))
        return false;
    // The same limit goes into both halves of the pair, and kLowBound marks which side applies.
    fBounds[ivar] = std::make_pair(lower, lower);
    fVarTypes[ivar] = ROOT::Math::kLowBound;
    return true;
}

bool GSLSimAnMinimizer::SetUpperLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                                double upper)
{
    if (!SetVariable(ivar, name, val, step))
        return false;
    fBounds[ivar] = std::make_pair(upper, upper);
    fVarTypes[ivar] = ROOT::Math::kUpBound;
    return true;
}

bool GSLSimAnMinimizer::SetLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                           double lower, double upper)
{
    if (!SetVariable(ivar, name, val, step))
        return false;
    fBounds[ivar] = std::make_pair(lower, upper);
    fVarTypes[ivar] = ROOT::Math::kBounds;
    return true;
}

bool GSLSimAnMinimizer::SetFixedVariable(unsigned int ivar, const std::string& name, double val)
{
    if (!SetVariable(ivar, name, val, 0.))
        return false;
    // Set last, because SetVariable has just reset the type to kDefault.
    fVarTypes[ivar] = ROOT::Math::kFix;
    return true;
}

bool GSLSimAnMinimizer::SetVariableValue(unsigned int ivar, double val)
{
    if (ivar >= fValues.size())
        return false;
    fValues[ivar] = val;
    return true;
}

bool GSLSimAnMinimizer::SetVariableValues(const double* x)
{
    if (!x)
        return false;
    std::copy(x, x + fValues.size(), fValues.begin());
    return true;
}

// Anneals from the current values and stores the best point in fValues, in external coordinates,
// so the next call starts from there. Print level 1 gives a summary; higher levels also switch on
// the solver's own output.
bool GSLSimAnMinimizer::Minimize()
{
    const int debugLevel = PrintLevel();
    if (debugLevel >= 1)
        std::cout << "Minimize using GSLSimAnMinimizer " << std::endl;

    // The counts must match exactly, since the objective reads fDim values from the variable
    // array.
    if (!fObjFunc || fValues.size() != fDim || fDim == 0) {
        // Nothing to anneal: no objective, or variables that do not match it.
        std::cerr << "Error in ROOT::Math::GSLSimAnMinimizer::Minimize>: "
                  << (fObjFunc ? "the number of variables differs from the function's dimension"
                               : "Function has not been set")
                  << "; npar = " << fValues.size() << std::endl;
        return false;
    }

    for (unsigned int i = 0; i < fSteps.size(); ++i)
        fSteps[i] *= 10;

    std::vector<double> xvar(fValues);
    std::vector<double> steps(fSteps);

    bool doTransform = !fBounds.empty();
    // Fixed variables do not appear in fBounds, so the types have to be checked too.
    for (unsigned int ivar = 0; ivar < fVarTypes.size() && !doTransform; ++ivar)
        doTransform = fVarTypes[ivar] != ROOT::Math::kDefault;

    std::unique_ptr<ROOT::Math::MinimTransformFunction> trFunc;
    const ROOT::Math::IMultiGenFunction* func = fObjFunc;
    if (doTransform) {
        trFunc.reset(new ROOT::Math::MinimTransformFunction(new ROOT::Math::MultiNumGradFunction(*fObjFunc),
                                                            fVarTypes, fValues, fBounds));
        trFunc->InvTransformation(&fValues.front(), &xvar[0]);
        // A step has no fixed internal length for a bounded variable, so it is converted at the
        // start point. Both conversions work on full-length buffers, which are then shortened to
        // the free variables.
        trFunc->InvStepTransformation(&fValues.front(), &fSteps.front(), &steps[0]);
        xvar.resize(trFunc->NDim());
        steps.resize(trFunc->NDim());
        func = trFunc.get();
    }
    assert(xvar.size() == steps.size());

    // Reset for each run; counted below raises this member directly through its reference.
    fNCalls = 0;
    CountingFunction counted(*func, fNCalls);
    std::vector<double> xmin(xvar.size());
    int iret = -1;
    // Also avoids calling front() on empty vectors.
    if (xvar.empty()) {
        iret = 0; // every variable fixed: the start point is the only point
    } else {
        iret = fSolver.Solve(counted, &xvar.front(), &steps.front(), &xmin[0], debugLevel > 1);
    }
    double none = 0; // the internal point when no variable is free
    const double* px = xmin.empty() ? &none : &xmin.front();
    // This evaluation is counted too, so a run with every variable fixed ends with fNCalls = 1.
    fMinVal = counted(px);

    if (trFunc) {
        // Fixed variables are filled in again here, giving one external value for every variable.
        const double* xExt = trFunc->Transformation(px);
        assert(fValues.size() == trFunc->NTot());
        assert(trFunc->NTot() == NDim());
        std::copy(xExt, xExt + fValues.size(), fValues.begin());
    } else {
        assert(xmin.size() == fValues.size());
        std::copy(xmin.begin(), xmin.end(), fValues.begin());
    }

    // A solver that finishes normally at a point whose value is infinite or NaN still counts as
    // failed.
    const bool success = iret == 0 && std::isfinite(fMinVal);
    if (debugLevel >= 1) {
        if (success)
            std::cout << "GSLSimAnMinimizer: Minimum Found" << std::endl;
        else
            std::cout << "GSLSimAnMinimizer: Error in solving" << std::endl;
        // A separate stream keeps the precision of 18 digits away from std::cout.
        std::ostringstream os;
        os << std::setprecision(18) << fMinVal;
        std::cout << "FVAL         = " << os.str() << std::endl;
        for (unsigned int i = 0; i < fDim; ++i)
            std::cout << fNames[i] << "\t  = " << fValues[i] << std::endl;
    }
    return success;
}

} // namespace Patch
} // namespace ROOT
