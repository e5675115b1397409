// The count item seen from outside: lxtool's count-texts and the count's send data in
// `lxtool image`, on projects made with the project model, against a reference worked out from the
// controller's counting rules (count_reference_support.h), in several time zones and across
// daylight-saving changes.

#include "tests/plugins/calendar/clock_project_support.h"
#include "tests/plugins/count/count_reference_support.h"
#include "tests/support/test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using clockproject::AreaPlan;
using countref::Reading;
using testsupport::runLxtool;
using testsupport::ToolRun;

void setTarget(TimingItemParams& c, const Reading& r)
{
    c.nYear = r.year;
    c.nMonth = r.month;
    c.nDay = r.day;
    c.nHour = r.hour;
    c.nMin = r.minute;
    c.nSec = r.second;
}

AreaPlan countPlan(int x, int y, int width, int height, std::function<void(TimingItemParams&)> set)
{
    AreaPlan plan{kCountArea, x, y, width, height};
    plan.setCount = std::move(set);
    return plan;
}

// A count with the red and green background text, in the second program.
AreaPlan withText(AreaPlan plan)
{
    plan.fixedText = clockproject::redAndGreenText();
    plan.program = 1;
    return plan;
}

// Seven counts between them showing every unit choice, both carries, every mode, unit words of
// several languages (digits only, ":" with its empty seconds word, none above 13), colours that
// trade places when blue and green are swapped, a border and a target no calendar holds; then a
// digital clock, an area of another kind. A second program holds two counts with a background
// text: one of minutes and seconds with carry whose item (left edge 15, 36 dots wide) spans the
// screen's bytes 1 to 6, and one of 4 rows inside its border, too low for background planes.
std::vector<AreaPlan> countPlans()
{
    return {
        countPlan(0, 0, 64, 16,
                  [](TimingItemParams& c) {
                      c.Show_Mode_Tinming = 15;
                      c.Cumulative_timing = 1;
                      c.TimingMode_timing = 0;
                      c.Language_Tinming = 0;
                      c.FontSize_timing = 9;
                      c.FontClr_timing = 1;
                      c.UnitClr_timing = 2;
                      c.FontX_timing = 2;
                      c.FontY_timing = 1;
                      setTarget(c, {2026, 6, 1, 12, 0, 0});
                  }),
        countPlan(64, 0, 64, 16,
                  [](TimingItemParams& c) {
                      c.Show_Mode_Tinming = 3;
                      c.Cumulative_timing = 0;
                      c.Language_Tinming = 2;
                      c.FontSize_timing = 13;
                      c.FontClr_timing = 3;
                      c.UnitClr_timing = 4;
                      c.strFont_timing = u"LX_Font"_s;
                      c.FontX_timing = 300;
                      setTarget(c, {2026, 3, 29, 12, 0, 0});
                  }),
        countPlan(128, 0, 64, 16,
                  [](TimingItemParams& c) {
                      c.Show_Mode_Tinming = 1;
                      c.Cumulative_timing = 1;
                      c.TimingMode_timing = 1;
                      c.Language_Tinming = 3;
                      c.FontClr_timing = 9;
                      c.UnitClr_timing = 7;
                      setTarget(c, {2026, 1, 1, 0, 0, 0});
                  }),
        countPlan(192, 0, 64, 20,
                  [](TimingItemParams& c) {
                      c.border.BorderType = 1;
                      c.border.WidthMagic = 2;
                      c.Show_Mode_Tinming = 8;
                      c.Cumulative_timing = 1;
                      c.Language_Tinming = 13;
                      c.FontY_timing = 65535;
                      setTarget(c, {2026, 7, 4, 0, 0, 0});
                  }),
        countPlan(0, 24, 64, 16,
                  [](TimingItemParams& c) {
                      c.Show_Mode_Tinming = 5;
                      c.Cumulative_timing = 1;
                      c.TimingMode_timing = 1;
                      c.Language_Tinming = 11;
                      c.FontClr_timing = 5;
                      c.UnitClr_timing = 6;
                      setTarget(c, {2025, 12, 31, 23, 0, 0});
                  }),
        countPlan(64, 24, 64, 16,
                  [](TimingItemParams& c) {
                      c.Show_Mode_Tinming = 15;
                      c.Cumulative_timing = 0;
                      c.TimingMode_timing = 2;
                      c.Language_Tinming = 14;
                      setTarget(c, {2026, 5, 1, 0, 0, 0});
                  }),
        countPlan(128, 24, 64, 16,
                  [](TimingItemParams& c) {
                      c.Show_Mode_Tinming = 15;
                      c.Language_Tinming = 1;
                      // A damaged file: no month 13, no hour 24.
                      setTarget(c, {2026, 13, 1, 24, 0, 0});
                  }),
        {kDigitalClockArea, 192, 32, 60, 20, {}, {}, {}},
        withText(countPlan(13, 40, 40, 20,
                           [](TimingItemParams& c) {
                               c.border.BorderType = 1;
                               c.border.WidthMagic = 2;
                               c.Show_Mode_Tinming = 3;
                               c.Cumulative_timing = 1;
                               setTarget(c, {2026, 8, 1, 0, 0, 0});
                           })),
        withText(countPlan(100, 40, 32, 8,
                           [](TimingItemParams& c) {
                               c.border.BorderType = 1;
                               c.border.WidthMagic = 2;
                               setTarget(c, {2026, 8, 1, 0, 0, 0});
                           })),
    };
}

constexpr int kCountAreas = 7;

QStringList areaOptions(int area, int program = 1)
{
    return {u"--program"_s, QString::number(program), u"--area"_s, QString::number(area)};
}

void expectSameLines(const QStringList& got, const QStringList& expected, const std::string& what)
{
    EXPECT_EQ(got.join(u'\n').toStdString(), expected.join(u'\n').toStdString()) << what;
}

class CountOutside : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = folder.filePath(u"counts.lx3"_s);
        saved = clockproject::saveProject(project, countPlans());
        ASSERT_TRUE(saved.saved);
        ASSERT_EQ(saved.areas.size(), std::size_t(kCountAreas + 3));
    }

    // Area `area` of program `program`, both from 1.
    const TimingItemParams& count(int area, int program = 1) const
    {
        int number = 0;
        for (const clockproject::SavedArea& kept : saved.areas) {
            if (kept.program == program - 1 && ++number == area)
                return kept.count;
        }
        ADD_FAILURE() << "no area " << area << " in program " << program;
        return saved.areas.front().count;
    }

    ToolRun countTexts(int area, const QString& now, const QString& file = {},
                       int program = 1) const
    {
        return runLxtool(QStringList{u"count-texts"_s, file.isEmpty() ? project : file} +
                         areaOptions(area, program) + QStringList{u"--now"_s, now});
    }

    QTemporaryDir folder;
    QString project;
    clockproject::SavedProject saved;
};

// The count texts checked by hand (the reference must agree), and the seconds from the C
// library's conversion in the same zone.
struct TextsCase
{
    const char* zone;
    int area;
    Reading now;
    const char* texts;
    int program = 1;
};
const TextsCase kTextsCases[] = {
    {"UTC", 1, {2026, 5, 31, 9, 58, 57}, "1 2 01 03"},
    // At and after the target the count is over, whatever units are shown.
    {"UTC", 1, {2026, 6, 1, 12, 0, 0}, "0 0 00 00"},
    {"UTC", 1, {2027, 1, 1, 0, 0, 0}, "0 0 00 00"},
    // Summer time begins on 8 March in New York: the days are an hour short.
    {"America/New_York", 1, {2026, 3, 7, 12, 0, 0}, "85 23 00 00"},
    // Only minutes and seconds, carry off: 1 day 2 hours 3 minutes 4 seconds to go.
    {"UTC", 2, {2026, 3, 28, 9, 56, 56}, "- - 03 04"},
    // The same with carry: the minutes take the days and hours.
    {"UTC", 1, {2026, 7, 30, 21, 56, 56}, "- - 1563 04", 2},
    // Summer time begins on 29 March in Berlin: 23 hours 1 minute 30 seconds to go.
    {"Europe/Berlin", 2, {2026, 3, 28, 11, 58, 30}, "- - 01 30"},
    // Counting up with only seconds: the zero count before the target, then every second.
    {"UTC", 3, {2025, 12, 31, 23, 59, 59}, "0 0 00 00"},
    {"UTC", 3, {2026, 1, 1, 0, 0, 1}, "- - - 01"},
    {"UTC", 3, {2026, 1, 2, 0, 0, 0}, "- - - 86400"},
    {"Asia/Kolkata", 3, {2026, 1, 1, 0, 1, 40}, "- - - 100"},
    // A reading in the hour summer time skips lands after it (03:30 CEST); one in the hour that
    // comes twice when it ends is taken as the C library takes it, in standard time.
    {"Europe/Berlin", 3, {2026, 3, 29, 2, 30, 0}, "- - - 7525800"},
    {"Europe/Berlin", 3, {2026, 10, 25, 2, 30, 0}, "- - - 25669800"},
    // Only days, 49 hours to go.
    {"UTC", 4, {2026, 7, 1, 23, 0, 0}, "2 - - -"},
    {"Asia/Kolkata", 4, {2026, 7, 1, 23, 0, 0}, "2 - - -"},
    // Hours and seconds with carry: the seconds take the rest of the hour.
    {"UTC", 5, {2026, 1, 1, 1, 59, 59}, "- 2 - 3599"},
    {"America/New_York", 5, {2026, 1, 1, 0, 30, 0}, "- 1 - 1800"},
    // A mode that is neither down nor up, and a target no calendar holds, count as over.
    {"UTC", 6, {2026, 4, 1, 0, 0, 0}, "0 0 00 00"},
    {"UTC", 7, {2026, 4, 1, 0, 0, 0}, "0 0 00 00"},
};

TEST_F(CountOutside, CountTextsFollowTheCountingRules)
{
    for (const TextsCase& c : kTextsCases) {
        ASSERT_TRUE(QFileInfo::exists(u"/usr/share/zoneinfo/"_s + QLatin1String(c.zone)))
            << c.zone << ": no zone data (Debian package tzdata)";
        testsupport::ScopedTimeZone zone(c.zone);
        const std::string what = std::string(c.zone) + " program " + std::to_string(c.program) +
                                 " area " + std::to_string(c.area) + " at " +
                                 countref::isoText(c.now).toStdString();
        const QStringList expected = countref::countTextsLines(count(c.area, c.program), c.now);
        ASSERT_EQ(expected.first().toStdString(), c.texts) << what << ": the reference";
        const ToolRun run = countTexts(c.area, countref::isoText(c.now), {}, c.program);
        ASSERT_EQ(run.exitCode, 0) << what << ": " << run.err.toStdString();
        expectSameLines(run.lines(), expected, what);
    }
}

// A clock before 1900 counts from time 0, so a count-down has its whole target to go.
TEST_F(CountOutside, AClockBefore1900CountsFromTimeZero)
{
    testsupport::ScopedTimeZone utc("UTC");
    const Reading now{1899, 12, 31, 23, 59, 59};
    const ToolRun run = countTexts(1, countref::isoText(now));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    expectSameLines(run.lines(), countref::countTextsLines(count(1), now), "before 1900");
}

TEST_F(CountOutside, NoSuchFileAreaOrKindIsRefused)
{
    struct Case
    {
        const char* what;
        QString file;
        int area;
    };
    const Case cases[] = {{"no file", folder.filePath(u"none.lx3"_s), 1},
                          {"no area", project, 9},
                          {"a digital clock", project, kCountAreas + 1}};
    for (const Case& c : cases) {
        const ToolRun run = countTexts(c.area, u"2026-01-01T00:00:00"_s, c.file);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_FALSE(run.err.trimmed().isEmpty()) << c.what;
        EXPECT_TRUE(run.out.isEmpty()) << c.what << ": " << run.out.toStdString();
    }
}

// Every count's send data in the compiled image against the controller's layout.
void expectCountsInImage(const QString& project, const QString& folder,
                         const clockproject::SavedProject& saved, int colourType,
                         bool swapBlueGreen, const std::string& what)
{
    clockproject::expectAreasInImage(
        project, folder, saved, kCountArea,
        [&](const QByteArray& content, const clockproject::SavedArea& kept) {
            return countref::sendDataFaults(content, kept.count, colourType, swapBlueGreen,
                                            !kept.fixedText.isEmpty());
        },
        what);
}

// The target goes out as the wall-clock reading counted as if it were UTC: the same bytes in a
// whole-hour zone, half-hour zones east and west of UTC and zones with summer time.
TEST_F(CountOutside, TheCompiledImageCarriesEachCountInEveryZone)
{
    for (const char* zone :
         {"UTC", "Asia/Kolkata", "America/St_Johns", "America/New_York", "Europe/Berlin"}) {
        testsupport::ScopedTimeZone scoped(zone);
        expectCountsInImage(project, folder.path(), saved, 2, false, zone);
    }
}

// With blue and green swapped, the colour indexes trade places on every screen that is not single
// colour, two-colour screens included.
TEST(CountOutsideColours, SwappedBlueAndGreenRemapTheColoursOfEveryScreenButSingleColour)
{
    testsupport::ScopedTimeZone utc("UTC");
    clockproject::forEachSwappedScreen({0, 1, 2}, countPlans(),
                                       [](const QString& project, const QString& folder,
                                          const clockproject::SavedProject& saved, int colourType) {
                                           expectCountsInImage(
                                               project, folder, saved, colourType, true,
                                               "colour type " + std::to_string(colourType));
                                       });
}

} // namespace
