// FitSuiteParameters: the fit suite's ordered list of its parameters (the order of
// addFitParameter). Minimizer adapters turn it into minimizer variables, in order; observers print
// it. The list owns its parameters.
#ifndef KORVANE_FITSUITEPARAMETERS_H
#define KORVANE_FITSUITEPARAMETERS_H

#include "FitParameter.h"
#include "SafePointerVector.h"

#include <string>
#include <vector>

class FitSuiteParameters {
public:
    typedef SafePointerVector<FitParameter> parameters_t;
    typedef parameters_t::iterator iterator;
    typedef parameters_t::const_iterator const_iterator;

    FitSuiteParameters() {}
    virtual ~FitSuiteParameters() {}
    FitSuiteParameters(const FitSuiteParameters&) = delete;
    FitSuiteParameters& operator=(const FitSuiteParameters&) = delete;

    //! Appends; the list takes the parameter over.
    void push_back(FitParameter* par) { m_parameters.push_back(par); }
    //! Deletes every parameter.
    void clear() { m_parameters.clear(); }

    size_t size() const { return m_parameters.size(); }
    bool empty() const { return m_parameters.empty(); }
    iterator begin() { return m_parameters.begin(); }
    iterator end() { return m_parameters.end(); }
    const_iterator begin() const { return m_parameters.begin(); }
    const_iterator end() const { return m_parameters.end(); }

    //! Parameter by position; an index at or beyond size() throws OutOfBoundsException.
    FitParameter* operator[](size_t index);
    const FitParameter* operator[](size_t index) const;
    //! Parameter by name; an unknown name throws LogicErrorException naming it.
    FitParameter* getParameter(const std::string& name);
    const FitParameter* getParameter(const std::string& name) const;

    //! Sets the values of all parameters, in order, from an array of size() values.
    void setValues(const double* pars_values);
    void setValues(const std::vector<double>& pars_values);
    std::vector<double> getValues() const;
    //! Sets the errors of all parameters, in order; a size other than size() throws.
    void setErrors(const std::vector<double>& pars_errors);

    //! The number of parameters that are not fixed.
    size_t getNfreeParameters() const;

    //! Fixes or frees every parameter.
    void fixAll();
    void releaseAll();
    //! Fixes or frees the parameters whose name matches the pattern ('*' any run of
    //! characters); returns their number.
    size_t setFixed(const std::string& pattern, bool is_fixed);

    //! One line per parameter, in order, on standard output.
    void printParameters() const;

private:
    parameters_t m_parameters;
};

#endif // KORVANE_FITSUITEPARAMETERS_H
