// The registered test fitbench: its body is empty, so a run only times the registry's frame
// around a test.
#ifndef TESTFITTINGBENCHMARK_H
#define TESTFITTINGBENCHMARK_H

#include "IFunctionalTest.h"

class TestFittingBenchmark : public IFunctionalTest
{
public:
    TestFittingBenchmark() {}
    virtual ~TestFittingBenchmark() {}

    //! Does nothing.
    virtual void execute() {}
};

#endif // TESTFITTINGBENCHMARK_H
