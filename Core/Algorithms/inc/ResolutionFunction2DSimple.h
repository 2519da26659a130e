// ResolutionFunction2DSimple: a detector response that is Gaussian and independent in the two
// angles, with standard deviations sigma_x along phi_f and sigma_y along alpha_f (rad), registered
// as the parameters "sigma_x" and "sigma_y".
#ifndef KORVANE_RESOLUTIONFUNCTION2DSIMPLE_H
#define KORVANE_RESOLUTIONFUNCTION2DSIMPLE_H

#include "IResolutionFunction2D.h"

class ResolutionFunction2DSimple : public IResolutionFunction2D {
public:
    //! Widths that are negative or not finite throw Exceptions::LogicErrorException. A width of
    //! 0 means a perfect resolution along that axis.
    ResolutionFunction2DSimple(double sigma_x, double sigma_y);
    ResolutionFunction2DSimple(const ResolutionFunction2DSimple& other);
    virtual ~ResolutionFunction2DSimple() {}

    virtual ResolutionFunction2DSimple* clone() const;

    virtual double evaluateCDF(double x, double y) const;

    //! The same result as the default, in two one-dimensional passes.
    virtual void applyTo(std::vector<double>& values, const std::vector<double>& x,
                         const std::vector<double>& y) const;

    double getSigmaX() const { return m_sigma_x; }
    double getSigmaY() const { return m_sigma_y; }

protected:
    virtual void init_parameters();

private:
    ResolutionFunction2DSimple& operator=(const ResolutionFunction2DSimple&) = delete;
    void checkWidths() const;

    double m_sigma_x; //!< rad, along phi_f
    double m_sigma_y; //!< rad, along alpha_f
};

#endif // KORVANE_RESOLUTIONFUNCTION2DSIMPLE_H
