// FormFactorCone: a truncated circular cone standing on z = 0: base radius, height, sides at the
// angle alpha to the base; the top radius radius - height / tan(alpha) must not be negative.
// Frame: x along the beam's in-plane direction; axis along z (no in-plane direction of its own).
// Parameters: "radius", "height", "alpha".
#ifndef KORVANE_FORMFACTORCONE_H
#define KORVANE_FORMFACTORCONE_H

#include "IFormFactorBorn.h"

class FormFactorCone : public IFormFactorBorn {
public:
    //! Lengths that are negative or not finite, an angle outside (0, pi), or a height beyond the
    //! apex throw Exceptions::LogicErrorException naming the value, here and when a parameter is
    //! written through the parameter pool (which then keeps the old value).
    FormFactorCone(double radius, double height, double alpha);
    FormFactorCone(const FormFactorCone& other);
    virtual ~FormFactorCone() {}

    virtual FormFactorCone* clone() const;

    virtual complex_t evaluate_for_q(const cvector_t& q) const;
    //! The in-plane part once for the four channels.
    virtual void evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                       const complex_t& b, complex_t result[4]) const;

    virtual double getVolume() const;
    //! The height.
    virtual double getHeight() const;
    //! The radius: the base radius.
    virtual double getRadius() const;

    //! Clears the pool and registers "radius", "height", "alpha".
    virtual void init_parameters();

    double getAlpha() const { return m_alpha; }

private:
    FormFactorCone& operator=(const FormFactorCone&) = delete;
    //! Throws if the shape is not valid (see the constructor).
    void check() const
    {
        if (!isValid())
            throwInvalid();
    }
    bool isValid() const;
    [[noreturn]] void throwInvalid() const;

    double m_radius; //!< radius of the base (nm)
    double m_height; //!< height (nm)
    double m_alpha; //!< angle of the sides to the base (rad)
};

#endif // KORVANE_FORMFACTORCONE_H
