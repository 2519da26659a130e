// ISampleBuilder: the base of the objects from which a simulation builds a fresh sample, e.g. after
// a fit has written new values into the builder's registered parameters. Every builder is named
// "SampleBuilder", so fit patterns address its parameters as "*SampleBuilder/<name>".
#ifndef KORVANE_ISAMPLEBUILDER_H
#define KORVANE_ISAMPLEBUILDER_H

#include "IParameterized.h"

class ISample;

class ISampleBuilder : public IParameterized {
public:
    ISampleBuilder() { setName("SampleBuilder"); }
    virtual ~ISampleBuilder() {}

    //! A new sample owned by the caller. The base throws Exceptions::NotImplementedException
    //! "ISampleBuilder::buildSample() -> Not implemented".
    virtual ISample* buildSample() const;
};

#endif // KORVANE_ISAMPLEBUILDER_H
