#include "Tests/Support/Main/CrashExit.h"

#include <gtest/gtest.h>

// Runs the tests that the command line selects. ctest passes a program only if it exits with 0 after GoogleTest's own
// summary, so one that ends early fails even when its exit status is lost.
int main(int iCount, char** iArguments)
{
    Vireo::Testing::EndTheProcessOnACrash();
    testing::InitGoogleTest(&iCount, iArguments);
    return RUN_ALL_TESTS();
}
