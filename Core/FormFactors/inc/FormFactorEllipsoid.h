// FormFactorEllipsoid: a truncated elliptic cone standing on z = 0: base ellipse of half axes
// radius (along x) and width (along y), sides at the angle alpha to the base along x; each cross-
// section is the base ellipse scaled by 1 - z / (radius tan(alpha)), which must not be negative at
// the top.
// Frame: x along the beam's in-plane direction; half axis radius along x, width along y.
// Parameters: "radius", "width", "height", "alpha".
#ifndef KORVANE_FORMFACTORELLIPSOID_H
#define KORVANE_FORMFACTORELLIPSOID_H

#include "IFormFactorBorn.h"

class FormFactorEllipsoid : public IFormFactorBorn {
public:
    //! Lengths that are negative or not finite, a radius of 0, an angle outside (0, pi), or a height beyond the
    //! apex throw Exceptions::LogicErrorException naming the value, here and when a parameter is
    //! written through the parameter pool (which then keeps the old value).
    FormFactorEllipsoid(double radius, double width, double height, double alpha);
    FormFactorEllipsoid(const FormFactorEllipsoid& other);
    virtual ~FormFactorEllipsoid() {}

    virtual FormFactorEllipsoid* clone() const;

    virtual complex_t evaluate_for_q(const cvector_t& q) const;

    virtual double getVolume() const;
    //! The height.
    virtual double getHeight() const;
    //! The radius: the longer half axis of the base.
    virtual double getRadius() const;

    //! Clears the pool and registers "radius", "width", "height", "alpha".
    virtual void init_parameters();

    double getWidth() const { return m_width; }
    double getAlpha() const { return m_alpha; }

private:
    FormFactorEllipsoid& operator=(const FormFactorEllipsoid&) = delete;
    //! Throws if the shape is not valid (see the constructor).
    void check() const
    {
        if (!isValid())
            throwInvalid();
    }
    bool isValid() const;
    [[noreturn]] void throwInvalid() const;

    double m_radius; //!< half axis of the base along x (nm)
    double m_width; //!< half axis of the base along y (nm)
    double m_height; //!< height (nm)
    double m_alpha; //!< angle of the sides to the base along x (rad)
};

#endif // KORVANE_FORMFACTORELLIPSOID_H
