// main for tests without Qt widgets: GoogleTest in folders of the test's own.

#include <gtest/gtest.h>

#ifndef _WIN32
#include "PrivateEnvironment.h"
#endif

int main(int argc, char *argv[])
{
#ifndef _WIN32
    const PrivateEnvironment environment;
#endif
    // The core's tests on Windows read no settings and reach no desktop or printer.
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
