// IFormFactorDecorator: a form factor that wraps another one (the decorated form factor, owned)
// and changes its amplitude: a constant or contrast factor, a rotated frame, the phase of one or
// several positions, a Debye-Waller damping. Volume, height and radius are the decorated ones.
//
// Copies: decorators copy through clone(), which clones the decorated form factor; copy
// construction and assignment are not available.
#ifndef KORVANE_IFORMFACTORDECORATOR_H
#define KORVANE_IFORMFACTORDECORATOR_H

#include "IFormFactor.h"

#include <memory>
#include <string>

class IFormFactorDecorator : public IFormFactor {
public:
    //! Takes the form factor over. A null form factor throws Exceptions::NullPointerException
    //! naming the decorator class: a decorator without a shape has no amplitude. The name is a
    //! plain string, so that nothing is allocated between the call and the taking over.
    IFormFactorDecorator(IFormFactor* p_form_factor, const char* class_name);
    //! Deletes the decorated form factor.
    virtual ~IFormFactorDecorator();

    virtual IFormFactorDecorator* clone() const = 0;

    //! Passes the index on to the decorated form factor.
    virtual void setAmbientRefractiveIndex(const complex_t& refractive_index);

    virtual double getVolume() const;
    virtual double getHeight() const;
    virtual double getRadius() const;

    //! Adds the decorator's parameters, then those of the decorated form factor below the
    //! decorator's path ("/FormFactorDecoratorDebyeWaller/FormFactorCylinder/radius").
    virtual std::string addParametersToExternalPool(std::string path, ParameterPool* external_pool,
                                                    int copy_number = -1) const;

    //! The decorated form factor, owned by the decorator.
    const IFormFactor* getDecoratedFormFactor() const { return mp_form_factor.get(); }

protected:
    std::unique_ptr<IFormFactor> mp_form_factor; //!< never null

private:
    IFormFactorDecorator(const IFormFactorDecorator&) = delete;
    IFormFactorDecorator& operator=(const IFormFactorDecorator&) = delete;
};

#endif // KORVANE_IFORMFACTORDECORATOR_H
