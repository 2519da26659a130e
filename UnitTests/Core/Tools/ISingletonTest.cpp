#include "ISingleton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

class Counted : public ISingleton<Counted> {
    friend class ISingleton<Counted>;

public:
    static int constructions;

private:
    Counted() { ++constructions; }
};
int Counted::constructions = 0;

// A singleton used only in the child process of the exit test below.
class DiesAtExit : public ISingleton<DiesAtExit> {
    friend class ISingleton<DiesAtExit>;
    DiesAtExit() {}
};

void useAfterDestruction()
{
    try {
        DiesAtExit::instance();
    } catch (const std::runtime_error& e) {
        if (std::strcmp(e.what(), "ISingleton::onDeadReference()") == 0)
            _exit(3);
        _exit(4);
    }
    _exit(5);
}

} // namespace

TEST(ISingleton, OneInstanceConstructedOnce)
{
    Counted& a = Counted::instance();
    Counted& b = Counted::instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(1, Counted::constructions);
}

TEST(ISingletonDeathTest, UseAfterExitDestructionThrows)
{
    // The exit handler is registered before the instance exists, so it runs after the instance
    // has been destroyed at exit.
    EXPECT_EXIT(
        {
            std::atexit(useAfterDestruction);
            DiesAtExit::instance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "");
}
