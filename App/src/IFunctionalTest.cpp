/*
 * Makes execute() throw by default, so a runnable test overrides it.
 */
#include "IFunctionalTest.h"

#include "Exceptions.h"

void IFunctionalTest::execute()
{
    throw Exceptions::NotImplementedException("This test can't run. Undefined execute method.");
}
