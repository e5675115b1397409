// The calendar item seen from outside: lxtool's calendar-texts and festival-edit and the
// calendar's send data in `lxtool image`, on projects made with the project model and festival
// lists written here, against a reference worked out from the controller's rules
// (calendar_reference_support.h).

#include "tests/plugins/calendar/calendar_reference_support.h"
#include "tests/plugins/calendar/clock_project_support.h"
#include "tests/support/test_support.h"

#include "calendar/festival.h"
#include "model/settings/language_table.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using calendarref::Festival;
using clockproject::AreaPlan;
using testsupport::runLxtool;
using testsupport::ToolRun;

void setFestivals(CalendarItemParams& c, const std::vector<Festival>& festivals)
{
    for (std::size_t i = 0; i < festivals.size(); ++i)
        c.holidays[i] = calendarref::holidayOf(festivals[i]);
    c.holidayCount = int(festivals.size());
}

Festival builtIn(int number)
{
    return calendarref::builtInFestivals()[std::size_t(number - 1)];
}

AreaPlan calendarPlan(int x, int y, int width, int height,
                      std::function<void(CalendarItemParams&)> set)
{
    AreaPlan plan{kCalendarArea, x, y, width, height};
    plan.setCalendar = std::move(set);
    return plan;
}

// Four calendars: every text with the simplified glyphs and a festival list of lunar, Gregorian
// and own festivals; the traditional glyphs; a switched-on fixed text that is empty, in an
// underlined font inside a border; festivals alone, two of them on one date, with colours that
// trade places when blue and green are swapped, one with no name, beside a fixed text that is
// switched off. Then a digital clock.
std::vector<AreaPlan> calendarPlans()
{
    return {
        calendarPlan(0, 0, 128, 16,
                     [](CalendarItemParams& c) {
                         c.useText = 1;
                         c.text = u"欢迎光临"_s;
                         c.useStemsAndBranches = 1;
                         c.useLunarDate = 1;
                         c.useSolarTerm = 1;
                         c.useFestivals = 1;
                         c.nTextColor = 1;
                         c.nStemsAndBranchesColor = 2;
                         c.nLunarDateColor = 3;
                         c.nSolarTermColor = 4;
                         setFestivals(
                             c,
                             {builtIn(1), builtIn(8), builtIn(5), {21, 1, u"店庆"_s, 1, 6, 18, 6}});
                     }),
        calendarPlan(128, 0, 128, 32,
                     [](CalendarItemParams& c) {
                         c.nLanguage = 1;
                         c.nShowType = 1;
                         c.useStemsAndBranches = 1;
                         c.useLunarDate = 1;
                         c.useSolarTerm = 1;
                         c.useFestivals = 1;
                         c.nFontSize = 13;
                         c.bBold = 1;
                         setFestivals(c, {builtIn(7), builtIn(20), builtIn(2)});
                     }),
        calendarPlan(0, 16, 64, 24,
                     [](CalendarItemParams& c) {
                         c.border.BorderType = 1;
                         c.border.WidthMagic = 2;
                         c.useText = 1;
                         c.useStemsAndBranches = 1;
                         c.useLunarDate = 0;
                         c.bUnderline = 1;
                         c.nStemsAndBranchesColor = 7;
                         c.nFontSize = 9;
                         // Sent in full, though not shown.
                         setFestivals(c, {builtIn(3)});
                     }),
        calendarPlan(64, 40, 96, 16,
                     [](CalendarItemParams& c) {
                         c.useLunarDate = 0;
                         c.useFestivals = 1;
                         // A fixed text that is not shown is sent all the same.
                         c.text = u"备注"_s;
                         c.nTextColor = 5;
                         setFestivals(c, {{21, 1, u"周年"_s, 1, 10, 1, 1},
                                          builtIn(18),
                                          {22, 1, QString(), 0, 3, 3, 3},
                                          {23, 1, u"会员日"_s, 1, 12, 31, 9}});
                     }),
        {kDigitalClockArea, 192, 40, 60, 20, {}, {}, {}},
    };
}

constexpr int kCalendarAreas = 4;

QStringList areaOptions(int area)
{
    return {u"--program"_s, u"1"_s, u"--area"_s, QString::number(area)};
}

class CalendarOutside : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = folder.filePath(u"calendars.lx3"_s);
        saved = clockproject::saveProject(project, calendarPlans());
        ASSERT_TRUE(saved.saved);
        ASSERT_EQ(saved.areas.size(), std::size_t(kCalendarAreas + 1));
    }

    ToolRun calendarTexts(int area, const QString& now, const QString& file = {}) const
    {
        return runLxtool(QStringList{u"calendar-texts"_s, file.isEmpty() ? project : file} +
                         areaOptions(area) + QStringList{u"--now"_s, now});
    }

    QTemporaryDir folder;
    QString project;
    clockproject::SavedProject saved;
};

QString dayText(const CalendarDate& d)
{
    return u"%1-%2-%3"_s.arg(d.year, 4, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'));
}

// Days checked by hand for the first calendar (the reference must agree).
struct DayCase
{
    CalendarDate day;
    const char* lines;
};
const DayCase kFirstCalendarDays[] = {
    {{2026, 2, 17},
     "fixed 欢迎光临\nyear 丙午马年\nlunar 正月初一\nterm 距雨水1天\nfestival 今日春节"},
    // After the start of spring, before the lunar new year: the old stem and branch, the new
    // animal.
    {{2026, 2, 10},
     "fixed 欢迎光临\nyear 乙巳马年\nlunar 腊月廿三\nterm 距雨水8天\nfestival 距春节7天"},
    {{2026, 4, 28},
     "fixed 欢迎光临\nyear 丙午马年\nlunar 三月十二\nterm 距立夏7天\nfestival 距店庆51天"},
    // The first day of the leap second month.
    {{2023, 3, 22},
     "fixed 欢迎光临\nyear 癸卯兔年\nlunar 闰二月初一\nterm 距清明14天\nfestival 距店庆88天"},
    {{2001, 1, 1},
     "fixed 欢迎光临\nyear 庚辰龙年\nlunar 腊月初七\nterm 距小寒4天\nfestival 今日元旦"},
    // Outside the lunar tables only the fixed text and the solar term remain.
    {{2000, 6, 1}, "fixed 欢迎光临\nterm 距芒种4天"},
};

TEST_F(CalendarOutside, TheReferenceAgreesWithDaysCheckedByHand)
{
    for (const DayCase& c : kFirstCalendarDays) {
        const clockproject::SavedArea& area = saved.areas.front();
        const QStringList lines =
            calendarref::calendarTextLines(area.calendar, area.holidays, c.day);
        EXPECT_EQ(lines.join(u'\n').toStdString(), c.lines) << dayText(c.day).toStdString();
    }
}

// One test per calendar: each runs lxtool once a day, and apart they finish well within a
// test's time on a loaded machine.
class CalendarOutsideCalendar : public CalendarOutside, public ::testing::WithParamInterface<int>
{
};

TEST_P(CalendarOutsideCalendar, TextsFollowTheCalendarRules)
{
    const CalendarDate days[] = {
        {2026, 2, 17}, {2026, 2, 10},  {2026, 4, 28},  {2023, 3, 22}, {2001, 1, 1},
        {2000, 6, 1},  {2026, 3, 3},   {2026, 4, 19},  {2026, 9, 30}, {2026, 10, 1},
        {2024, 2, 29}, {2033, 12, 22}, {2050, 12, 31}, {2051, 1, 1},
    };
    testsupport::ScopedTimeZone utc("UTC");
    const int area = GetParam();
    const clockproject::SavedArea& calendar = saved.areas[std::size_t(area - 1)];
    for (const CalendarDate& day : days) {
        const std::string what =
            "area " + std::to_string(area) + " on " + dayText(day).toStdString();
        const ToolRun run = calendarTexts(area, dayText(day) + u"T08:30:00"_s);
        ASSERT_EQ(run.exitCode, 0) << what << ": " << run.err.toStdString();
        const QStringList expected =
            calendarref::calendarTextLines(calendar.calendar, calendar.holidays, day);
        EXPECT_EQ(QString::fromUtf8(run.out).trimmed().toStdString(),
                  expected.join(u'\n').toStdString())
            << what;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCalendar, CalendarOutsideCalendar,
                         ::testing::Range(1, kCalendarAreas + 1));

// The traditional glyph set, and festivals that fall on one day: the first in the list is shown.
TEST_F(CalendarOutside, TraditionalGlyphsAndTheFirstOfTwoFestivalsOnOneDay)
{
    struct Case
    {
        int area;
        const char* day;
        const char* lines;
    };
    const Case cases[] = {
        {2, "2026-02-17", "year 丙午馬年\nlunar 正月初一\nterm 距雨水1天\nfestival 距元宵节14天"},
        {2, "2023-03-22",
         "year 癸卯兔年\nlunar 閏二月初一\nterm 距清明14天\nfestival 距圣诞节278天"},
        {3, "2026-02-17", "year 丙午马年"},
        {4, "2026-09-30", "festival 距周年1天"},
        {4, "2026-10-01", "festival 今日周年"},
    };
    for (const Case& c : cases) {
        const std::string what = "area " + std::to_string(c.area) + " on " + c.day;
        const ToolRun run = calendarTexts(c.area, QLatin1String(c.day) + u"T23:59:59"_s);
        ASSERT_EQ(run.exitCode, 0) << what << ": " << run.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.out).trimmed().toStdString(), c.lines) << what;
    }
}

TEST_F(CalendarOutside, NoSuchFileAreaOrKindIsRefused)
{
    struct Case
    {
        const char* what;
        QString file;
        int area;
    };
    const Case cases[] = {{"no file", folder.filePath(u"none.lx3"_s), 1},
                          {"no area", project, 9},
                          {"a digital clock", project, kCalendarAreas + 1}};
    for (const Case& c : cases) {
        const ToolRun run = calendarTexts(c.area, u"2026-01-01T00:00:00"_s, c.file);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_FALSE(run.err.trimmed().isEmpty()) << c.what;
        EXPECT_TRUE(run.out.isEmpty()) << c.what << ": " << run.out.toStdString();
    }
}

// Every calendar's send data in the compiled image against the controller's layout.
void expectCalendarsInImage(const QString& project, const QString& folder,
                            const clockproject::SavedProject& saved, int colourType,
                            bool swapBlueGreen, const std::string& what)
{
    clockproject::expectAreasInImage(
        project, folder, saved, kCalendarArea,
        [&](const QByteArray& content, const clockproject::SavedArea& kept) {
            return calendarref::sendDataFaults(content, kept.calendar, kept.holidays, colourType,
                                               swapBlueGreen);
        },
        what);
}

TEST_F(CalendarOutside, TheCompiledImageCarriesEachCalendarsSendData)
{
    expectCalendarsInImage(project, folder.path(), saved, 2, false, "full colour");
}

// With blue and green swapped, a full-colour screen receives every colour code of the header and
// the festival table remapped; a red-green screen receives them as stored.
TEST(CalendarOutsideColours, SwappedBlueAndGreenRemapTheColoursOfFullColourScreensOnly)
{
    clockproject::forEachSwappedScreen({1, 2}, calendarPlans(),
                                       [](const QString& project, const QString& folder,
                                          const clockproject::SavedProject& saved, int colourType) {
                                           expectCalendarsInImage(
                                               project, folder, saved, colourType, true,
                                               "colour type " + std::to_string(colourType));
                                       });
}

// --- The festival list ---

class FestivalEditOutside : public ::testing::Test
{
protected:
    // Runs festival-edit on LIST.bin (written from `list` first, unless none) and compares what it
    // prints and both files with the reference.
    void expectEdit(const calendarref::FestivalEdit& edit, const QStringList& options,
                    const std::string& what)
    {
        const QString listPath = folder.filePath(u"jieriConfig.bin"_s);
        const QString itemPath = folder.filePath(u"item.bin"_s);
        QFile::remove(listPath);
        QFile::remove(itemPath);
        if (edit.list) {
            ASSERT_TRUE(testsupport::writeFile(listPath, *edit.list)) << what;
        }
        const ToolRun run = runLxtool(QStringList{u"festival-edit"_s, listPath} + options +
                                      QStringList{u"-o"_s, itemPath});
        ASSERT_EQ(run.exitCode, 0) << what << ": " << run.err.toStdString();
        const calendarref::FestivalEditResult expected = calendarref::editFestivals(edit);
        EXPECT_EQ(QString::fromUtf8(run.out).trimmed().toStdString(),
                  expected.lines.join(u'\n').toStdString())
            << what;
        expectFestivals(testsupport::readFile(listPath), expected.list, what + ", the list");
        expectFestivals(testsupport::readFile(itemPath), expected.item, what + ", the item");
    }

    static void expectFestivals(const QByteArray& got, const QByteArray& expected,
                                const std::string& what)
    {
        const auto gotFestivals = calendarref::decodeFestivals(got);
        const auto expectedFestivals = calendarref::decodeFestivals(expected);
        EXPECT_EQ(got.size(), expected.size()) << what;
        for (std::size_t i = 0; i < std::min(gotFestivals.size(), expectedFestivals.size()); ++i) {
            const Festival& g = gotFestivals[i];
            const Festival& e = expectedFestivals[i];
            EXPECT_TRUE(g == e) << what << " record " << i + 1 << ": got " << g.number << " "
                                << g.type << " " << g.name.toStdString() << " " << g.dayType << " "
                                << g.month << "/" << g.day << " colour " << g.colour
                                << ", expected " << e.number << " " << e.type << " "
                                << e.name.toStdString() << " " << e.dayType << " " << e.month << "/"
                                << e.day << " colour " << e.colour;
        }
        EXPECT_EQ(got, expected) << what << ": the bytes";
    }

    QTemporaryDir folder;
};

const QString kChinese = u"简体中文"_s;

// The texts of the festival dialog's message in `language`, from the program's language files.
void setLanguage(calendarref::FestivalEdit& edit, const QString& language)
{
    CLanguageTable table;
    table.ScanLanguageFolder(testsupport::dataFile(u"../../resources/language"_s));
    ASSERT_FALSE(table.LoadLanguage(language).isEmpty()) << language.toStdString();
    edit.festivalText = table.GetText(u"Festival");
    edit.sameDateNote = table.GetText(u"FestivalSameDateNote");
}

std::vector<Festival> builtInsPlus(const std::vector<Festival>& own)
{
    std::vector<Festival> list = calendarref::builtInFestivals();
    list.insert(list.end(), own.begin(), own.end());
    return list;
}

// Own festivals on Gregorian days no built-in festival and no other own festival uses.
std::vector<Festival> ownFestivals(int count, int firstNumber)
{
    std::vector<Festival> own;
    for (int i = 0; i < count; ++i)
        own.push_back(
            {firstNumber + i, 1, u"自定义%1"_s.arg(i + 1), 1, i % 12 + 1, 20 + i / 12, 0});
    return own;
}

TEST_F(FestivalEditOutside, TwoFestivalsOnOneDateKeepTheFirst)
{
    calendarref::FestivalEdit edit;
    edit.list = calendarref::encodeFestivals(builtInsPlus({{21, 1, u"新春"_s, 0, 1, 1, 0}}));
    edit.ticked = {1, 21, 8};
    setLanguage(edit, kChinese);
    const QStringList options = {u"--tick"_s, u"1,21,8"_s, u"--language"_s, kChinese};
    ASSERT_EQ(calendarref::editFestivals(edit).lines.join(u'\n').toStdString(),
              "节日1、节日21\n注意，以上节日日期重复，将自动选用第一个节日。\nitem 1,8\nlist 21");
    expectEdit(edit, options, "Chinese");

    setLanguage(edit, u"English"_s);
    expectEdit(edit, {u"--tick"_s, u"1,21,8"_s, u"--language"_s, u"English"_s}, "English");
}

TEST_F(FestivalEditOutside, AShortOrMissingListIsTheBuiltInList)
{
    calendarref::FestivalEdit edit;
    setLanguage(edit, kChinese);
    edit.ticked = {20};
    edit.add = 2;
    const QStringList options = {u"--add"_s,         u"2"_s, u"--tick"_s,     u"20"_s,
                                 u"--colour-type"_s, u"2"_s, u"--language"_s, kChinese};
    expectEdit(edit, options, "missing");

    std::vector<Festival> nineteen = calendarref::builtInFestivals();
    nineteen.pop_back();
    nineteen.front().name = u"旧名"_s;
    edit.list = calendarref::encodeFestivals(nineteen);
    expectEdit(edit, options, "19 records");

    // Twenty records are the list as stored, with a trailing piece of a record left out.
    std::vector<Festival> twenty = calendarref::builtInFestivals();
    twenty.front().name = u"旧名"_s;
    twenty.front().colour = 3;
    edit.list = calendarref::encodeFestivals(twenty) + QByteArray(100, '\x7f');
    expectEdit(edit, options, "20 records");
}

// The list file holds no more records than the program reads back: an edit that would pass that
// cap writes nothing.
TEST_F(FestivalEditOutside, AddingPastTheListCapWritesNothing)
{
    const QString listPath = folder.filePath(u"jieriConfig.bin"_s);
    const QString itemPath = folder.filePath(u"item.bin"_s);
    const std::vector<Festival> builtIn = calendarref::builtInFestivals();
    const QByteArray list = calendarref::encodeFestivals(builtIn);
    ASSERT_TRUE(testsupport::writeFile(listPath, list));
    const int room = kMaxFestivalFileRecords - int(builtIn.size());
    const auto addRows = [&](int count) {
        return runLxtool(
            {u"festival-edit"_s, listPath, u"--add"_s, QString::number(count), u"-o"_s, itemPath});
    };

    const ToolRun over = addRows(room + 1);
    EXPECT_NE(over.exitCode, 0);
    EXPECT_EQ(testsupport::readFile(listPath), list);
    EXPECT_FALSE(QFile::exists(itemPath));

    const ToolRun full = addRows(room);
    ASSERT_EQ(full.exitCode, 0) << full.err.toStdString();
    EXPECT_EQ(testsupport::readFile(listPath).size(),
              qsizetype(kMaxFestivalFileRecords) * kFestivalRecordSize);
}

TEST_F(FestivalEditOutside, DeletingOwnRowsRenumbersTheRest)
{
    calendarref::FestivalEdit edit;
    setLanguage(edit, kChinese);
    edit.list = calendarref::encodeFestivals(builtInsPlus(ownFestivals(4, 21)));
    edit.deleted = {21, 23, 5};
    edit.ticked = {5, 21, 22};
    const QStringList options = {u"--delete"_s, u"21,23,5"_s,    u"--tick"_s,
                                 u"5,21,22"_s,  u"--language"_s, kChinese};
    const calendarref::FestivalEditResult expected = calendarref::editFestivals(edit);
    ASSERT_EQ(expected.lines.join(u'\n').toStdString(), "item 5,21,22\nlist 22");
    ASSERT_EQ(calendarref::decodeFestivals(expected.item).back().name, u"自定义4"_s);
    expectEdit(edit, options, "delete 21 and 23");

    // Built-in rows cannot be deleted.
    edit.deleted = {1, 2, 20};
    edit.ticked = {};
    expectEdit(edit, {u"--delete"_s, u"1,2,20"_s, u"--language"_s, kChinese}, "built-in rows");
}

// More than 50 ticked: the first 50 go into the item and the user is told, also after the
// duplicate check has unticked some.
TEST_F(FestivalEditOutside, MoreThanFiftyTickedKeepTheFirstFifty)
{
    calendarref::FestivalEdit edit;
    setLanguage(edit, kChinese);
    edit.tickAll = true;
    edit.list = calendarref::encodeFestivals(builtInsPlus(ownFestivals(40, 21)));
    const QStringList options = {u"--tick"_s, u"all"_s, u"--language"_s, kChinese};
    ASSERT_TRUE(calendarref::editFestivals(edit).lines.contains(u"cut 60 50"_s));
    expectEdit(edit, options, "60 ticked");

    std::vector<Festival> own = ownFestivals(40, 21);
    own.front().dayType = 0;
    own.front().month = 1;
    own.front().day = 1;
    edit.list = calendarref::encodeFestivals(builtInsPlus(own));
    ASSERT_TRUE(calendarref::editFestivals(edit).lines.contains(u"cut 59 50"_s));
    expectEdit(edit, options, "60 ticked, one on the date of 春节");
}

// Colours are held to what the screen shows: a code beyond its colours is saved as 0.
TEST_F(FestivalEditOutside, ColoursBeyondTheScreensColoursAreSavedAsZero)
{
    std::vector<Festival> list = builtInsPlus(ownFestivals(2, 21));
    list[3].colour = 7;
    struct Case
    {
        int colourType;
        std::vector<std::pair<int, int>> colours;
        const char* option;
    };
    const Case cases[] = {{0, {{1, 1}, {22, 0}}, "1=1,22=0"},
                          {1, {{1, 2}, {2, 5}, {21, 3}}, "1=2,2=5,21=3"},
                          {2, {{1, 7}, {2, 5}, {21, 8}}, "1=7,2=5,21=8"}};
    for (const Case& c : cases) {
        calendarref::FestivalEdit edit;
        setLanguage(edit, kChinese);
        edit.list = calendarref::encodeFestivals(list);
        edit.colourType = c.colourType;
        edit.colours = c.colours;
        edit.ticked = {1, 2, 4, 21};
        expectEdit(edit,
                   {u"--tick"_s, u"1,2,4,21"_s, u"--colours"_s, QLatin1String(c.option),
                    u"--colour-type"_s, QString::number(c.colourType), u"--language"_s, kChinese},
                   "colour type " + std::to_string(c.colourType));
    }
}

} // namespace
