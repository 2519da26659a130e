// The test registry runs registered tests in three phases under a benchmark, and a test that
// throws does not end the run: it is reported with its name and message, and recorded.
#include "FunctionalTestFactory.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <iostream>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the test doubles below did, in order: "<name>:<phase>".
std::vector<std::string>& journal()
{
    // The list is a function-local static, built on first use and kept across tests, so the
    // doubles' constructors can append to it whenever the registry creates them.
    static std::vector<std::string> entries;
    return entries;
}

// Counts destructor runs of all RecordingTest kinds together and is never reset, so a test has to
// compare it with a value taken beforehand.
int destroyed_tests = 0;

//! A test double that records its phases and throws where it is told to.
template <int Kind> class RecordingTest : public IFunctionalTest
{
public:
    // The constructor can use name() because it is a static member specialised for each Kind, so
    // no virtual dispatch is involved.
    RecordingTest() { journal().push_back(name() + ":create"); }
    ~RecordingTest() override { ++destroyed_tests; }
    // Has no general definition: each Kind in use needs its own specialisation of name() and
    // execute(), otherwise the program does not link. The returned string must equal the key the
    // double is registered under, since the tests compare journal entries with the keys.
    static std::string name();
    void initialise(ProgramOptions* options) override
    {
        // The base class runs first, so an exception from it would leave no ":initialise" entry in
        // the journal.
        IFunctionalTest::initialise(options);
        journal().push_back(name() + ":initialise");
    }
    void execute() override;
    void finalise() override { journal().push_back(name() + ":finalise"); }
};

// Kind 0 runs cleanly; the others throw in execute() what the registry must survive.
template <> std::string RecordingTest<0>::name() { return "fake_good"; }
template <> void RecordingTest<0>::execute()
{
    // Kind 0 is the only one that journals its execute phase; the throwing kinds leave nothing
    // after ":initialise".
    journal().push_back(name() + ":execute");
    // Leaves the number format changed, as the fit printers do.
    std::cout << std::scientific << std::setprecision(3);
}
template <> std::string RecordingTest<1>::name() { return "fake_logic"; }
template <> void RecordingTest<1>::execute()
{
    throw Exceptions::LogicErrorException("fake_logic went wrong");
}
template <> std::string RecordingTest<2>::name() { return "fake_string"; }
// Throws a const char*, which a handler for std::exception does not match; the expected message is
// the text itself.
template <> void RecordingTest<2>::execute() { throw "plain character string"; }
template <> std::string RecordingTest<3>::name() { return "fake_integer"; }
// An int carries no text of its own, so the expected message is built from the number: "integer
// exception 42".
template <> void RecordingTest<3>::execute() { throw 42; }

//! A test without an execute() of its own.
class NoExecuteTest : public IFunctionalTest
{
};

//! Tests whose constructors fail, one at run time, one with a logic error.
class RuntimeCtorTest : public IFunctionalTest
{
public:
    // When a constructor throws, no object comes into being: initialise() and execute() cannot
    // follow, and the expected report says "could not be created" instead of "failed in
    // execute()".
    RuntimeCtorTest() { throw Exceptions::FileIsBadException("fake data file is bad"); }
};
class LogicCtorTest : public IFunctionalTest
{
public:
    LogicCtorTest() { throw Exceptions::NullPointerException("fake null pointer"); }
};

// Has to list each key registered in SetUpTestSuite(), because the teardown unregisters exactly
// these names before the program's tests return.
const char* const fake_names[] = {"fake_good",      "fake_logic",        "fake_string",    "fake_integer",
                                  "fake_noexecute", "fake_runtime_ctor", "fake_logic_ctor"};

//! The registry is process-wide: the doubles stand in for the program's own tests while this
//! suite runs, and the program's tests are back for the suites after it.
class FunctionalTestFactoryTest : public ::testing::Test
{
protected:
    // GoogleTest calls this pair of static functions once for each suite built on the fixture, so
    // also for the derived failure suite. The teardown must therefore leave the registry in a
    // state from which SetUpTestSuite() can start again.
    static void TearDownTestSuite()
    {
        FunctionalTestFactory& registry = FunctionalTestFactory::instance();
        registry.clear();
        for (const char* name : fake_names)
            registry.unregisterTest(name);
        registry.registerProgramTests();
    }
    static void SetUpTestSuite()
    {
        FunctionalTestFactory& registry = FunctionalTestFactory::instance();
        // Only the doubles: the program's own tests take far longer and write data files.
        registry.clear();
        for (const auto& entry : registry.getDescriptionMap())
            registry.unregisterTest(entry.first);
        // Only a creation function is handed over here; the double itself is constructed when its
        // key is run, which is why ":create" shows up in the journal of the running test.
        registry.registerItem("fake_good", &IFactoryCreateFunction<RecordingTest<0>, IFunctionalTest>,
                              "functional test: fake good");
        registry.registerItem("fake_logic", &IFactoryCreateFunction<RecordingTest<1>, IFunctionalTest>,
                              "functional test: fake logic error");
        registry.registerItem("fake_string", &IFactoryCreateFunction<RecordingTest<2>, IFunctionalTest>,
                              "functional test: fake string");
        registry.registerItem("fake_integer", &IFactoryCreateFunction<RecordingTest<3>, IFunctionalTest>,
                              "functional test: fake integer");
        registry.registerItem("fake_noexecute", &IFactoryCreateFunction<NoExecuteTest, IFunctionalTest>,
                              "functional test: fake without execute");
        registry.registerItem("fake_runtime_ctor",
                              &IFactoryCreateFunction<RuntimeCtorTest, IFunctionalTest>,
                              "functional test: fake runtime ctor");
        registry.registerItem("fake_logic_ctor", &IFactoryCreateFunction<LogicCtorTest, IFunctionalTest>,
                              "functional test: fake logic ctor");
    }
    // The tests compare the whole journal with an expected list, so entries of an earlier test
    // would make them fail.
    void SetUp() override { journal().clear(); }

    FunctionalTestFactory& registry() { return FunctionalTestFactory::instance(); }
    // The failure list is not emptied between tests, so callers note this count first and check
    // the difference.
    size_t failures() { return registry().getFailures().size(); }
};

TEST_F(FunctionalTestFactoryTest, RunsThePhasesInOrderUnderABenchmarkNamedAfterTheKey)
{
    const size_t failures_before = failures();
    // Taken before the run because fake_good switches std::cout to scientific with precision 3; if
    // the registry did not restore the format, the comparisons below would see those settings.
    const std::ios::fmtflags flags_before = std::cout.flags();
    const std::streamsize precision_before = std::cout.precision();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(registry().execute("fake_good", nullptr));
    const std::string out = testing::internal::GetCapturedStdout();
    // The next test prints its numbers as if it ran alone.
    EXPECT_EQ(std::cout.flags(), flags_before);
    EXPECT_EQ(std::cout.precision(), precision_before);
    EXPECT_EQ(journal(), (std::vector<std::string>{"fake_good:create", "fake_good:initialise",
                                                   "fake_good:execute", "fake_good:finalise"}));
    // The benchmark line of the run names the registry key.
    EXPECT_NE(out.find("fake_good"), std::string::npos) << out;
    EXPECT_NE(out.find("Real Time"), std::string::npos) << out;
    EXPECT_EQ(failures(), failures_before);
}

TEST_F(FunctionalTestFactoryTest, UnknownNameWritesTheTwoLinesAndRunsNothing)
{
    const size_t failures_before = failures();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(registry().execute("nosuchtest", nullptr));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "IFactory::createItem() -> Panic. Unknown itemId 'nosuchtest'\n"
                   "TestFactory::execute() -> Warning. No test with name 'nosuchtest' is defined.\n");
    EXPECT_TRUE(journal().empty());
    // An assertion that stops the test, because back() on an empty list would be undefined.
    ASSERT_EQ(failures(), failures_before + 1);
    EXPECT_EQ(registry().getFailures().back().name, "nosuchtest");
}

// Every kind of failure a test can raise is reported on standard error with the test's name and
// the message, and recorded; nothing escapes the registry.
struct FailureCase {
    // Serves three purposes: the key to run, the name expected in the report and the suffix of the
    // generated test name.
    const char* key;
    // The words expected between the quoted test name and the colon of the error line.
    const char* phase;
    const char* message;
};

class FunctionalTestFactoryFailureTest : public FunctionalTestFactoryTest,
                                         public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(FunctionalTestFactoryFailureTest, IsReportedAndRecorded)
{
    const FailureCase& c = GetParam();
    const size_t failures_before = failures();
    // Standard output is captured only to keep it out of the test log; the text is dropped, and
    // the checks look at standard error.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Starts as true so that the check for false also fails if execute() throws before it returns
    // a value.
    bool good = true;
    EXPECT_NO_THROW(good = registry().execute(c.key, nullptr));
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(good);
    // The whole of standard error must be this one line, for example "TestFactory::execute() ->
    // Error! Test 'fake_integer' failed in execute(): integer exception 42".
    EXPECT_EQ(err, std::string("TestFactory::execute() -> Error! Test '") + c.key + "' " + c.phase
                       + ": " + c.message + "\n");
    ASSERT_EQ(failures(), failures_before + 1);
    EXPECT_EQ(registry().getFailures().back().name, c.key);
    EXPECT_EQ(registry().getFailures().back().message, c.message);
}

// The lambda names each test after its key, so keys must be unique and consist of letters, digits
// and underscores, as GoogleTest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    AnyThrow, FunctionalTestFactoryFailureTest,
    ::testing::Values(
        FailureCase{"fake_logic", "failed in execute()", "fake_logic went wrong"},
        FailureCase{"fake_string", "failed in execute()", "plain character string"},
        FailureCase{"fake_integer", "failed in execute()", "integer exception 42"},
        FailureCase{"fake_noexecute", "failed in execute()",
                    "This test can't run. Undefined execute method."},
        FailureCase{"fake_logic_ctor", "could not be created", "fake null pointer"},
        FailureCase{"fake_runtime_ctor", "could not be created", "fake data file is bad"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.key); });

TEST_F(FunctionalTestFactoryTest, FailedExecuteSkipsFinalise)
{
    testing::internal::CaptureStderr();
    registry().execute("fake_logic", nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(journal(), (std::vector<std::string>{"fake_logic:create", "fake_logic:initialise"}));
}

TEST_F(FunctionalTestFactoryTest, ExecuteAllRunsEveryTestInKeyOrderDespiteFailuresThenTheSummary)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // False is expected because one failing test is enough to spoil the overall result, although
    // fake_good passes.
    EXPECT_FALSE(registry().execute_all(nullptr));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    // Every double was created, in the byte order of the keys; the failing ones did not stop
    // the ones after them.
    std::vector<std::string> created;
    // Keeps the entries that end in ":create" and cuts off those 7 characters: "fake_good:create"
    // has 16, so the first 9 remain, "fake_good".
    for (const std::string& entry : journal())
        if (entry.size() > 7 && entry.compare(entry.size() - 7, 7, ":create") == 0)
            created.push_back(entry.substr(0, entry.size() - 7));
    // Only the four RecordingTest kinds write to the journal; the other three doubles can be seen
    // only through the error output.
    EXPECT_EQ(created, (std::vector<std::string>{"fake_good", "fake_integer", "fake_logic",
                                                 "fake_string"}));
    EXPECT_NE(std::find(journal().begin(), journal().end(), "fake_good:finalise"),
              journal().end());
    // The position is used as the start of the search for "TOTAL", so that a match before the
    // summary does not count.
    const size_t header = out.find("--- TestFactory::print_benchmarks() ---\n");
    ASSERT_NE(header, std::string::npos) << out;
    EXPECT_NE(out.find("TOTAL", header), std::string::npos) << out;
    for (const char* failing : {"fake_integer", "fake_logic", "fake_string", "fake_noexecute",
                                "fake_logic_ctor"})
        EXPECT_NE(err.find(std::string("Test '") + failing + "'"), std::string::npos) << err;
}

TEST_F(FunctionalTestFactoryTest, EveryRunCreatesANewTestThatLivesUntilTheRegistryGoes)
{
    const int destroyed_before = destroyed_tests;
    testing::internal::CaptureStdout();
    registry().execute("fake_good", nullptr);
    registry().execute("fake_good", nullptr);
    testing::internal::GetCapturedStdout();
    // Two entries for one key show that the second run did not reuse the first object.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "fake_good:create"), 2);
    EXPECT_EQ(destroyed_tests, destroyed_before);
}

TEST_F(FunctionalTestFactoryTest, ProfileRunsInitialiseAndExecuteOnly)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(registry().profile("fake_good", nullptr));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(journal(), (std::vector<std::string>{"fake_good:create", "fake_good:initialise",
                                                   "fake_good:execute"}));
    // The counterpart of the check on execute(): "Real Time" belongs to the benchmark line, which
    // profile() must not print.
    EXPECT_EQ(out.find("Real Time"), std::string::npos) << out;
}

TEST_F(FunctionalTestFactoryTest, PrintTestnamesListsTheKeysInByteOrder)
{
    testing::internal::CaptureStdout();
    registry().print_testnames();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string head = "TestFactory::print_testnames() -> Info. \n"
                             "You can run few functional tests by running './App testname'\n"
                             "List of available tests are below:\n";
    // Must hold before the next check, since substr() throws if the output is shorter than the
    // heading.
    ASSERT_EQ(out.compare(0, head.size(), head), 0) << out;
    // A key that is a prefix of another sorts first, so "fake_logic" stands before
    // "fake_logic_ctor".
    EXPECT_EQ(out.substr(head.size()), "fake_good\nfake_integer\nfake_logic\nfake_logic_ctor\n"
                                       "fake_noexecute\nfake_runtime_ctor\nfake_string\n");
}

} // namespace
