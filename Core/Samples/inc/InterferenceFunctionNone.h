// InterferenceFunctionNone: particles that do not interfere: S(q) = 1 for every q.
#ifndef KORVANE_INTERFERENCEFUNCTIONNONE_H
#define KORVANE_INTERFERENCEFUNCTIONNONE_H

#include "IInterferenceFunction.h"

class InterferenceFunctionNone : public IInterferenceFunction {
public:
    InterferenceFunctionNone() { setName("InterferenceFunctionNone"); }
    virtual ~InterferenceFunctionNone() {}

    virtual InterferenceFunctionNone* clone() const { return new InterferenceFunctionNone(); }

    virtual double evaluate(const cvector_t&) const { return 1.0; }
};

#endif // KORVANE_INTERFERENCEFUNCTIONNONE_H
