// The watcher of the wall clock arms itself on this system; setting the clock needs privileges a
// test does not have, so only the arming is checked here.

#include "platform/threads/wall_clock_watcher.h"

#include <gtest/gtest.h>

TEST(WallClockWatcher, ArmsOnLinux)
{
    int calls = 0;
    WallClockWatcher watcher([&] { ++calls; });
    EXPECT_TRUE(watcher.watching());
    EXPECT_EQ(calls, 0);
}
