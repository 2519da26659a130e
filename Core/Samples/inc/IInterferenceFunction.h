// IInterferenceFunction: the arrangement of the particles of one decoration, as the real factor
// S(q) (structure factor) by which their mutual interference multiplies the scattering at the
// scattering vector q. Only the in-plane components of q enter the functions of this library.
#ifndef KORVANE_IINTERFERENCEFUNCTION_H
#define KORVANE_IINTERFERENCEFUNCTION_H

#include "ISample.h"
#include "SampleTypes.h"

class IInterferenceFunction : public ISample {
public:
    IInterferenceFunction() {}
    virtual ~IInterferenceFunction() {}

    virtual IInterferenceFunction* clone() const = 0;

    //! S(q) for the complex scattering vector q (the real parts of q.x and q.y are used).
    virtual double evaluate(const cvector_t& q) const = 0;

    //! The size-spacing coupling constant of the size-spacing correlation approximation; 0.
    virtual double getKappa() const { return 0.0; }

    //! The number of particles per unit area (nm^-2) that the arrangement implies, e.g. one per
    //! lattice cell; 0 when the arrangement does not fix it.
    virtual double getParticleDensity() const { return 0.0; }

protected:
    IInterferenceFunction(const IInterferenceFunction& other) : ISample(other) {}
};

#endif // KORVANE_IINTERFERENCEFUNCTION_H
