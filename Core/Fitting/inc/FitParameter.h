// FitParameter: one parameter of a fit: a name (the pattern that addresses the parameters it
// drives), its limits, the current value, the step a minimizer starts with, and the error found.
// FitSuite creates them (as FitParameterLinked) in addFitParameter; minimizer adapters read them.
#ifndef KORVANE_FITPARAMETER_H
#define KORVANE_FITPARAMETER_H

#include "AttLimits.h"
#include "INamed.h"

#include <iosfwd>
#include <string>

class FitParameter : public INamed, public AttLimits {
public:
    FitParameter();
    FitParameter(const std::string& name, double value, double step = 0.,
                 const AttLimits& limits = AttLimits(), double error = 0.);
    virtual ~FitParameter() {}

    virtual void setValue(double value) { m_value = value; }
    virtual double getValue() const { return m_value; }
    virtual void setStep(double value) { m_step = value; }
    virtual double getStep() const { return m_step; }
    virtual void setError(double value) { m_error = value; }
    virtual double getError() const { return m_error; }

    //! The limits part alone (a copy).
    AttLimits getAttLimits() const { return static_cast<const AttLimits&>(*this); }

    //! One line: name, value, step, error, limits and "fixed" when fixed.
    virtual void print(std::ostream& ostr) const;

    friend std::ostream& operator<<(std::ostream& ostr, const FitParameter& par)
    {
        par.print(ostr);
        return ostr;
    }

protected:
    double m_value;
    double m_step;
    double m_error;
};

#endif // KORVANE_FITPARAMETER_H
