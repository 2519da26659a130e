// FormFactorSphere: a truncated sphere: the part of a ball of the given radius below the height,
// standing on its flat face on z = 0 (centre at z = height - radius); 0 <= height <= 2 radius,
// height = 2 radius being the full ball.
// Frame: x along the beam's in-plane direction; centre on the z axis (no in-plane direction).
// Parameters: "radius", "height".
#ifndef KORVANE_FORMFACTORSPHERE_H
#define KORVANE_FORMFACTORSPHERE_H

#include "IFormFactorBorn.h"

class FormFactorSphere : public IFormFactorBorn {
public:
    //! Lengths that are negative or not finite, or a height above 2 radius throw
    //! Exceptions::LogicErrorException naming the value, here and when a parameter is written
    //! through the parameter pool (which then keeps the old value).
    FormFactorSphere(double radius, double height);
    FormFactorSphere(const FormFactorSphere& other);
    virtual ~FormFactorSphere() {}

    virtual FormFactorSphere* clone() const;

    virtual complex_t evaluate_for_q(const cvector_t& q) const;
    //! The in-plane part once for the four channels.
    virtual void evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                       const complex_t& b, complex_t result[4]) const;

    virtual double getVolume() const;
    //! The height.
    virtual double getHeight() const;
    //! The radius.
    virtual double getRadius() const;

    //! Clears the pool and registers "radius", "height".
    virtual void init_parameters();

private:
    FormFactorSphere& operator=(const FormFactorSphere&) = delete;
    //! Throws if the shape is not valid (see the constructor).
    void check() const
    {
        if (!isValid())
            throwInvalid();
    }
    bool isValid() const;
    [[noreturn]] void throwInvalid() const;

    double m_radius; //!< radius of the ball (nm)
    double m_height; //!< height of the cap (nm)
};

#endif // KORVANE_FORMFACTORSPHERE_H
