// Sample builder base.
#include "ISampleBuilder.h"

#include "Exceptions.h"

// Throws NotImplementedException on each call, so no sample is returned.
ISample* ISampleBuilder::buildSample() const
{
    throw Exceptions::NotImplementedException("ISampleBuilder::buildSample() -> Not implemented");
}
