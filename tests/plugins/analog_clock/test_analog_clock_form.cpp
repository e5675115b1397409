// The analog clock editor's rules, through its form functions.

#include "plugins/analog_clock/analog_clock_form.h"
#include "plugins/analog_clock/analog_clock_layout.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using analog_clock::Axis;
using analog_clock::EditedText;
using analog_clock::Offset;
using clocktest::Screen;
constexpr auto area = &clocktest::areaAt<DialItemParams>;

TEST(AnalogClockForm, SizesAreCheckedThenClampedInsideTheBorder)
{
    struct Case
    {
        int border; // 0: off
        Axis axis;
        int typed;
        int stored;
    };
    const Case cases[] = {
        {3, Axis::Vertical, 0, 14},
        {3, Axis::Horizontal, 0, 22},
        {0, Axis::Vertical, 0, 8},
        {0, Axis::Horizontal, 5, 16},
        {0, Axis::Horizontal, 100, 100},
        {2, Axis::Vertical, 20, 20},
        // Past the screen: refused, the record keeps its size.
        {0, Axis::Horizontal, 129, 64},
        {0, Axis::Vertical, 33, 32},
    };
    const Screen screen(128, 32, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.border << " " << c.typed);
        DialItemParams params = area(0, 0, 64, 32);
        params.border.BorderType = c.border != 0;
        params.border.WidthMagic = c.border;
        const int shown =
            item_frame::CommitAreaSize(params.rect, analog_clock::DialBorderWidth(params), c.axis,
                                       c.typed, &screen.display, &screen.context);
        EXPECT_EQ(shown, c.stored);
        EXPECT_EQ(c.axis == Axis::Horizontal ? params.rect.AreaW : params.rect.AreaH, c.stored);
    }
}

TEST(AnalogClockForm, PositionsKeepTheAreaOnTheScreenAndItsMargin)
{
    const Screen screen(128, 32, 2);
    DialItemParams params = area(10, 2, 64, 28);
    EXPECT_TRUE(item_frame::ChangePosition(params.rect, Axis::Horizontal, 62, &screen.display,
                                           &screen.context));
    EXPECT_FALSE(item_frame::ChangePosition(params.rect, Axis::Horizontal, 63, &screen.display,
                                            &screen.context));
    EXPECT_FALSE(item_frame::ChangePosition(params.rect, Axis::Vertical, 1, &screen.display,
                                            &screen.context));
    EXPECT_EQ(params.rect.PointX, 62);
    EXPECT_EQ(params.rect.PointY, 2);
    EXPECT_FALSE(
        item_frame::ChangePosition(params.rect, Axis::Horizontal, 20, nullptr, &screen.context));
}

TEST(AnalogClockForm, TextOffsetsStopAtTheSmallestXAndOtherOffsetsNever)
{
    struct Case
    {
        Offset offset;
        int start;
        int delta;
        int kept;
    };
    const analog_clock::TextLimits limits{-5, -2};
    const Case cases[] = {
        {Offset::WeekX, -4, -1, -5}, {Offset::WeekX, -5, -1, -5},  {Offset::WeekX, -5, 1, -4},
        {Offset::DateX, -2, -1, -2}, {Offset::DateX, 0, -1, -1},   {Offset::WeekY, -50, -1, -51},
        {Offset::DateY, 0, 1, 1},    {Offset::BackX, -9, -1, -10}, {Offset::BackY, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.offset) << " " << c.start << " " << c.delta);
        DialItemParams params;
        ASSERT_TRUE(analog_clock::SetOffset(params, c.offset, c.start, {}));
        EXPECT_EQ(analog_clock::StepOffset(params, c.offset, c.delta, limits), c.kept != c.start);
        EXPECT_EQ(analog_clock::OffsetValue(params, c.offset), c.kept);
    }
    // A typed value below the limit is refused as a whole.
    DialItemParams params;
    params.nWeekPosX_Dial = 3;
    EXPECT_FALSE(analog_clock::SetOffset(params, Offset::WeekX, -6, limits));
    EXPECT_EQ(params.nWeekPosX_Dial, 3);
    EXPECT_EQ(analog_clock::TextOffsetLabel(3, -1), u"(X : 3    Y : -1)");
    EXPECT_EQ(analog_clock::BackgroundOffsetLabel(0, 7), u"   X : 0    Y : 7");
}

TEST(AnalogClockForm, TheSelectedTextChoosesTheFieldsAndBitsTheControlsEdit)
{
    DialItemParams params;
    params.WeekFontSize_Dial = 10;
    params.YearFontSize_Dial = 11;
    params.FontSize_Dial = 12;
    const struct
    {
        std::uint8_t week;
        EditedText text;
        int size;
    } cases[] = {{0, EditedText::Week, 10},
                 {1, EditedText::Date, 11},
                 {2, EditedText::Numerals, 12},
                 {9, EditedText::Week, 10}};
    for (const auto& c : cases) {
        params.Week_Dial = c.week;
        EXPECT_EQ(analog_clock::SelectedText(params), c.text);
        EXPECT_EQ(analog_clock::FieldsOf(params, c.text).fontSize, c.size);
    }
    analog_clock::FieldsOf(params, EditedText::Date).colour = 4;
    analog_clock::FieldsOf(params, EditedText::Numerals).face = QStringLiteral("LX_Font");
    EXPECT_EQ(params.YearClr_Dial, 4);
    EXPECT_EQ(params.FontType_Dial, u"LX_Font");

    EXPECT_EQ(analog_clock::WithTextBit(0, EditedText::Numerals, true), 4);
    EXPECT_EQ(analog_clock::WithTextBit(7, EditedText::Date, false), 5);
    EXPECT_TRUE(analog_clock::TextBit(2, EditedText::Date));
    EXPECT_FALSE(analog_clock::TextBit(2, EditedText::Week));
}

TEST(AnalogClockForm, TheStyleDecidesWhatTheFirstRadiusAndColourStandFor)
{
    DialItemParams params;
    params.DIALMODE_Dial = 0;
    analog_clock::SetFirstListColour(params, 3);
    EXPECT_EQ(params.HourRadiusClr_Dial, 3);
    EXPECT_EQ(params.DialClrEx_Dial, 0);
    EXPECT_EQ(QStringView(analog_clock::HourRadiusKey(0)), u"HourRadius");

    params.DIALMODE_Dial = 5;
    analog_clock::SetFirstListColour(params, 6);
    EXPECT_EQ(params.DialClrEx_Dial, 6);
    EXPECT_EQ(params.HourRadiusClr_Dial, 3);
    EXPECT_EQ(analog_clock::FirstListColour(params), 6);
    EXPECT_EQ(QStringView(analog_clock::HourRadiusKey(5)), u"Round");
    EXPECT_FALSE(analog_clock::UsesMarkDiscs(1));
    EXPECT_EQ(analog_clock::DialStyleKeys().size(), analog_clock::kDialStyleCount);
}

TEST(AnalogClockForm, ListsOfDifferencesAndDateFormats)
{
    const QList<int> hours = analog_clock::HourDifferences();
    ASSERT_EQ(hours.size(), 49);
    EXPECT_EQ(hours.front(), -24);
    EXPECT_EQ(hours.back(), 24);
    const QList<int> minutes = analog_clock::MinuteDifferences();
    ASSERT_EQ(minutes.size(), 119);
    EXPECT_EQ(minutes.front(), -59);
    EXPECT_EQ(minutes.at(59), 0);
    const QStringList formats = analog_clock::DateFormatLabels();
    ASSERT_EQ(formats.size(), 11);
    EXPECT_EQ(formats.at(5), QString::fromUtf8("YYYY年MM月DD日"));
    EXPECT_EQ(formats.at(7), u"YYYY/MM/DD(persian)");
}

// A project names the background's page file; only its name counts, inside the hypertext folder.
TEST(AnalogClockForm, ThePageFileAlwaysLiesInTheHypertextFolder)
{
    const QString folder = QStringLiteral("/home/u/.local/share/Lumexa/ProjFile/Hypertext");
    const struct
    {
        const char* stored;
        const char* name; // empty: no page
    } cases[] = {
        {"/etc/passwd", "passwd"},
        {"C:\\Users\\u\\ProjFile\\Hypertext\\clock.hf", "clock.hf"},
        {"../../.bashrc", ".bashrc"},
        {"page.hf", "page.hf"},
        {"", ""},
        {"..", ""},
        {"pages/..", ""},
        {"pages/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString path = analog_clock::PageFilePath(QString::fromUtf8(c.stored), folder);
        EXPECT_EQ(path, *c.name ? folder + u'/' + QString::fromUtf8(c.name) : QString());
    }
    EXPECT_EQ(analog_clock::PageFilePath(QStringLiteral("page.hf"), QString()), QString());

    QTemporaryDir pages;
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7, 8));
    const QString first = analog_clock::FreshPageName(pages.path(), now);
    EXPECT_EQ(first, u"Dial20260304050607008.hf");
    QFile taken(QDir(pages.path()).filePath(first));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    EXPECT_EQ(analog_clock::FreshPageName(pages.path(), now), u"Dial20260304050607008_1.hf");
}

TEST(AnalogClockForm, FramesBecomeTheBackgroundPicture)
{
    // Content x = 3 + 1 = 4: each row's first LED is bit 4, a row spans 2 bytes. Two colours.
    const ItemRect rect{3, 0, 10, 4};
    const std::uint8_t frames[] = {// frame 1: red plane (rows 0, 1), green plane (rows 0, 1)
                                   0x08, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x10,
                                   // frame 2: nothing lit
                                   0, 0, 0, 0, 0, 0, 0, 0};
    const QByteArray pixels = analog_clock::BackgroundPixels(frames, sizeof frames, 2, rect, 1, 1);
    const int stride = 24; // 8 pixels of 3 bytes
    ASSERT_EQ(pixels.size(), 2 * 2 * stride);
    auto pixel = [&](int frame, int row, int column) {
        const qsizetype at = frame * 2 * stride + row * stride + column * 3;
        return QByteArray(pixels.constData() + at, 3).toHex();
    };
    EXPECT_EQ(pixel(0, 0, 0), "00ffff"); // red and green: yellow, stored blue, green, red
    EXPECT_EQ(pixel(0, 1, 7), "00ff00");
    EXPECT_EQ(pixel(0, 0, 1), "000000");
    EXPECT_EQ(pixel(1, 0, 0), "000000");

    // Frames shorter than the content give no picture; a single-colour plane lights red.
    EXPECT_TRUE(analog_clock::BackgroundPixels(frames, 7, 1, rect, 1, 1).isEmpty());
    const QByteArray red = analog_clock::BackgroundPixels(frames, 4, 1, rect, 1, 0);
    ASSERT_EQ(red.size(), 2 * stride);
    EXPECT_EQ(QByteArray(red.constData(), 3).toHex(), "0000ff");
}

TEST(AnalogClockForm, TheBorderWordsKeepTheirMeaningAcrossBothOrders)
{
    ItemMagicBorderWidthFirst words;
    words.BorderType = 1;
    words.WidthMagic = 3;
    words.LengthMagic = 4;
    words.IndexTricolorMagic = 5;
    words.CustomerBorderDataLength = 6;
    const ItemMagicBorder border = analog_clock::MagicBorderOf(words);
    EXPECT_EQ(border.WidthMagic, 3);
    EXPECT_EQ(border.LengthMagic, 4);
    EXPECT_EQ(border.IndexTricolorMagic, 5);
    ItemMagicBorderWidthFirst back;
    analog_clock::StoreMagicBorder(border, back);
    EXPECT_EQ(back.WidthMagic, 3);
    EXPECT_EQ(back.IndexTricolorMagic, 5);
    EXPECT_EQ(back.CustomerBorderDataLength, 6);
    EXPECT_EQ(back.BorderType, 1);
}

} // namespace
