// FormFactorHemiSpheroid: the upper half of an ellipsoid of half axes radius (x), width (y) and
// height (z), lying on its flat face on z = 0.
// Frame: x along the beam's in-plane direction; half axis radius along x, width along y.
// Parameters: "radius", "width", "height".
#ifndef KORVANE_FORMFACTORHEMISPHEROID_H
#define KORVANE_FORMFACTORHEMISPHEROID_H

#include "IFormFactorBorn.h"

class FormFactorHemiSpheroid : public IFormFactorBorn {
public:
    //! Lengths that are negative or not finite throw Exceptions::LogicErrorException naming the
    //! value, here and when a parameter is written through the parameter pool (which then keeps
    //! the old value).
    FormFactorHemiSpheroid(double radius, double width, double height);
    FormFactorHemiSpheroid(const FormFactorHemiSpheroid& other);
    virtual ~FormFactorHemiSpheroid() {}

    virtual FormFactorHemiSpheroid* clone() const;

    virtual complex_t evaluate_for_q(const cvector_t& q) const;

    virtual double getVolume() const;
    //! The height.
    virtual double getHeight() const;
    //! The radius: the longer half axis of the base.
    virtual double getRadius() const;

    //! Clears the pool and registers "radius", "width", "height".
    virtual void init_parameters();

    double getWidth() const { return m_width; }

private:
    FormFactorHemiSpheroid& operator=(const FormFactorHemiSpheroid&) = delete;
    //! Throws if the shape is not valid (see the constructor).
    void check() const
    {
        if (!isValid())
            throwInvalid();
    }
    bool isValid() const;
    [[noreturn]] void throwInvalid() const;

    double m_radius; //!< half axis along x (nm)
    double m_width; //!< half axis along y (nm)
    double m_height; //!< height, the half axis along z (nm)
};

#endif // KORVANE_FORMFACTORHEMISPHEROID_H
