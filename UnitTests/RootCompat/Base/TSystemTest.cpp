// System information and the signal rule.
#include "TSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

// Checks the global gSystem against the running machine: a host name, processor figures that are
// either positive or refused with -1, and an IgnoreSignal call after which the SIGSEGV handler,
// read with sigaction before and after it, is still the same.
TEST(TSystemTest, HostNameAndBuildArch)
{
    ASSERT_NE(gSystem, nullptr);
    std::string host = gSystem->HostName();
    EXPECT_FALSE(host.empty());
#if defined(__x86_64__) && !defined(__clang__)
    EXPECT_STREQ(gSystem->GetBuildArch(), "linuxx8664gcc");
#endif
}

TEST(TSystemTest, SysInfoGivesCpuSpeedOrFails)
{
    SysInfo_t info;
    Int_t rc = gSystem->GetSysInfo(&info);
    if (rc == 0) {
        EXPECT_GT(info.fCpuSpeed, 0);
        EXPECT_GT(info.fCpus, 0);
    } else {
        EXPECT_EQ(rc, -1);
    }
    // A null target must come back as the same -1 as a failed query.
    EXPECT_EQ(gSystem->GetSysInfo(nullptr), -1);
}

TEST(TSystemTest, IgnoreSignalLeavesSignalHandlingAlone)
{
    struct sigaction before {}, after {};
    // With a null new action sigaction only reports the current handler, so the check itself
    // changes nothing.
    ASSERT_EQ(sigaction(SIGSEGV, nullptr, &before), 0);
    gSystem->IgnoreSignal(kSigSegmentationViolation);
    ASSERT_EQ(sigaction(SIGSEGV, nullptr, &after), 0);
    EXPECT_EQ(before.sa_handler, after.sa_handler);
    EXPECT_NE(after.sa_handler, SIG_IGN);
}
