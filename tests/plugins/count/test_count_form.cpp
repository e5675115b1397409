// The count editor's rules, through its form functions.

#include "platform/local_time.h"
#include "plugin-api/language_texts.h"
#include "plugins/count/count_form.h"
#include "plugins/count/count_parts.h"
#include "plugins/count/count_render.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"

#include <gtest/gtest.h>

namespace {

using clocktest::Screen;
using count::Axis;
using count::Position;
constexpr auto area = &clocktest::areaAt<TimingItemParams>;

// A language file's entries, as the program's table holds them.
class TableTexts : public LanguageTexts
{
public:
    explicit TableTexts(QList<LanguageTextEntry> entries) { m_entries = std::move(entries); }
};

TEST(CountForm, SizesAreCheckedThenClampedInsideTheBorder)
{
    struct Case
    {
        int screenWidth;
        int screenHeight;
        int border; // 0: off
        Axis axis;
        int typed;
        int stored;
    };
    const Case cases[] = {
        {128, 32, 3, Axis::Horizontal, 0, 22},
        {128, 32, 3, Axis::Vertical, 1, 14},
        {128, 32, 0, Axis::Horizontal, 5, 16},
        {128, 32, 0, Axis::Vertical, 0, 8},
        {128, 32, 2, Axis::Vertical, 20, 20},
        // A portrait screen takes a tall area as it is.
        {32, 128, 0, Axis::Vertical, 100, 100},
        // Past the screen: refused, the record keeps its size.
        {128, 32, 0, Axis::Horizontal, 129, 32},
        {128, 32, 0, Axis::Vertical, 33, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight << " border "
                                        << c.border << " typed " << c.typed);
        const Screen screen(c.screenWidth, c.screenHeight, 0);
        TimingItemParams params = area(0, 0, 32, 16);
        params.border.BorderType = c.border != 0;
        params.border.WidthMagic = c.border;
        EXPECT_EQ(item_frame::CommitAreaSize(params.rect, count::CountBorderWidth(params), c.axis,
                                             c.typed, &screen.display, &screen.context),
                  c.stored);
        EXPECT_EQ(c.axis == Axis::Horizontal ? params.rect.AreaW : params.rect.AreaH, c.stored);
    }
}

TEST(CountForm, TheAreaKeepsTheScreensMargin)
{
    const Screen screen(64, 32, 2);
    TimingItemParams params = area(2, 2, 32, 16);
    EXPECT_FALSE(item_frame::ChangePosition(params.rect, Axis::Horizontal, 1, &screen.display,
                                            &screen.context));
    EXPECT_EQ(params.rect.PointX, 2);
    EXPECT_EQ(item_frame::CommitAreaSize(params.rect, count::CountBorderWidth(params),
                                         Axis::Horizontal, 62, &screen.display, &screen.context),
              32);
    EXPECT_EQ(item_frame::CommitAreaSize(params.rect, count::CountBorderWidth(params),
                                         Axis::Horizontal, 60, &screen.display, &screen.context),
              60);
    EXPECT_TRUE(item_frame::ChangePosition(params.rect, Axis::Vertical, 14, &screen.display,
                                           &screen.context));
    EXPECT_FALSE(item_frame::ChangePosition(params.rect, Axis::Vertical, 15, &screen.display,
                                            &screen.context));
    EXPECT_EQ(params.rect.PointY, 14);
    // Nothing to check against: nothing is taken.
    EXPECT_FALSE(
        item_frame::ChangePosition(params.rect, Axis::Vertical, 3, nullptr, &screen.context));
    EXPECT_EQ(params.rect.PointY, 14);
}

TEST(CountForm, UnitChecksKeepOnlyTheFourUnitBits)
{
    struct Case
    {
        std::uint8_t flags;
        int unit;
        bool on;
        std::uint8_t kept;
    };
    const Case cases[] = {
        {8, count::kShowMinutes, true, 10},  {15, count::kShowDays, false, 7},
        {10, count::kShowMinutes, true, 10}, {0, count::kShowSeconds, false, 0},
        {0xF8, count::kShowHours, true, 12}, {0xFF, count::kShowSeconds, false, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.flags) << " " << c.unit << " " << c.on);
        EXPECT_EQ(count::WithUnit(c.flags, c.unit, c.on), c.kept);
    }
}

TEST(CountForm, LanguageListEndsWithDigitsOnlyAndTheColon)
{
    const LanguageTexts none;
    const QList<count::UnitLanguageEntry> list = count::UnitLanguageList(none);
    QList<int> values;
    for (const auto& entry : list)
        values << entry.value;
    EXPECT_EQ(values, (QList<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3, 13}));
    EXPECT_EQ(list.at(0).caption, u"简体中文");
    EXPECT_EQ(list.at(9).caption, u"tiếng Việt");
    // A language file without the entry names it "Digit Only"; one with it, in its own words.
    EXPECT_EQ(list.at(12).caption, u"Digit Only");
    EXPECT_EQ(list.at(13).caption, u":");
    const TableTexts chinese({{QStringLiteral("DigitOnly"), {}, QStringLiteral("仅数字")}});
    EXPECT_EQ(count::UnitLanguageList(chinese).at(12).caption, u"仅数字");

    // The stored value picks its entry; a value no entry has selects none.
    for (const auto& [stored, index] : {std::pair{0, 0}, std::pair{4, 3}, std::pair{3, 12},
                                        std::pair{13, 13}, std::pair{14, -1}, std::pair{255, -1}}) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(count::UnitLanguageIndex(list, stored), index);
    }
}

TEST(CountForm, TheFaceIsFoundByTheStartOfItsNameInAnyCase)
{
    const QStringList faces = {QStringLiteral("LX_Font"), QStringLiteral("LX_Ledmosaic"),
                               QStringLiteral("Noto Sans Mono")};
    TimingItemParams params;
    params.strFont_timing = QStringLiteral("lx_LED");
    EXPECT_EQ(count::SelectItemFace(faces, params), 1);
    EXPECT_EQ(params.strFont_timing, u"lx_LED");
    params.strFont_timing = QStringLiteral("noto");
    EXPECT_EQ(count::SelectItemFace(faces, params), 2);
    // A face this machine lacks shows as the program's LED face it is drawn in.
    params.strFont_timing = QStringLiteral("宋体");
    EXPECT_EQ(count::SelectItemFace(faces, params), 0);
    EXPECT_EQ(count::SelectItemFace({}, params), -1);
}

TEST(CountForm, OnlyTargetsAControllerCanCountAreTaken)
{
    TimingItemParams params;
    ASSERT_TRUE(count::ChangeTarget(params, QDate(2030, 6, 15), QTime(8, 30, 5)));
    EXPECT_EQ(params.nYear, 2030);
    EXPECT_EQ(params.nMonth, 6);
    EXPECT_EQ(params.nDay, 15);
    EXPECT_EQ(params.nHour, 8);
    EXPECT_EQ(params.nMin, 30);
    EXPECT_EQ(params.nSec, 5);
    EXPECT_EQ(params.Taraget_timing, *LocalSeconds(2030, 6, 15, 8, 30, 5));
    EXPECT_EQ(count::CountTargetSeconds(params), params.Taraget_timing);

    // A picker without a valid value, or a date outside the controller's span, leaves the
    // target whole: the count needs a date and time it can convert.
    const TimingItemParams before = params;
    const std::pair<QDate, QTime> refused[] = {
        {QDate(), QTime(1, 0)},
        {QDate(2030, 1, 1), QTime()},
        {QDate(1969, 12, 31), QTime(23, 59, 59)},
        {QDate(2106, 1, 1), QTime(0, 0)},
    };
    for (const auto& [date, time] : refused) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        EXPECT_FALSE(count::ChangeTarget(params, date, time));
        EXPECT_EQ(params.nYear, before.nYear);
        EXPECT_EQ(params.nHour, before.nHour);
        EXPECT_EQ(params.Taraget_timing, before.Taraget_timing);
    }
    EXPECT_TRUE(count::ChangeTarget(params, kLastControllerDate, QTime(23, 59, 59)));
    EXPECT_TRUE(count::ChangeTarget(params, kFirstControllerDate, QTime(0, 0)));
}

TEST(CountForm, PickersShowADamagedTargetInsideTheControllersSpan)
{
    struct Case
    {
        int year, month, day, hour, minute, second;
        QDate date;
        QTime time;
    };
    const Case cases[] = {
        {2024, 2, 29, 23, 59, 59, QDate(2024, 2, 29), QTime(23, 59, 59)},
        // What a picker without a valid value once left in a file.
        {0, 0, 0, -1, -1, -1, kFirstControllerDate, QTime(0, 0)},
        {1950, 5, 1, 24, 0, 0, kFirstControllerDate, QTime(0, 0)},
        {2200, 1, 1, 12, 60, 0, kLastControllerDate, QTime(0, 0)},
        {2023, 2, 30, 1, 2, 3, kFirstControllerDate, QTime(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        TimingItemParams params;
        params.nYear = c.year;
        params.nMonth = c.month;
        params.nDay = c.day;
        params.nHour = c.hour;
        params.nMin = c.minute;
        params.nSec = c.second;
        EXPECT_EQ(count::ShownTargetDate(params), c.date);
        EXPECT_EQ(count::ShownTargetTime(params), c.time);
    }
}

TEST(CountForm, PositionsAreKeptAsSixteenBits)
{
    TimingItemParams params;
    EXPECT_EQ(count::LowestPosition(Position::CountX), 0);
    for (Position position : {Position::CountY, Position::BackX, Position::BackY})
        EXPECT_LT(count::LowestPosition(position), 0);

    // The count's y stepped below 0 is kept as the 16-bit pattern of -1.
    count::SetPosition(params, Position::CountY, -1);
    EXPECT_EQ(params.FontY_timing, 65535);
    count::SetPosition(params, Position::CountX, 7);
    count::SetPosition(params, Position::BackX, 300);
    count::SetPosition(params, Position::BackY, count::kHighestPosition);
    EXPECT_EQ(params.FontX_timing, 7);
    EXPECT_EQ(params.BackX_timing, 300);
    EXPECT_EQ(params.BackY_timing, 65535);
    EXPECT_EQ(count::PositionValue(params, Position::CountY), 65535);
    EXPECT_EQ(count::PositionValue(params, Position::BackX), 300);
}

} // namespace
