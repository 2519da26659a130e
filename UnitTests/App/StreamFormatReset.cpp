// Tests that print through std::cout compare the text, and some printers of the program leave the
// stream in scientific or fixed notation for the lines after theirs. Each test starts with the
// standard streams formatted as at the start of the test program, so that a test reads the same
// whether it runs alone or after others in one process.
#include <gtest/gtest.h>

#include <ios>
#include <iostream>

namespace {

class StreamFormatReset : public testing::EmptyTestEventListener
{
public:
    StreamFormatReset() : m_out(nullptr), m_err(nullptr)
    {
        m_out.copyfmt(std::cout);
        m_err.copyfmt(std::cerr);
    }
    void OnTestStart(const testing::TestInfo&) override
    {
        std::cout.copyfmt(m_out);
        std::cerr.copyfmt(m_err);
    }

private:
    std::ios m_out;
    std::ios m_err;
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new StreamFormatReset);
    return true;
}();

} // namespace
