// The registry of the named functional tests: it maps every test name to a creation function and a
// one-line description, creates and runs tests under a benchmark named after them, and keeps every
// test object it created until the program ends.
#ifndef FUNCTIONALTESTFACTORY_H
#define FUNCTIONALTESTFACTORY_H

#include "IFactory.h"
#include "IFunctionalTest.h"
#include "ISingleton.h"

#include <map>
#include <string>
#include <vector>

class ProgramOptions;
class TBenchmark;

//! The process-wide test registry. It owns the tests it creates and its benchmark (copies are
//! refused by ISingleton). Everything that walks the registry goes in the byte order of the names.
//!
//! A test that throws while it is created, initialised, executed or finalised does not end the
//! run: the failure is reported with the test's name and message and recorded, so that the caller
//! can go on with the next test and report the failure in its exit status.
class FunctionalTestFactory : public ISingleton<FunctionalTestFactory>,
                              public IFactory<std::string, IFunctionalTest>
{
public:
    //! A test that did not complete, with the reason.
    struct Failure {
        std::string name;
        std::string message;
    };

    FunctionalTestFactory();
    virtual ~FunctionalTestFactory();

    //! Creates the test registered under the name and runs it; false when the test could not be
    //! created or one of its phases failed.
    bool execute(std::string name, ProgramOptions* p_options);

    //! Runs every registered test once, in name order, then prints the benchmark summary; false
    //! when any of them failed.
    bool execute_all(ProgramOptions* p_options);

    //! Prints the summary of all benchmarks recorded so far.
    void print_benchmarks();

    //! Prints the names of all registered tests.
    void print_testnames();

    //! Creates the test and runs its initialise() and execute() only, without a benchmark.
    bool profile(std::string name, ProgramOptions* p_options);

    //! Takes the test of that name, with its description, out of the registry, so that a program
    //! built on the registry can leave it out; false when no test had the name.
    bool unregisterTest(const std::string& name);

    //! Registers the program's own tests again, those not registered now, with their
    //! descriptions; a registry emptied by clear() is as it was made.
    void registerProgramTests();

    //! A copy of the map from test name to description.
    std::map<std::string, std::string> getDescriptionMap() const { return m_item_descriptions; }

    //! The tests that failed so far in this process, in the order of their runs.
    const std::vector<Failure>& getFailures() const { return m_failures; }

private:
    friend class ISingleton<FunctionalTestFactory>;

    //! Creates the test; on failure reports it, records it and returns null.
    IFunctionalTest* createTest(const std::string& name);
    //! Reports and records a failed phase of a test.
    void recordFailure(const std::string& name, const std::string& what, const std::string& message);

    TBenchmark* m_benchmark;         //!< times every run under the test's name; owned
    std::vector<Failure> m_failures; //!< failed runs, in order
};

#endif // FUNCTIONALTESTFACTORY_H
