// FormFactorParallelepiped: a square prism standing on z = 0: base 2 radius x 2 radius, edges along
// x, y and z.
// Frame: x along the beam's in-plane direction; base edges along x and y.
// Parameters: "height", "radius".
#ifndef KORVANE_FORMFACTORPARALLELEPIPED_H
#define KORVANE_FORMFACTORPARALLELEPIPED_H

#include "IFormFactorBorn.h"

class FormFactorParallelepiped : public IFormFactorBorn {
public:
    //! Lengths that are negative or not finite throw Exceptions::LogicErrorException naming the
    //! value, here and when a parameter is written through the parameter pool (which then keeps
    //! the old value).
    FormFactorParallelepiped(double height, double radius);
    FormFactorParallelepiped(const FormFactorParallelepiped& other);
    virtual ~FormFactorParallelepiped() {}

    virtual FormFactorParallelepiped* clone() const;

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
    FormFactorParallelepiped& operator=(const FormFactorParallelepiped&) = delete;
    //! Throws if the shape is not valid (see the constructor).
    void check() const
    {
        if (!isValid())
            throwInvalid();
    }
    bool isValid() const;
    [[noreturn]] void throwInvalid() const;

    double m_height; //!< height (nm)
    double m_radius; //!< half the side of the square base (nm)
};

#endif // KORVANE_FORMFACTORPARALLELEPIPED_H
