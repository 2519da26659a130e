/*
 * Registers the functional tests by name and runs them one at a time or all together, without
 * letting a failing test end the program. The constructor feeds the static table into the
 * factory's creators; a run then looks the name up, creates the test and takes it through
 * initialise(), execute() and finalise(). Each phase passes through runGuarded(), which turns an
 * exception into a message, and the first failing phase ends that test. Failures collect in
 * m_failures, while the callers see only true or false. One TBenchmark is shared by the runs and
 * supplies the closing summary.
 */
#include "FunctionalTestFactory.h"

#include "Exceptions.h"
#include "TBenchmark.h"
#include "TestConvolution.h"
#include "TestDetectorResolution.h"
#include "TestDiffuseReflection.h"
#include "TestFittingBenchmark.h"
#include "TestFittingModule1.h"
#include "TestFittingModule2.h"
#include "TestFittingModule3.h"
#include "TestFormFactor.h"
#include "TestFormFactors.h"
#include "TestFourier.h"
#include "TestFresnelCoeff.h"
#include "TestFumiliLMA.h"
#include "TestIsGISAXS1.h"
#include "TestIsGISAXS10.h"
#include "TestIsGISAXS11.h"
#include "TestIsGISAXS12.h"
#include "TestIsGISAXS13.h"
#include "TestIsGISAXS14.h"
#include "TestIsGISAXS15.h"
#include "TestIsGISAXS2.h"
#include "TestIsGISAXS3.h"
#include "TestIsGISAXS4.h"
#include "TestIsGISAXS5.h"
#include "TestIsGISAXS6.h"
#include "TestIsGISAXS7.h"
#include "TestIsGISAXS8.h"
#include "TestIsGISAXS9.h"
#include "TestMesoCrystal1.h"
#include "TestMesoCrystal2.h"
#include "TestMiscellaneous.h"
#include "TestMultiLayerRoughness.h"
#include "TestPerformance.h"
#include "TestRootTree.h"
#include "TestRoughness.h"
#include "TestToySimulation.h"

#include <ios>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

//! One row of the registration table: the test's name, its creation function and its description.
//! A row without a creation function names a test class that is not part of this build; it is not
//! registered, so it is neither offered on the command line nor run.
struct TestRegistration {
    // Also the key in m_creators and the label of the timer, so it has to be unique in the table:
    // of two rows with the same name only the first is registered.
    const char* name;
    IFunctionalTest* (*create)();
    const char* description;
};

// The tests in their order of registration. To add a test class, include its header and give its
// row the creation function IFactoryCreateFunction<TestClass, IFunctionalTest>.
const TestRegistration test_registrations[] = {
    {"roughness", &IFactoryCreateFunction<TestRoughness, IFunctionalTest>, "functional test: roughness parameters"},
    {"fresnel", &IFactoryCreateFunction<TestFresnelCoeff, IFunctionalTest>, "functional test: fresnel coefficients calculations"},
    {"formfactor", &IFactoryCreateFunction<TestFormFactor, IFunctionalTest>, "functional test: some formfactor"},
    {"diffuse", &IFactoryCreateFunction<TestDiffuseReflection, IFunctionalTest>, "functional test: diffuse scattering from multi layer with roughness (obsolete)"},
    {"isgisaxs01", &IFactoryCreateFunction<TestIsGISAXS1, IFunctionalTest>, "functional test: isgisaxs ex-1 (2 types of particles without inteference on top of substrate)"},
    {"isgisaxs02", &IFactoryCreateFunction<TestIsGISAXS2, IFunctionalTest>, "functional test: isgisaxs ex-2 (mean form factors for particles with shape size distribution)"},
    {"isgisaxs03", &IFactoryCreateFunction<TestIsGISAXS3, IFunctionalTest>, "functional test: isgisaxs ex-3 (cylinder FF)"},
    {"isgisaxs04", &IFactoryCreateFunction<TestIsGISAXS4, IFunctionalTest>, "functional test: isgisaxs ex-4 (paracrystal 1d structure factors)"},
    {"isgisaxs05", &IFactoryCreateFunction<TestIsGISAXS5, IFunctionalTest>, "functional test: isgisaxs ex-5 (fit with paracrystal 1d structure factor)"},
    {"isgisaxs06", &IFactoryCreateFunction<TestIsGISAXS6, IFunctionalTest>, "functional test: isgisaxs ex-6 (cylinders with lattice interference function)"},
    {"isgisaxs07", &IFactoryCreateFunction<TestIsGISAXS7, IFunctionalTest>, "functional test: isgisaxs ex-7 (particle mixture from morphology file)"},
    {"isgisaxs08", &IFactoryCreateFunction<TestIsGISAXS8, IFunctionalTest>, "functional test: isgisaxs ex-8 (paracrystal lattice structure factors)"},
    {"isgisaxs09", &IFactoryCreateFunction<TestIsGISAXS9, IFunctionalTest>, "functional test: isgisaxs ex-9 (rotated pyramid FF)"},
    {"isgisaxs10", &IFactoryCreateFunction<TestIsGISAXS10, IFunctionalTest>, "functional test: isgisaxs ex-10 (cylinders with interference on top of substrate)"},
    {"isgisaxs11", &IFactoryCreateFunction<TestIsGISAXS11, IFunctionalTest>, "functional test: isgisaxs ex-11 (core shell parallelopiped islands on top of substrate)"},
    {"isgisaxs12", &IFactoryCreateFunction<TestIsGISAXS12, IFunctionalTest>, "functional test: isgisaxs ex-12 (constrained fit example)"},
    {"isgisaxs13", &IFactoryCreateFunction<TestIsGISAXS13, IFunctionalTest>, "functional test: isgisaxs ex-13 (simulated annealing fit)"},
    {"isgisaxs14", &IFactoryCreateFunction<TestIsGISAXS14, IFunctionalTest>, "functional test: isgisaxs ex-14 (multilayered sphere on graded interface)"},
    {"isgisaxs15", &IFactoryCreateFunction<TestIsGISAXS15, IFunctionalTest>, "functional test: isgisaxs ex-15 (size-spacing correlation approximation)"},
    {"convolution", &IFactoryCreateFunction<TestConvolution, IFunctionalTest>, "functional test: test of convolution via fft"},
    {"detectorresolution", &IFactoryCreateFunction<TestDetectorResolution, IFunctionalTest>, "functional test: detector resolution function"},
    {"mesocrystal1", &IFactoryCreateFunction<TestMesoCrystal1, IFunctionalTest>, "functional test: mesocrystal"},
    {"mesocrystal2", &IFactoryCreateFunction<TestMesoCrystal2, IFunctionalTest>, "functional test: mesocrystal fit"},
    {"roottree", &IFactoryCreateFunction<TestRootTree, IFunctionalTest>, "functional test: using root trees to read/write data from/to disk"},
    {"fitting1", &IFactoryCreateFunction<TestFittingModule1, IFunctionalTest>, "functional test: fit module 2 params"},
    {"fitting2", &IFactoryCreateFunction<TestFittingModule2, IFunctionalTest>, "functional test: fit module 5 params"},
    {"fitting3", &IFactoryCreateFunction<TestFittingModule3, IFunctionalTest>, "functional test: fit module 4 params, 1d scans"},
    {"performance", &IFactoryCreateFunction<TestPerformance, IFunctionalTest>, "functional test: run performance test for several predefined tasks"},
    {"roughdwba", &IFactoryCreateFunction<TestMultiLayerRoughness, IFunctionalTest>, "functional test: diffuse scattering from multi layer with roughness"},
    {"testmisc", &IFactoryCreateFunction<TestMiscellaneous, IFunctionalTest>, "functional test: test of different miscellaneous issues"},
    {"fitbench", &IFactoryCreateFunction<TestFittingBenchmark, IFunctionalTest>, "functional test: test of minimizers with hard-to-minimize test functions"},
    {"fourier", &IFactoryCreateFunction<TestFourier, IFunctionalTest>, "functional test: test of Fourier transformation of OutputData maps"},
    {"fumili", &IFactoryCreateFunction<TestFumiliLMA, IFunctionalTest>, "functional test: test of ROOT's LMA-based minimizers Fumili and GSLMultiFit"},
    {"toyexp", &IFactoryCreateFunction<TestToySimulation, IFunctionalTest>, "functional test: test fitting algorithms with toy simulation"},
    {"FormFactors", &IFactoryCreateFunction<TestFormFactors, IFunctionalTest>, "functional test: FormFactors"},
};

//! Restores the number format of the standard streams when it goes: a test that switches
//! std::cout to scientific or fixed notation for its own lines leaves the next test's as they were.
class StreamFormatGuard
{
public:
    // A std::ios with a null buffer can print nothing; it serves here just as a holder for format
    // settings. copyfmt() carries over flags, precision and fill but leaves the buffer and the
    // error state alone, so the output still goes where it went before.
    StreamFormatGuard() : m_out(nullptr), m_err(nullptr)
    {
        m_out.copyfmt(std::cout);
        m_err.copyfmt(std::cerr);
    }
    // Runs on each way out of the enclosing scope, so the early returns for failed phases restore
    // the format too.
    ~StreamFormatGuard()
    {
        std::cout.copyfmt(m_out);
        std::cerr.copyfmt(m_err);
    }
    // Two guards made from one saved state would restore it at two different times, so copying is
    // ruled out.
    StreamFormatGuard(const StreamFormatGuard&) = delete;
    StreamFormatGuard& operator=(const StreamFormatGuard&) = delete;

private:
    std::ios m_out;
    std::ios m_err;
};

//! Runs one phase of a test and turns whatever it throws into a message: the exception classes,
//! the plain character strings of the histogram makers and the integer of the residual function.
template <class Phase> bool runGuarded(Phase phase, std::string& message)
{
    // The message is written only on failure and keeps its old value on success. Handlers match by
    // type without numeric conversion: a thrown int 3 gives "integer exception 3", while a thrown
    // long ends in the catch-all. The standard exceptions are caught by reference, so what() comes
    // from the actual derived class.
    try {
        phase();
        return true;
    } catch (const std::exception& ex) {
        message = ex.what();
    } catch (const char* text) {
        // Building a std::string from a null pointer is undefined, so a null text gets a
        // substitute.
        message = text ? text : "(null character string)";
    } catch (const std::string& text) {
        message = text;
    } catch (int code) {
        std::ostringstream os;
        os << "integer exception " << code;
        message = os.str();
    } catch (...) {
        message = "exception of unknown type";
    }
    return false;
}

} // namespace

// The benchmark is allocated last: if the registration throws, the destructor does not run, and
// there is nothing yet that it would have had to delete. Until then m_benchmark is null.
FunctionalTestFactory::FunctionalTestFactory() : m_benchmark(0)
{
    m_owns_items = true;
    registerProgramTests();
    m_benchmark = new TBenchmark();
}

// Can be called again at a later time: names that are still registered are skipped, and table rows
// removed by unregisterTest() come back.
void FunctionalTestFactory::registerProgramTests()
{
    for (const TestRegistration& test : test_registrations)
        if (test.create && m_creators.count(test.name) == 0) {
            // A description can be left under a name that has no creator; it is cleared so that
            // registerItem() starts with neither.
            m_item_descriptions.erase(test.name);
            registerItem(test.name, test.create, test.description);
        }
}

FunctionalTestFactory::~FunctionalTestFactory()
{
    delete m_benchmark;
}

// Removes the description along with the creator. The result is true only if a creator was there,
// so a second call with the same name returns false.
bool FunctionalTestFactory::unregisterTest(const std::string& name)
{
    m_item_descriptions.erase(name);
    return m_creators.erase(name) == 1;
}

// Returns null when there is no test to run, and by then the failure is already printed and in
// m_failures. Callers therefore just return false; recording it again would count one failure
// twice.
IFunctionalTest* FunctionalTestFactory::createTest(const std::string& name)
{
    // Looked up before createItem() is called, so an unknown name is reported as a warning on
    // std::cout, while a constructor that throws is reported as an error on std::cerr.
    if (m_creators.find(name) == m_creators.end()) {
        const std::string unknown = "IFactory::createItem() -> Panic. Unknown itemId '" + name + "'";
        std::cout << unknown << std::endl;
        std::cout << "TestFactory::execute() -> Warning. No test with name '" << name
                  << "' is defined." << std::endl;
        m_failures.push_back(Failure{name, unknown});
        return 0;
    }
    try {
        return createItem(name);
    } catch (...) {
        // The constructor failed: rethrown inside runGuarded to get its message.
        std::string message;
        // A bare throw needs an exception that is being handled. The lambda runs inside this catch
        // block, so it rethrows the constructor's exception; called outside a handler it would end
        // the program through std::terminate().
        runGuarded([] { throw; }, message);
        recordFailure(name, "could not be created", message);
        return 0;
    }
}

// The text in what, which tells the phase, is only printed; the Failure entry keeps just the name
// and the message.
void FunctionalTestFactory::recordFailure(const std::string& name, const std::string& what,
                                          const std::string& message)
{
    // std::cout is buffered and std::cerr is not, so flushing first keeps the error line behind
    // the output the test has already written.
    std::cout.flush();
    std::cerr << "TestFactory::execute() -> Error! Test '" << name << "' " << what << ": "
              << message << std::endl;
    m_failures.push_back(Failure{name, message});
}

// Returns true only if all three phases finish without an exception. A failed phase skips the
// later ones, so finalise() is not called after a failed execute(). The test object is not deleted
// here.
bool FunctionalTestFactory::execute(std::string name, ProgramOptions* p_options)
{
    // Declared first and so destroyed last, after the test and any failure report have written
    // their lines.
    const StreamFormatGuard keep_format;
    IFunctionalTest* test = createTest(name);
    if (!test)
        return false;

    std::string message;
    if (!runGuarded([&] { test->initialise(p_options); }, message)) {
        recordFailure(name, "failed in initialise()", message);
        return false;
    }
    // Only execute() is timed; the set-up before and finalise() after stay out of the figures.
    m_benchmark->Start(name.c_str());
    if (!runGuarded([&] { test->execute(); }, message)) {
        // Stopped on the failure path as well, so the timer of a failed test does not run on
        // through the tests that follow.
        m_benchmark->Stop(name.c_str());
        recordFailure(name, "failed in execute()", message);
        return false;
    }
    m_benchmark->Stop(name.c_str());
    m_benchmark->Show(name.c_str());
    if (!runGuarded([&] { test->finalise(); }, message)) {
        recordFailure(name, "failed in finalise()", message);
        return false;
    }
    return true;
}

// Runs every registered test, even after failures, and returns true only if all of them succeed;
// with no tests registered it returns true.
bool FunctionalTestFactory::execute_all(ProgramOptions* p_options)
{
    bool all_good = true;
    // execute() has to stand left of the &&: the other way round, the first failure would
    // short-circuit the rest. With results false then true, the second test still runs and
    // all_good stays false. A test must not unregister itself during this loop, as erasing the
    // current entry invalidates the iteration.
    for (const auto& entry : m_creators)
        all_good = execute(entry.first, p_options) && all_good;
    print_benchmarks();
    return all_good;
}

void FunctionalTestFactory::print_benchmarks()
{
    std::cout << "--- TestFactory::print_benchmarks() ---" << std::endl;
    // Summary() hands the total real and CPU time back through references, so it needs both
    // variables although only its printout is used.
    float rp, cp;
    m_benchmark->Summary(rp, cp);
}

void FunctionalTestFactory::print_testnames()
{
    std::cout << "TestFactory::print_testnames() -> Info. \n"
                 "You can run few functional tests by running './App testname'\n"
                 "List of available tests are below:"
              << std::endl;
    for (const auto& entry : m_creators)
        std::cout << entry.first << std::endl;
}

// Runs a test without the benchmark timer and stops after execute(): finalise() is not called, so
// whatever a test does there does not happen here. Failures are reported and recorded as in
// execute().
bool FunctionalTestFactory::profile(std::string name, ProgramOptions* p_options)
{
    const StreamFormatGuard keep_format;
    IFunctionalTest* test = createTest(name);
    if (!test)
        return false;
    std::string message;
    if (!runGuarded([&] { test->initialise(p_options); }, message)) {
        recordFailure(name, "failed in initialise()", message);
        return false;
    }
    if (!runGuarded([&] { test->execute(); }, message)) {
        recordFailure(name, "failed in execute()", message);
        return false;
    }
    return true;
}
