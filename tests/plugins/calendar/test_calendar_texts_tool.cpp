// lxtool calendar-texts: the texts a calendar area's preview draws for a day, read from a saved
// project, and a reason with exit code 1 for a file, area or kind that is not there.

#include "tests/plugins/calendar/calendar_item_support.h"
#include "tests/plugins/calendar/clock_project_support.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tool writes its texts in UTF-8.
QStringList utf8Lines(const testsupport::ToolRun& run)
{
    return QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
}

void everyText(CalendarItemParams& c)
{
    c.useText = c.useStemsAndBranches = c.useLunarDate = c.useSolarTerm = c.useFestivals = 1;
    c.nLanguage = 1;
    c.text = u"欢迎"_s;
    const QByteArray spring =
        EncodeFestivalRecord(calendartest::festival(u"春節"_s, FestivalDayType::Lunar, 1, 1));
    std::copy(spring.cbegin(), spring.cend(), c.holidays[0].bytes);
    c.holidayCount = 1;
}

class CalendarTextsTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Program 1: a text area, then the calendar.
        std::vector<clockproject::AreaPlan> plans(2);
        plans[0] = {kSingleLineTextArea, 0, 0, 40, 20};
        plans[1] = {kCalendarArea, 50, 0, 120, 60, {}, {}, everyText};
        ASSERT_TRUE(clockproject::saveProject(project, plans).saved);
    }

    testsupport::ToolRun texts(const QStringList& more)
    {
        return testsupport::runLxtool(QStringList{u"calendar-texts"_s} + more);
    }

    QTemporaryDir folder;
    const QString project = folder.filePath(u"calendar.lx3"_s);
};

TEST_F(CalendarTextsTool, PrintsTheShownTextsOfTheDayInLayoutOrder)
{
    const testsupport::ToolRun run = texts({project, u"--program"_s, u"1"_s, u"--area"_s, u"2"_s,
                                            u"--now"_s, u"2026-02-17T23:59:59"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(utf8Lines(run), (QStringList{u"fixed 欢迎"_s, u"year 丙午馬年"_s, u"lunar 正月初一"_s,
                                           u"term 距雨水1天"_s, u"festival 今日春節"_s}));

    const testsupport::ToolRun later = texts({project, u"--program"_s, u"1"_s, u"--area"_s, u"2"_s,
                                              u"--now"_s, u"2051-01-01T00:00:00"_s});
    ASSERT_EQ(later.exitCode, 0) << later.err.toStdString();
    EXPECT_EQ(utf8Lines(later), QStringList{u"fixed 欢迎"_s});
}

TEST_F(CalendarTextsTool, AMissingFileAreaOrKindIsAReason)
{
    struct Case
    {
        const char* what;
        QStringList arguments;
    };
    const Case cases[] = {
        {"no file", {folder.filePath(u"none.lx3"_s), u"--program"_s, u"1"_s, u"--area"_s, u"2"_s}},
        {"no program", {project, u"--program"_s, u"2"_s, u"--area"_s, u"1"_s}},
        {"no area", {project, u"--program"_s, u"1"_s, u"--area"_s, u"3"_s}},
        {"a text area", {project, u"--program"_s, u"1"_s, u"--area"_s, u"1"_s}},
    };
    for (const Case& c : cases) {
        const testsupport::ToolRun run = texts(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
        EXPECT_FALSE(run.err.isEmpty()) << c.what;
    }
    const testsupport::ToolRun badDay = texts({project, u"--program"_s, u"1"_s, u"--area"_s, u"2"_s,
                                               u"--now"_s, u"2026-02-30T00:00:00"_s});
    EXPECT_EQ(badDay.exitCode, 2);
}

} // namespace
