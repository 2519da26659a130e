// Layer: one layer of a multilayer, a material and a thickness (nm). The top and the bottom layer
// of a stack are half-spaces and keep thickness 0. The material is not owned: it belongs to the
// MaterialManager and outlives every layer. A LayerDecorator is a layer that also carries
// particles (getDecoration()).
//
// Copies copy the material pointer and the thickness and register their own parameter "thickness".
#ifndef KORVANE_LAYER_H
#define KORVANE_LAYER_H

#include "Exceptions.h"
#include "ICompositeSample.h"
#include "IMaterial.h"
#include "SampleTypes.h"

class ParticleDecoration;

class Layer : public ICompositeSample {
public:
    //! No material, thickness 0.
    Layer();
    //! A layer of the material (null throws NullPointerException) and thickness (see
    //! setThickness).
    Layer(const IMaterial* p_material, double thickness = 0);
    Layer(const Layer& other);
    Layer& operator=(const Layer& other);
    virtual ~Layer();

    virtual Layer* clone() const;

    //! Stores the material; null throws Exceptions::NullPointerException
    //! "The material doesn't exist" and leaves the layer unchanged. The thickness is kept.
    virtual void setMaterial(const IMaterial* p_material)
    {
        if (!p_material)
            throw Exceptions::NullPointerException("The material doesn't exist");
        mp_material = p_material;
    }
    //! Material and thickness at once, with the checks of both setters.
    virtual void setMaterial(const IMaterial* p_material, double thickness);

    //! A thickness that is negative or not finite throws Exceptions::LogicErrorException.
    virtual void setThickness(double thickness);
    virtual double getThickness() const { return m_thickness; }

    //! The material (null until set).
    virtual const IMaterial* getMaterial() const { return mp_material; }
    //! The material's refractive index; a layer without material throws NullPointerException.
    virtual complex_t getRefractiveIndex() const;

    //! The particles this layer carries; null for a plain layer.
    virtual const ParticleDecoration* getDecoration() const { return nullptr; }

    //! Writes "Layer", the address, the material's name and the thickness; no line end.
    virtual void print(std::ostream& ostr) const;

protected:
    virtual void init_parameters();

    const IMaterial* mp_material; //!< not owned: the MaterialManager's
    double m_thickness;           //!< nm
};

#endif // KORVANE_LAYER_H
