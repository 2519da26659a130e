// FormFactorFullSpheroid: a spheroid (ellipsoid of revolution about z) of equatorial radius and
// full height, standing on z = 0; height = 2 radius is the ball.
// Frame: x along the beam's in-plane direction; symmetry axis along z (no in-plane direction).
// Parameters: "radius", "height".
#ifndef KORVANE_FORMFACTORFULLSPHEROID_H
#define KORVANE_FORMFACTORFULLSPHEROID_H

#include "IFormFactorBorn.h"

class FormFactorFullSpheroid : public IFormFactorBorn {
public:
    //! Lengths that are negative or not finite throw Exceptions::LogicErrorException naming the
    //! value, here and when a parameter is written through the parameter pool (which then keeps
    //! the old value).
    FormFactorFullSpheroid(double radius, double height);
    FormFactorFullSpheroid(const FormFactorFullSpheroid& other);
    virtual ~FormFactorFullSpheroid() {}

    virtual FormFactorFullSpheroid* clone() const;

    virtual complex_t evaluate_for_q(const cvector_t& q) const;

    virtual double getVolume() const;
    //! The height.
    virtual double getHeight() const;
    //! The radius.
    virtual double getRadius() const;

    //! Clears the pool and registers "radius", "height".
    virtual void init_parameters();

private:
    FormFactorFullSpheroid& operator=(const FormFactorFullSpheroid&) = delete;
    //! Throws if the shape is not valid (see the constructor).
    void check() const
    {
        if (!isValid())
            throwInvalid();
    }
    bool isValid() const;
    [[noreturn]] void throwInvalid() const;

    double m_radius; //!< equatorial radius (nm)
    double m_height; //!< full height along z (nm)
};

#endif // KORVANE_FORMFACTORFULLSPHEROID_H
