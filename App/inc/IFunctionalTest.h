// The interface of every registered functional test: the registry creates a test, hands it the
// program options, runs it and keeps it until the program ends.
#ifndef IFUNCTIONALTEST_H
#define IFUNCTIONALTEST_H

#include "INamed.h"

#include <string>

class ProgramOptions;

//! A functional test, run by FunctionalTestFactory in three phases: initialise() with the options,
//! execute() under a benchmark, then finalise(). Tests are created by their registry, which owns
//! them and deletes them at exit.
class IFunctionalTest : public INamed
{
public:
    IFunctionalTest() : m_program_options(0) {}
    IFunctionalTest(const std::string& name) : INamed(name), m_program_options(0) {}
    virtual ~IFunctionalTest() {}

    //! Stores the options object (not owned) for the later phases.
    virtual void initialise(ProgramOptions* p_options) { m_program_options = p_options; }

    //! The test's work; a test that has none refuses to run.
    virtual void execute();

    //! Called after execute() and after its benchmark has been shown.
    virtual void finalise() {}

protected:
    ProgramOptions* m_program_options; //!< the program's options, not owned; null until initialise()
    std::string m_data_directory;      //!< directory of the test's data files, empty unless set
};

#endif // IFUNCTIONALTEST_H
