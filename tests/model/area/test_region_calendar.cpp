// The calendar areas (kind 11) and their holiday files.

#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/tree/attribute_node.h"
#include "model/tree/node_values.h"
#include "plugin-api/item/item_params_calendar.h"
#include "tests/model/area/area_keys_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using testsupport::AreaBench;
using testsupport::AreaKeys;
using testsupport::blockOf;

constexpr int kRecord = sizeof(CalendarHoliday);

CalendarItemParams& calendarOf(CRegion& area)
{
    return *static_cast<CalendarItemParams*>(area.GetParamBlock());
}

// What the calendar plug-in does when the user edits the holidays: record i filled with i + seed.
void setHolidays(CRegion& area, int count, int seed)
{
    CalendarItemParams& p = calendarOf(area);
    p.holidayCount = count;
    for (int i = 0; i < std::min(count, kCalendarHolidayCount); ++i)
        std::fill(std::begin(p.holidays[i].bytes), std::end(p.holidays[i].bytes), i + seed);
}

QByteArray holidayBytes(int count, int seed)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(QByteArray(kRecord, char(i + seed)));
    return bytes;
}

QByteArray tableOf(CRegion& area)
{
    const CalendarItemParams& p = calendarOf(area);
    return QByteArray(reinterpret_cast<const char*>(p.holidays), p.holidayCount * kRecord);
}

QString pathOf(const CRegion& area)
{
    return nodeText(*area.node(), u"Path"_s);
}

// A user data folder of the test's own, and a screen "A" with a program "P".
class CalendarArea : public testing::Test
{
protected:
    CalendarArea()
    {
        bench.screen->node()->SetAttribute(u"name"_s, u"A"_s);
        bench.program->node()->SetAttribute(u"name"_s, u"P"_s);
    }

    // A new calendar area named `name` in program P.
    CRegion& addArea(const QString& name)
    {
        CRegion& area = *bench.program->AddArea(11);
        area.node()->SetAttribute(u"name"_s, name);
        return area;
    }

    QString holidayFolder() const { return data.path() + u"/Lumexa/ProjFile/Jieri"_s; }

    void writeHolidayFile(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(holidayFolder());
        QFile file(holidayFolder() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir data;
    testsupport::ScopedEnvironment dataHome{"XDG_DATA_HOME", data.path().toLocal8Bit()};
    AreaBench bench{128, 64, 1};
};

TEST_F(CalendarArea, HolidaysGoToAFileNamedAfterScreenProgramAndArea)
{
    CRegion& area = addArea(u"Z"_s);
    setHolidays(area, 3, 1);
    area.SaveToNode();
    const QString path = holidayFolder() + u"/A_P_Z.bin"_s;
    EXPECT_EQ(pathOf(area), path);
    EXPECT_EQ(testsupport::readFile(path), holidayBytes(3, 1));
    EXPECT_EQ(QFileInfo(path).size(), 1632);

    area.LoadFromNode(*area.node(), false);
    EXPECT_EQ(calendarOf(area).holidayCount, 3);
    EXPECT_EQ(tableOf(area), holidayBytes(3, 1));

    // A renamed area writes a file of its new name; the old one stays.
    area.node()->SetAttribute(u"name"_s, u"Q"_s);
    area.SaveToNode();
    EXPECT_EQ(pathOf(area), holidayFolder() + u"/A_P_Q.bin"_s);
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(CalendarArea, DeletedHolidaysStayDeleted)
{
    CRegion& area = addArea(u"Z"_s);
    const auto wholeTable = [&] {
        return QByteArray(reinterpret_cast<const char*>(calendarOf(area).holidays),
                          kCalendarHolidayCount * kRecord);
    };
    const QByteArray empty(kCalendarHolidayCount * kRecord, '\0');
    EXPECT_EQ(wholeTable(), empty);
    setHolidays(area, 3, 1);
    area.SaveToNode();
    setHolidays(area, 0, 1);
    area.SaveToNode();
    EXPECT_EQ(pathOf(area), u"");
    area.LoadFromNode(*area.node(), false);
    EXPECT_EQ(calendarOf(area).holidayCount, 0);
    // Nothing of the records the plug-in filled is left in the table.
    EXPECT_EQ(wholeTable(), empty);
}

TEST_F(CalendarArea, TheTableTakesWholeRecordsUpToItsFifty)
{
    struct Case
    {
        const char* name;
        QByteArray file;
        int expected;
    };
    const Case cases[] = {
        {"three", holidayBytes(3, 7), 3},
        {"a record cut short", holidayBytes(3, 7).chopped(100), 2},
        {"more than fifty", holidayBytes(60, 7), 50},
        {"fifty and a part", holidayBytes(50, 7) + QByteArray(10, 'x'), 50},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        writeHolidayFile(u"stored.bin"_s, c.file);
        auto area = bench.load(11, {{u"Path"_s, holidayFolder() + u"/stored.bin"_s}});
        EXPECT_EQ(calendarOf(*area).holidayCount, c.expected) << c.name;
        EXPECT_EQ(tableOf(*area), holidayBytes(c.expected, 7)) << c.name;
    }

    // A count past the table's end, left by a plug-in, writes the table and no further.
    CRegion& area = addArea(u"Z"_s);
    setHolidays(area, 60, 1);
    area.SaveToNode();
    EXPECT_EQ(testsupport::readFile(pathOf(area)).size(), 50 * kRecord);
}

TEST_F(CalendarArea, StoredPathsAreLookedUpInTheHolidayFolder)
{
    writeHolidayFile(u"W.bin"_s, holidayBytes(2, 3));
    QTemporaryDir elsewhere;
    QFile outside(elsewhere.filePath(u"X.bin"_s));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(holidayBytes(4, 3));
    outside.close();
    const std::pair<QString, int> cases[] = {
        {u"C:\\Users\\u\\AppData\\Roaming\\ProjFile\\Jieri\\W.bin"_s, 2},
        {holidayFolder() + u"/W.bin"_s, 2},
        {elsewhere.filePath(u"X.bin"_s), 0},
        {holidayFolder() + u"/.."_s, 0},
        {u""_s, 0},
    };
    for (const auto& [stored, count] : cases) {
        auto area = bench.load(11, {{u"Path"_s, stored}});
        EXPECT_EQ(calendarOf(*area).holidayCount, count) << stored.toStdString();
    }
}

TEST_F(CalendarArea, NamesCannotLeadOutOfTheHolidayFolder)
{
    struct Case
    {
        QString screen, program, area;
        QString file;
    };
    const QString longName(100, QChar(0x8282)); // 300 bytes in UTF-8
    const Case cases[] = {
        {u"../s"_s, u"p/q"_s, u"..\\a"_s, u"__s_p_q___a.bin"_s},
        {u".."_s, u"..."_s, u"a..b"_s, u"____a_b.bin"_s},
        {u"s."_s, u"p"_s, u"a."_s, u"s__p_a_.bin"_s},
        {u"A"_s, u"P"_s, longName, u"A_P_"_s + longName.left(24) + u".bin"_s},
    };
    for (const Case& c : cases) {
        bench.screen->node()->SetAttribute(u"name"_s, c.screen);
        bench.program->node()->SetAttribute(u"name"_s, c.program);
        CRegion& area = addArea(c.area);
        setHolidays(area, 1, 1);
        area.SaveToNode();
        EXPECT_EQ(pathOf(area), holidayFolder() + u'/' + c.file) << c.file.toStdString();
        EXPECT_EQ(testsupport::readFile(pathOf(area)), holidayBytes(1, 1));
    }
}

TEST_F(CalendarArea, TwoAreasNeverShareAFile)
{
    CRegion& first = addArea(u"Z"_s);
    setHolidays(first, 2, 1);
    // A copy has the same names and, at first, the same file, which its original keeps.
    CRegion& copy = *bench.program->CopyArea(first);
    EXPECT_EQ(tableOf(copy), holidayBytes(2, 1));
    setHolidays(copy, 3, 9);
    for (int round = 0; round < 2; ++round) {
        copy.SaveToNode();
        first.SaveToNode();
        EXPECT_EQ(pathOf(first), holidayFolder() + u"/A_P_Z.bin"_s);
        EXPECT_EQ(pathOf(copy), holidayFolder() + u"/A_P_Z_2.bin"_s);
    }
    first.LoadFromNode(*first.node(), false);
    copy.LoadFromNode(*copy.node(), false);
    EXPECT_EQ(tableOf(first), holidayBytes(2, 1));
    EXPECT_EQ(tableOf(copy), holidayBytes(3, 9));

    // The name is free again once its area is gone.
    bench.program->RemoveProgramArea(0);
    CRegion& other = addArea(u"Z"_s);
    setHolidays(other, 1, 1);
    other.SaveToNode();
    EXPECT_EQ(pathOf(other), holidayFolder() + u"/A_P_Z.bin"_s);
}

TEST_F(CalendarArea, StoredValuesOutsideTheirRangesAreReplaced)
{
    struct Case
    {
        const char* name;
        AreaKeys keys;
        std::function<int(const CalendarItemParams&)> field;
        int expected;
    };
    const auto lunar = [](const CalendarItemParams& p) { return p.useLunarDate; };
    const Case cases[] = {
        {"holidays shown 5", {{u"useJieri"_s, u"5"_s}}, [](auto& p) { return p.useFestivals; }, 1},
        {"lunar date missing", {}, lunar, 0},
        {"lunar date -1", {{u"useNongli"_s, u"-1"_s}}, lunar, 1},
        {"font size 301", {{u"nFontSize"_s, u"301"_s}}, [](auto& p) { return p.nFontSize; }, 12},
        {"text colour 8", {{u"nTextColor"_s, u"8"_s}}, [](auto& p) { return p.nTextColor; }, 0},
        {"show type 101", {{u"nShowType"_s, u"101"_s}}, [](auto& p) { return p.nShowType; }, 0},
        {"language -1", {{u"nLanguage"_s, u"-1"_s}}, [](auto& p) { return p.nLanguage; }, 0},
        {"height 4097", {{u"AreaH"_s, u"4097"_s}}, [](auto& p) { return p.rect.AreaH; }, 16},
        {"read from a file", {}, [](auto& p) { return p.holdsDefaults; }, 0},
    };
    for (const Case& c : cases) {
        auto area = bench.load(11, c.keys);
        EXPECT_EQ(c.field(calendarOf(*area)), c.expected) << c.name;
    }
    const CalendarItemParams& fresh = calendarOf(addArea(u"Z"_s));
    EXPECT_EQ(fresh.useLunarDate, 1);
    EXPECT_EQ(fresh.nFontSize, 12);
    EXPECT_EQ(fresh.holdsDefaults, 1);
    EXPECT_EQ(fresh.border.SpeedMagic, 9);
    EXPECT_EQ(fresh.background.useBG, 1);
}

} // namespace
