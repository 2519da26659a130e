// FitParameterLinked: a fit parameter that drives several parameters of the fitted objects at
// once (every interface roughness of a multilayer, the same radius in two fit objects). It keeps
// handles on the linked doubles; setValue writes the value into each of them.
//
// Copies: the handles are copied, so a copy drives the same doubles.
#ifndef KORVANE_FITPARAMETERLINKED_H
#define KORVANE_FITPARAMETERLINKED_H

#include "FitParameter.h"
#include "RealParameterWrapper.h"

#include <vector>

class ParameterPool;

class FitParameterLinked : public FitParameter {
public:
    typedef std::vector<RealParameterWrapper> PoolParameterColl_t;

    FitParameterLinked();
    FitParameterLinked(const std::string& name, double value, double step = 0.,
                       const AttLimits& limits = AttLimits(), double error = 0.);
    virtual ~FitParameterLinked() {}

    //! Stores the value, then writes it into every linked double whose value differs (a value
    //! that is not a number counts as different). A null handle throws
    //! Exceptions::NullPointerException "RealParameterWrapper::getValue() -> Attempt to access
    //! uninitialised pointer."
    virtual void setValue(double value);

    //! Links one more double (a handle already linked is not added twice).
    void addParameter(const RealParameterWrapper& par);

    //! Links every parameter of the pool whose name matches the wildcard pattern ('*' matches any
    //! run of characters, '/' included) and returns how many matched (those already linked
    //! included). A null pool throws Exceptions::NullPointerException.
    size_t addMatchedParametersFromPool(const ParameterPool* pool, const std::string& wildcard);

    //! Forgets every link (the linked doubles keep their values).
    void clearLinks() { m_pool_parameters.clear(); }

    const PoolParameterColl_t& getLinkedParameters() const { return m_pool_parameters; }
    size_t getNumberOfLinks() const { return m_pool_parameters.size(); }

    //! The fit parameter's line, then the number of linked parameters.
    virtual void print(std::ostream& ostr) const;

private:
    PoolParameterColl_t m_pool_parameters;
};

#endif // KORVANE_FITPARAMETERLINKED_H
