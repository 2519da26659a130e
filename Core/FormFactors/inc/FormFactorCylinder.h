// FormFactorCylinder: a circular cylinder standing on z = 0, its axis along z.
// Frame: x along the beam's in-plane direction; axis along z (no in-plane direction of its own).
// Parameters: "height", "radius".
#ifndef KORVANE_FORMFACTORCYLINDER_H
#define KORVANE_FORMFACTORCYLINDER_H

#include "IFormFactorBorn.h"

class FormFactorCylinder : public IFormFactorBorn {
public:
    //! Lengths that are negative or not finite throw Exceptions::LogicErrorException naming the
    //! value, here and when a parameter is written through the parameter pool (which then keeps
    //! the old value).
    FormFactorCylinder(double height, double radius);
    FormFactorCylinder(const FormFactorCylinder& other);
    virtual ~FormFactorCylinder() {}

    virtual FormFactorCylinder* clone() const;

    virtual complex_t evaluate_for_q(const cvector_t& q) const;
    //! The in-plane part once for the four channels.
    virtual void evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                       const complex_t& b, complex_t result[4]) const;
    //! The product of the in-plane part and the segment integral of the height.
    virtual bool isSeparable() const { return true; }
    virtual complex_t evaluateInPlane(const complex_t& qx, const complex_t& qy) const;
    virtual void evaluateVerticalChannels(const complex_t& a, const complex_t& b, complex_t result[4]) const;

    virtual double getVolume() const;
    //! The height.
    virtual double getHeight() const;
    //! The radius.
    virtual double getRadius() const;

    //! Clears the pool and registers "height", "radius".
    virtual void init_parameters();

private:
    FormFactorCylinder& operator=(const FormFactorCylinder&) = delete;
    //! Throws if the shape is not valid (see the constructor).
    void check() const
    {
        if (!isValid())
            throwInvalid();
    }
    bool isValid() const;
    [[noreturn]] void throwInvalid() const;

    double m_height; //!< height (nm)
    double m_radius; //!< radius (nm)
};

#endif // KORVANE_FORMFACTORCYLINDER_H
