// FormFactorPrism3: a prism over an equilateral triangle of side 2 half_side, standing on z = 0 and
// centred on the triangle's centroid; one side is parallel to x (at y = -half_side / sqrt 3), the
// opposite vertex points along +y.
// Frame: x along the beam's in-plane direction; one side of the triangle along x, its vertex on +y.
// Parameters: "height", "half_side".
#ifndef KORVANE_FORMFACTORPRISM3_H
#define KORVANE_FORMFACTORPRISM3_H

#include "IFormFactorBorn.h"

class FormFactorPrism3 : public IFormFactorBorn {
public:
    //! Lengths that are negative or not finite throw Exceptions::LogicErrorException naming the
    //! value, here and when a parameter is written through the parameter pool (which then keeps
    //! the old value).
    FormFactorPrism3(double height, double half_side);
    FormFactorPrism3(const FormFactorPrism3& other);
    virtual ~FormFactorPrism3() {}

    virtual FormFactorPrism3* clone() const;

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
    //! The radius: the half side.
    virtual double getRadius() const;

    //! Clears the pool and registers "height", "half_side".
    virtual void init_parameters();

    double getHalfSide() const { return m_half_side; }

private:
    FormFactorPrism3& operator=(const FormFactorPrism3&) = delete;
    //! Throws if the shape is not valid (see the constructor).
    void check() const
    {
        if (!isValid())
            throwInvalid();
    }
    bool isValid() const;
    [[noreturn]] void throwInvalid() const;

    double m_height; //!< height (nm)
    double m_half_side; //!< half the side of the triangle (nm)
};

#endif // KORVANE_FORMFACTORPRISM3_H
