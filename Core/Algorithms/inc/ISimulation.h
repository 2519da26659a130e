// ISimulation: the base of the single calculations on a sample that are not a full detector
// simulation (the Fresnel coefficients of a multilayer, its diffuse reflection). Each derived class
// has its own execute(...) with the inputs it needs; run() does nothing by default.
#ifndef KORVANE_ISIMULATION_H
#define KORVANE_ISIMULATION_H

#include "Exceptions.h"
#include "ICloneable.h"

class ISimulation : public ICloneable {
public:
    ISimulation() {}
    virtual ~ISimulation() {}

    //! No calculation of this kind is copied: always throws NotImplementedException.
    virtual ISimulation* clone() const
    {
        throw Exceptions::NotImplementedException(
            "ISimulation::clone() -> Error: not implemented exception.");
    }

    //! Does nothing.
    virtual void run() {}
};

#endif // KORVANE_ISIMULATION_H
