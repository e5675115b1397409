#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

using testsupport::runLxtool;
using testsupport::ToolRun;

TEST(LxtoolCalendar, LunarRangeOneLinePerDay)
{
    const ToolRun run = runLxtool({"lunar-range", "2023-03-21", "2023-03-22"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines(), (QStringList{"2023-03-21 2023 2 30 0 2 2 30 9 3 3 5 0 5 9,13,25,48 "
                                        "36,49,37,44 81,50,55,63",
                                        "2023-03-22 2023 3 1 1 2 2 29 9 3 3 6 14 -1 9,13,25,48 "
                                        "51,36,49,46,35 52,64,65,53"}));

    // Outside the tables the failing fields are '-'; after the last term of 2050 there is none.
    const ToolRun edges = runLxtool({"lunar-range", "2050-12-23", "2051-01-01"});
    EXPECT_EQ(edges.lines().first(),
              "2050-12-23 2050 12 10 0 11 3 30 6 6 6 - - - 6,16,28,48 54,49,46,44 -");
    EXPECT_EQ(edges.lines().last(), "2051-01-01 - - - - - - - - - - - - - - - -");
}

TEST(LxtoolCalendar, PersianRange)
{
    const ToolRun run = runLxtool({"persian-range", "2014-03-21", "2014-03-21"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines(), QStringList{"2014-03-21 1393 1 1 1393/1/1"});
    EXPECT_EQ(runLxtool({"persian-range", "2000-12-31", "2000-12-31"}).lines(),
              QStringList{"2000-12-31 1379 10 11 1379/10/11"});
}

TEST(LxtoolCalendar, FestivalRange)
{
    EXPECT_EQ(runLxtool({"festival-range", "2023-01-21", "2023-01-22"}).lines(),
              (QStringList{"2023-01-21 1 1 2023-01-22", "2023-01-22 1 0 2023-01-22"}));
    EXPECT_EQ(runLxtool({"festival-range", "2024-03-01", "2024-03-01", "1/1/0", "0/13/1"}).lines(),
              QStringList{"2024-03-01 1 1000 -"});
    // 29 February of a common year counts as 1 March.
    EXPECT_EQ(runLxtool({"festival-range", "2024-03-01", "2024-03-01", "1/2/29", "0/3/3"}).lines(),
              QStringList{"2024-03-01 2 41 2024-04-11"});
    EXPECT_EQ(runLxtool({"festival-range", "2024-04-12", "2024-04-12", "1/2/29", "0/3/3"}).lines(),
              QStringList{"2024-04-12 1 323 2025-03-01"});
    EXPECT_EQ(runLxtool({"festival-range", "2000-01-01", "2000-01-01"}).lines(),
              QStringList{"2000-01-01 - - -"});
}

TEST(LxtoolCalendar, LunarBlockAndUsageErrors)
{
    const ToolRun block = runLxtool({"lunar-block"});
    EXPECT_EQ(block.exitCode, 0);
    ASSERT_EQ(block.lines().size(), 1);
    EXPECT_EQ(block.lines().first().size(), 2 * 1488);
    EXPECT_TRUE(block.lines().first().startsWith("05c6"));

    const QStringList wrong[] = {
        {"lunar-range", "2023-03-22"},
        {"lunar-range", "2023-3-22", "2023-03-23"},
        {"lunar-range", "2023-02-30", "2023-03-01"},
        {"lunar-range", "2023-03-23", "2023-03-22"},
        {"persian-range", "1600-01-01", "2100-01-01"},
        {"festival-range", "2023-01-01", "2023-01-02", "1/2"},
        {"festival-range", "2023-01-01", "2023-01-02", "a/b/c"},
        {"lunar-block", "extra"},
    };
    for (const QStringList& arguments : wrong)
        EXPECT_EQ(runLxtool(arguments).exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_EQ(runLxtool({"persian-range", "1900-01-01", "2100-12-31"}).lines().size(), 73414);
}

} // namespace
