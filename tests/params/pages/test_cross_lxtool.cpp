// `lxtool cross-layout`: the cross page's layout from the command line, after an edit of one count
// or from stored pixel sizes, and its refusal of arguments it cannot take.

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::runLxtool;
using testsupport::ToolRun;

namespace {

TEST(CrossLayoutTool, PrintsTheCountsSizeAndBlocks)
{
    struct Case
    {
        const char* name;
        QStringList arguments;
        QStringList lines;
    };
    const Case cases[] = {
        {"a centre of 41 on a model 40 boards wide",
         {u"--card-type"_s, u"0"_s, u"--unit"_s, u"32x4"_s, u"--counts"_s, u"40,1,41,1,40,1"_s,
          u"--section"_s, u"3"_s},
         {u"counts 39 1 40 1 39 1"_s, u"size 1280 12"_s, u"top 16 0 1248 4"_s,
          u"centre 0 4 1280 4"_s, u"bottom 16 8 1248 4"_s}},
        {"an image background on four rows",
         {u"--card-type"_s, u"0"_s, u"--unit"_s, u"32X16"_s, u"--use-bg"_s, u"1"_s, u"--counts"_s,
          u"1,1,11,2,1,1"_s, u"--section"_s, u"3"_s},
         {u"counts 1 1 5 2 1 1"_s, u"size 160 64"_s, u"top 64 0 32 16"_s, u"centre 0 16 160 32"_s,
          u"bottom 64 48 32 16"_s}},
        {"a damaged layout loaded",
         {u"--card-type"_s, u"0"_s, u"--unit"_s, u"32x16"_s, u"--load"_s,
          u"2147483647,2147483647,2147483647,2147483647,2147483647,2147483647"_s},
         {u"counts 9 1 10 2 9 1"_s, u"size 320 64"_s, u"top 16 0 288 16"_s, u"centre 0 16 320 32"_s,
          u"bottom 16 48 288 16"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runLxtool(QStringList{u"cross-layout"_s} + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.lines(), c.lines);
    }
}

TEST(CrossLayoutTool, RefusesWhatItCannotLayOut)
{
    const QStringList refused[] = {
        {u"--card-type"_s, u"0"_s, u"--unit"_s, u"32x16"_s, u"--counts"_s, u"1,1,3"_s,
         u"--section"_s, u"3"_s},
        {u"--card-type"_s, u"0"_s, u"--unit"_s, u"32x16"_s, u"--counts"_s, u"1,1,3,1,1,1"_s},
        {u"--card-type"_s, u"0"_s, u"--unit"_s, u"0x16"_s, u"--load"_s, u"1,1,3,1,1,1"_s},
        {u"--card-type"_s, u"0"_s, u"--unit"_s, u"65536x16"_s, u"--load"_s, u"1,1,3,1,1,1"_s},
        {u"--card-type"_s, u"0"_s, u"--unit"_s, u"32x16"_s, u"--counts"_s, u"1,1,3,1,1,1"_s,
         u"--section"_s, u"7"_s},
    };
    for (const QStringList& arguments : refused) {
        const ToolRun run = runLxtool(QStringList{u"cross-layout"_s} + arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

} // namespace
