/*
 * Tests two helpers: the home path, which comes from an environment variable or a built-in
 * fallback, and the splitting of text at a delimiter. ScopedEnv changes the variable for one block
 * and puts the old state back in its destructor, so the path has to be asked for while the guard
 * lives. The splitting runs one parameterised test over a table of cases.
 */
#include "Utils.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

//! Sets or unsets an environment variable for the life of a test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied before the variable changes, because the pointer from getenv()
        // may not survive setenv(). The flag tells a variable that was unset from one that was set
        // but empty.
        if (const char* old = std::getenv(name)) {
            m_had = true;
            m_old = old;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

} // namespace

TEST(FileSystem, HomePathFromEnvironmentAlwaysEndsInSlash)
{
    {
        ScopedEnv env("KORVANE_HOME", "/tmp/some/home");
        EXPECT_EQ("/tmp/some/home/", Utils::FileSystem::GetHomePath());
    }
    {
        ScopedEnv env("KORVANE_HOME", "/tmp/other/");
        EXPECT_EQ("/tmp/other/", Utils::FileSystem::GetHomePath());
    }
    // The cast gives both entries the type const char*, which the braced list needs. A null value
    // makes ScopedEnv unset the variable.
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv env("KORVANE_HOME", unset);
        EXPECT_EQ(std::string(KORVANE_SOURCE_HOME), Utils::FileSystem::GetHomePath());
    }
}

struct SplitCase {
    const char* text;
    const char* delimiter;
    std::vector<std::string> pieces;
};
// GoogleTest finds this operator by the type's namespace and uses it to print the case when a test
// fails.
std::ostream& operator<<(std::ostream& os, const SplitCase& c)
{
    return os << "'" << c.text << "' at '" << c.delimiter << "'";
}

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, Pieces)
{
    EXPECT_EQ(GetParam().pieces, Utils::String::Split(GetParam().text, GetParam().delimiter));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    ::testing::Values(SplitCase{"MaxIterations=10:Tolerance=0.1", ":",
                                {"MaxIterations=10", "Tolerance=0.1"}},
                      SplitCase{"key=value", "=", {"key", "value"}},
                      SplitCase{"key", "=", {"key"}}, SplitCase{"a=b=c", "=", {"a", "b", "c"}},
                      SplitCase{"a::b", ":", {"a", "", "b"}}, SplitCase{"a:", ":", {"a", ""}},
                      SplitCase{":a", ":", {"", "a"}}, SplitCase{"", ":", {}},
                      SplitCase{"a--b--c", "--", {"a", "b", "c"}},
                      SplitCase{"abc", "", {"abc"}}));
