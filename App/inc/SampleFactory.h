// The standard sample catalogue: a process-wide registry that maps the name of each of the 38
// standard samples to its builder in StandardSamples and builds a new sample on every request.
// Tests take samples from it by name ("MultilayerOffspecTestcase1a", "FormFactor_Box", ...).
#ifndef SAMPLEFACTORY_H
#define SAMPLEFACTORY_H

#include "IFactory.h"
#include "ISample.h"
#include "ISingleton.h"

#include <string>

//! The catalogue owns every sample that createItem() builds and deletes them all at exit, in the
//! order of creation; callers use, copy or clone a catalogue sample but never delete it. Copies
//! are refused (ISingleton, IFactory). No descriptions are registered.
//!
//! createItem(name) of an unknown name throws Exceptions::UnknownClassRegistrationException
//! "IFactory::createItem() -> Panic. Unknown itemId '<name>'".
class SampleFactory : public ISingleton<SampleFactory>, public IFactory<std::string, ISample>
{
public:
    //! Registers the 38 builders. The material manager is created first, so that it outlives the
    //! catalogue and the samples deleted at exit never point at destroyed materials.
    SampleFactory();
};

#endif // SAMPLEFACTORY_H
