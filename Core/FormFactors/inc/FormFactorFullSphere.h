// FormFactorFullSphere: a ball touching z = 0 from above (centre at z = radius).
// Frame: x along the beam's in-plane direction; centre on the z axis (no in-plane direction).
// Parameters: "radius".
#ifndef KORVANE_FORMFACTORFULLSPHERE_H
#define KORVANE_FORMFACTORFULLSPHERE_H

#include "IFormFactorBorn.h"

class FormFactorFullSphere : public IFormFactorBorn {
public:
    //! Lengths that are negative or not finite throw Exceptions::LogicErrorException naming the
    //! value, here and when a parameter is written through the parameter pool (which then keeps
    //! the old value).
    FormFactorFullSphere(double radius);
    FormFactorFullSphere(const FormFactorFullSphere& other);
    virtual ~FormFactorFullSphere() {}

    virtual FormFactorFullSphere* clone() const;

    virtual complex_t evaluate_for_q(const cvector_t& q) const;
    //! The in-plane part once for the four channels.
    virtual void evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                       const complex_t& b, complex_t result[4]) const;

    virtual double getVolume() const;
    //! The height: the diameter.
    virtual double getHeight() const;
    //! The radius.
    virtual double getRadius() const;

    //! Clears the pool and registers "radius".
    virtual void init_parameters();

private:
    FormFactorFullSphere& operator=(const FormFactorFullSphere&) = delete;
    //! Throws if the shape is not valid (see the constructor).
    void check() const
    {
        if (!isValid())
            throwInvalid();
    }
    bool isValid() const;
    [[noreturn]] void throwInvalid() const;

    double m_radius; //!< radius (nm)
};

#endif // KORVANE_FORMFACTORFULLSPHERE_H
