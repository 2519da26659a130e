/*
 * Checks which standard base each exception type derives from and that its message comes back
 * unchanged. The base is part of the contract: a handler for std::logic_error or
 * std::runtime_error sees a type only through it, so moving a type to the other base changes who
 * catches it. A new type needs a line in both tests.
 */
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

template <class E> bool isLogic() { return std::is_base_of_v<std::logic_error, E>; }
template <class E> bool isRuntime() { return std::is_base_of_v<std::runtime_error, E>; }

// Catches by the common base, so the text must be reachable through the virtual what(); a type not
// derived from std::exception would escape the handler and fail the test.
template <class E> void expectCarriesText()
{
    try {
        throw E("some text");
    } catch (const std::exception& e) {
        EXPECT_STREQ("some text", e.what());
    }
}

} // namespace

TEST(Exceptions, BasesDecideWhoCatchesThem)
{
    using namespace Exceptions;
    EXPECT_TRUE(isLogic<NullPointerException>());
    EXPECT_TRUE(isLogic<NotImplementedException>());
    EXPECT_TRUE(isLogic<LogicErrorException>());
    EXPECT_TRUE(isLogic<OutOfBoundsException>());
    // Deriving from both bases would make std::exception ambiguous, and a handler for it would no
    // longer match; hence the checks that the other base is absent.
    EXPECT_FALSE(isRuntime<NullPointerException>());
    EXPECT_FALSE(isRuntime<OutOfBoundsException>());

    EXPECT_TRUE(isRuntime<ClassInitializationException>());
    EXPECT_TRUE(isRuntime<RuntimeErrorException>());
    EXPECT_TRUE(isRuntime<UnknownClassRegistrationException>());
    EXPECT_TRUE(isRuntime<ExistingClassRegistrationException>());
    EXPECT_TRUE(isRuntime<FileNotIsOpenException>());
    EXPECT_TRUE(isRuntime<FileIsBadException>());
    EXPECT_TRUE(isRuntime<FormatErrorException>());
    EXPECT_FALSE(isLogic<FormatErrorException>());
}

TEST(Exceptions, WhatReturnsTheMessage)
{
    using namespace Exceptions;
    expectCarriesText<NullPointerException>();
    expectCarriesText<NotImplementedException>();
    expectCarriesText<LogicErrorException>();
    expectCarriesText<OutOfBoundsException>();
    expectCarriesText<ClassInitializationException>();
    expectCarriesText<RuntimeErrorException>();
    expectCarriesText<UnknownClassRegistrationException>();
    expectCarriesText<ExistingClassRegistrationException>();
    expectCarriesText<FileNotIsOpenException>();
    expectCarriesText<FileIsBadException>();
    expectCarriesText<FormatErrorException>();
}
