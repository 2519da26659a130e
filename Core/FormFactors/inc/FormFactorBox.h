// FormFactorBox: a rectangular box standing on z = 0, centred on the z axis, its edges along x, y
// and z.
// Frame: x along the beam's in-plane direction; length along x, width along y, height along z.
// Parameters: "length", "width", "height".
#ifndef KORVANE_FORMFACTORBOX_H
#define KORVANE_FORMFACTORBOX_H

#include "IFormFactorBorn.h"

class FormFactorBox : public IFormFactorBorn {
public:
    //! Lengths that are negative or not finite throw Exceptions::LogicErrorException naming the
    //! value, here and when a parameter is written through the parameter pool (which then keeps
    //! the old value).
    FormFactorBox(double length, double width, double height);
    FormFactorBox(const FormFactorBox& other);
    virtual ~FormFactorBox() {}

    virtual FormFactorBox* clone() const;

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
    //! The radius: half the longer side of the base.
    virtual double getRadius() const;

    //! Clears the pool and registers "length", "width", "height".
    virtual void init_parameters();

    double getLength() const { return m_length; }
    double getWidth() const { return m_width; }

private:
    FormFactorBox& operator=(const FormFactorBox&) = delete;
    //! Throws if the shape is not valid (see the constructor).
    void check() const
    {
        if (!isValid())
            throwInvalid();
    }
    bool isValid() const;
    [[noreturn]] void throwInvalid() const;

    double m_length; //!< full length along x (nm)
    double m_width; //!< full width along y (nm)
    double m_height; //!< height along z (nm)
};

#endif // KORVANE_FORMFACTORBOX_H
