// The core never leaves GSL's aborting error handler in place: a GSL error is written on
// standard error and the program goes on.
#include <gsl/gsl_errno.h>

#include <gtest/gtest.h>

#include <string>

TEST(CoreGSLErrorHandler, IsInstalledOnLoadingAndDoesNotAbort)
{
    gsl_error_handler_t* installed = gsl_set_error_handler(nullptr);
    gsl_set_error_handler(installed);
    ASSERT_NE(installed, nullptr) << "GSL's default handler (which aborts) is in place";
    testing::internal::CaptureStderr();
    gsl_error("matrix is singular", "linalg.c", 42, GSL_EDOM);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "KorvaneCore -> GSL error 1 in linalg.c at line 42: matrix is singular\n");
}
