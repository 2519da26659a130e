// IParameterized: an object with a name and a pool of named parameters (handles on its own
// doubles). createParameterTree() gathers the parameters of the object and of everything below it
// under '/'-separated paths, so that fits and tools can address them by wildcard patterns.
//
// Copies: the pool holds pointers into the object, so a copy must never share the original's
// pool. Copy construction copies the name and starts with an empty pool; every derived class
// re-registers its own members (init_parameters) in its copy constructor and clone().
#ifndef KORVANE_IPARAMETERIZED_H
#define KORVANE_IPARAMETERIZED_H

#include "IChangeable.h"
#include "INamed.h"
#include "ParameterPool.h"

#include <string>

class IParameterized : public INamed {
public:
    IParameterized();
    explicit IParameterized(const std::string& name);
    //! Copies the name; the pool starts empty (see the header comment).
    IParameterized(const IParameterized& other);
    //! Copies the name; the own pool is kept, as it points at this object's members.
    IParameterized& operator=(const IParameterized& other);
    virtual ~IParameterized();

    //! A new pool (caller owns it) with every parameter of this object and of its parts, under
    //! paths "/Name/param", "/Name/ChildName/param", ...
    virtual ParameterPool* createParameterTree() const;

    //! Adds this object's parameters to 'external_pool' under path + name [+ copy number] + "/",
    //! and returns that path. copy_number < 0 means the name is unique among its siblings; a
    //! copy number n >= 0 is appended to the name ("Layer0", "Layer1") to tell siblings of one
    //! name apart.
    virtual std::string addParametersToExternalPool(std::string path, ParameterPool* external_pool,
                                                    int copy_number = -1) const;

    //! Prints the parameter tree on standard output.
    virtual void printParameters() const;

    //! Returns the changed flag and clears it.
    virtual bool areParametersChanged();
    //! Sets the changed flag.
    virtual void setParametersAreChanged();

    //! Derived classes clear the pool and register their double members by name.
    virtual void init_parameters();

    ParameterPool* getParameterPool() { return &m_parameters; }
    const ParameterPool* getParameterPool() const { return &m_parameters; }

protected:
    ParameterPool m_parameters; //!< this object's own parameters, under plain names
    IChangeable m_status;       //!< true from construction: nothing has been built from it yet
};

#endif // KORVANE_IPARAMETERIZED_H
