// main for tests without Qt widgets: GoogleTest in folders of the test's own.

#include "PrivateEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    const PrivateEnvironment environment;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
