// IRoughness: the base of interface roughness models.
#ifndef KORVANE_IROUGHNESS_H
#define KORVANE_IROUGHNESS_H

#include "ISample.h"

// Abstract base whose copy operations are protected and forward to ISample, so outside code
// duplicates a roughness through clone(), which concrete models must supply.
class IRoughness : public ISample {
public:
    IRoughness() {}
    virtual ~IRoughness() {}
    virtual IRoughness* clone() const = 0;

protected:
    IRoughness(const IRoughness& other) : ISample(other) {}
    IRoughness& operator=(const IRoughness& other)
    {
        ISample::operator=(other);
        return *this;
    }
};

#endif // KORVANE_IROUGHNESS_H
