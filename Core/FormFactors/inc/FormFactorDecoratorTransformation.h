// FormFactorDecoratorTransformation: a turned particle. The decorated shape is evaluated in its own
// frame, with the wave vectors carried there by the inverse of the transform (only its 3 x 3 matrix
// acts on wave vectors).
//
// Owns the transform and its inverse; copies go through clone().
#ifndef KORVANE_FORMFACTORDECORATORTRANSFORMATION_H
#define KORVANE_FORMFACTORDECORATORTRANSFORMATION_H

#include "IFormFactorDecorator.h"
#include "Transform3D.h"

class FormFactorDecoratorTransformation : public IFormFactorDecorator {
public:
    //! Takes the form factor and the transform over and computes the inverse. A null form factor
    //! or transform throws Exceptions::NullPointerException, a singular transform
    //! Exceptions::LogicErrorException; both arguments are deleted then.
    FormFactorDecoratorTransformation(IFormFactor* p_form_factor, Geometry::Transform3D* p_transform);
    //! Deletes the inverse and the transform, then (in the base) the form factor.
    virtual ~FormFactorDecoratorTransformation();

    virtual FormFactorDecoratorTransformation* clone() const;

    virtual complex_t evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                               double alpha_f) const;
    virtual void evaluateChannels(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                                  double alpha_f, complex_t result[4]) const;

    virtual int getNumberOfStochasticParameters() const;

    const Geometry::Transform3D* getTransform() const { return mp_transform.get(); }

private:
    //! The public constructor's work, once both arguments are owned.
    FormFactorDecoratorTransformation(std::unique_ptr<IFormFactor> p_form_factor,
                                      std::unique_ptr<Geometry::Transform3D> p_transform);

    std::unique_ptr<Geometry::Transform3D> mp_transform;
    std::unique_ptr<Geometry::Transform3D> mp_inverse_transform;
};

#endif // KORVANE_FORMFACTORDECORATORTRANSFORMATION_H
