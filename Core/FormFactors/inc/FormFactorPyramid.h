// FormFactorPyramid: a truncated square pyramid standing on z = 0: base 2 half_side x 2 half_side
// with edges along x and y, side faces at the angle alpha to the base; the top has the half side
// half_side - height / tan(alpha), which must not be negative.
// Frame: x along the beam's in-plane direction; base edges along x and y.
// Parameters: "height", "half_side", "alpha".
#ifndef KORVANE_FORMFACTORPYRAMID_H
#define KORVANE_FORMFACTORPYRAMID_H

#include "IFormFactorBorn.h"

class FormFactorPyramid : public IFormFactorBorn {
public:
    //! Lengths that are negative or not finite, an angle outside (0, pi), or a height beyond the
    //! apex throw Exceptions::LogicErrorException naming the value, here and when a parameter is
    //! written through the parameter pool (which then keeps the old value).
    FormFactorPyramid(double height, double half_side, double alpha);
    FormFactorPyramid(const FormFactorPyramid& other);
    virtual ~FormFactorPyramid() {}

    virtual FormFactorPyramid* clone() const;

    virtual complex_t evaluate_for_q(const cvector_t& q) const;
    //! The in-plane part once for the four channels.
    virtual void evaluate_for_channels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                                       const complex_t& b, complex_t result[4]) const;

    virtual double getVolume() const;
    //! The height.
    virtual double getHeight() const;
    //! The radius: the half side of the base.
    virtual double getRadius() const;

    //! Clears the pool and registers "height", "half_side", "alpha".
    virtual void init_parameters();

    double getHalfSide() const { return m_half_side; }
    double getAlpha() const { return m_alpha; }

private:
    FormFactorPyramid& operator=(const FormFactorPyramid&) = delete;
    //! Throws if the shape is not valid (see the constructor).
    void check() const
    {
        if (!isValid())
            throwInvalid();
    }
    bool isValid() const;
    [[noreturn]] void throwInvalid() const;

    double m_height; //!< height (nm)
    double m_half_side; //!< half the side of the base (nm)
    double m_alpha; //!< angle of the side faces to the base (rad)
};

#endif // KORVANE_FORMFACTORPYRAMID_H
