// The count's send data: the header the controller reads (target as wall-clock seconds, colours
// remapped wherever its green and blue lines are exchanged, cell sizes), the background planes and
// the glyph cells at exactly the widths and height the header gives.

#include "plugins/clock_common/clock_text.h"
#include "plugins/count/count_parts.h"
#include "plugins/count/count_render.h"
#include "plugins/count/count_send.h"
#include "plugins/count/count_text.h"
#include "tests/plugins/count/count_area_support.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/support/test_support.h"

#include <QSet>

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace {

using clocktest::readBigEndian;
using counttest::BackgroundText;
using counttest::countArea;
using counttest::countScreen;
using counttest::editorLibrary;

QByteArray countSendData(const TimingItemParams& item, const RegionDisplayInfo& display)
{
    return count::BuildCountSendData(item, display, &editorLibrary());
}

int glyphBytes(int width, int height)
{
    return clock_common::roundUpTo8(width) / 8 * height;
}

// Where each glyph starts, from the header's widths and height: ten digits, then four words.
std::vector<int> glyphOffsets(const QByteArray& data)
{
    const int digit = int(readBigEndian(data, 15, 2));
    const int height = int(readBigEndian(data, 17, 2));
    std::vector<int> offsets{int(readBigEndian(data, 27, 4))};
    for (int i = 0; i < 10; ++i)
        offsets.push_back(offsets.back() + glyphBytes(digit, height));
    for (int word = 0; word < 4; ++word)
        offsets.push_back(offsets.back() +
                          glyphBytes(int(readBigEndian(data, 19 + 2 * word, 2)), height));
    return offsets; // 15 entries: the last is where the data ends
}

TEST(CountSend, HeaderFields)
{
    const testsupport::ScopedTimeZone zone("UTC");
    TimingItemParams item = countArea(0, 0, 64, 32, {2020, 1, 1, 0, 0, 0});
    item.Show_Mode_Tinming = 0x0B;
    item.FontClr_timing = 1;
    item.UnitClr_timing = 2;
    item.FontX_timing = 0x1234;
    item.FontY_timing = 0xFFFF;
    item.Language_Tinming = 11;
    item.TimingMode_timing = 1;
    item.Cumulative_timing = 0;
    const QByteArray data = countSendData(item, countScreen(2));
    ASSERT_GE(data.size(), 40);
    EXPECT_EQ(data.left(15).toHex(), QByteArray("0b0301025e0be1001234ffff0b0100"));
    EXPECT_EQ(data.mid(31, 9), QByteArray(9, '\0'));
    EXPECT_EQ(readBigEndian(data, 27, 4), 40u);
}

// The controller keeps local time: it is sent the target's wall-clock reading, whatever the zone,
// its offset from whole hours or its daylight saving; fields out of range carry over.
TEST(CountSend, TargetIsTheWallClockReading)
{
    const struct
    {
        const char* zone;
        clock_common::WallClockReading target;
        quint32 sent;
    } cases[] = {
        {"Asia/Kolkata", {2020, 1, 1, 0, 0, 0}, 1577836800u},
        {"Europe/Berlin", {2020, 7, 1, 12, 0, 0}, 1593604800u},
        // A skipped and a repeated hour.
        {"Australia/Lord_Howe", {2025, 10, 5, 2, 15, 0}, 1759630500u},
        {"America/New_York", {2025, 11, 2, 1, 30, 0}, 1762047000u},
        {"UTC", {2025, 13, 1, 0, 0, 0}, 1767225600u},
        {"UTC", {2026, 3, 0, 23, 0, 0}, 1772319600u},
        // Only the low 32 bits are sent.
        {"UTC", {2106, 2, 7, 6, 28, 17}, 1u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const testsupport::ScopedTimeZone zone(c.zone);
        const QByteArray data = countSendData(countArea(0, 0, 64, 32, c.target), countScreen(0));
        EXPECT_EQ(readBigEndian(data, 4, 4), c.sent);
    }
}

// Fields of a damaged file, however far out, still give the controller's layout: the target's
// bytes are whatever the carried-over reading comes to.
TEST(CountSend, FarOutTargetFieldsStillSend)
{
    const testsupport::ScopedTimeZone zone("UTC");
    for (int field : {INT_MIN, INT_MAX}) {
        SCOPED_TRACE(field);
        const QByteArray data = countSendData(
            countArea(0, 0, 64, 32, {field, field, field, field, field, field}), countScreen(0));
        ASSERT_GE(data.size(), 40);
        EXPECT_EQ(glyphOffsets(data).back(), data.size());
    }
}

// The count remaps its colours on every screen that shows more than one, two-colour screens
// included; its background planes are exchanged only on full colour (see the render tests).
TEST(CountSend, ColoursRemappedWhereverGreenAndBlueAreExchanged)
{
    const struct
    {
        int colorType;
        bool flag;
        int digit, unit;
        int sentDigit, sentUnit;
    } cases[] = {
        {1, true, 1, 2, 3, 4}, {1, true, 0, 0, 0, 0},  {1, false, 1, 2, 1, 2},
        {0, true, 1, 2, 1, 2}, {2, true, 3, 4, 1, 2},  {2, true, 5, 6, 5, 6},
        {2, true, 7, 9, 7, 0}, {2, false, 9, 3, 9, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colorType * 100 + c.digit * 10 + c.unit);
        TimingItemParams item = countArea(0, 0, 64, 32);
        item.FontClr_timing = std::uint8_t(c.digit);
        item.UnitClr_timing = std::uint8_t(c.unit);
        const QByteArray data = countSendData(item, countScreen(c.colorType, c.flag));
        EXPECT_EQ(quint8(data.at(2)), c.sentDigit);
        EXPECT_EQ(quint8(data.at(3)), c.sentUnit);
    }
}

// Every glyph is as wide and as high as the header says, so that the controller finds each one;
// a word of width 0 (the seconds of the colon language) has no bytes.
TEST(CountSend, GlyphsFollowTheHeadersSizes)
{
    const struct
    {
        int language;
        int fontSize;
    } cases[] = {{2, 12}, {2, 13}, {11, 9}, {13, 9}, {3, 20}, {0, 16}, {14, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language * 100 + c.fontSize);
        TimingItemParams item = countArea(0, 0, 64, 32);
        item.Language_Tinming = std::uint8_t(c.language);
        item.FontSize_timing = std::uint8_t(c.fontSize);
        const QByteArray data = countSendData(item, countScreen(0));
        const QFont font = count::CountFont(item);

        const double digit = count::MeasureDigitCell(font).width;
        EXPECT_EQ(int(readBigEndian(data, 15, 2)),
                  count::wholeCellDots(c.fontSize <= 12 ? digit + 1 : digit));
        EXPECT_GT(readBigEndian(data, 17, 2), 0u);
        const std::array<QString, 4> words = count::WordsInOrder(count::GetUnitWords(c.language));
        for (int word = 0; word < 4; ++word)
            EXPECT_EQ(int(readBigEndian(data, 19 + 2 * word, 2)),
                      count::wholeCellDots(clock_common::MeasureClockText(font, words[word]).width))
                << word;
        EXPECT_EQ(glyphOffsets(data).back(), data.size());
    }

    TimingItemParams colons = countArea(0, 0, 64, 32);
    colons.Language_Tinming = 13;
    const QByteArray data = countSendData(colons, countScreen(0));
    EXPECT_EQ(readBigEndian(data, 25, 2), 0u);
    const std::vector<int> at = glyphOffsets(data);
    EXPECT_EQ(at[14], at[13]);
    EXPECT_GT(at[13], at[12]); // the minutes' colon
}

// Ink is 1; the digits have some, the digits-only language's one-space words none.
TEST(CountSend, GlyphInk)
{
    TimingItemParams item = countArea(0, 0, 64, 32);
    item.Language_Tinming = count::kDigitsOnlyLanguage;
    const QByteArray data = countSendData(item, countScreen(0));
    const std::vector<int> at = glyphOffsets(data);
    QSet<QByteArray> digits;
    for (int i = 0; i < 10; ++i) {
        const QByteArray glyph = data.mid(at[i], at[i + 1] - at[i]);
        EXPECT_NE(glyph.count('\0'), glyph.size()) << i;
        digits.insert(glyph);
    }
    EXPECT_EQ(digits.size(), 10);
    for (int word = 10; word < 14; ++word) {
        ASSERT_GT(at[word + 1], at[word]);
        EXPECT_EQ(data.mid(at[word], at[word + 1] - at[word]).count('\0'), at[word + 1] - at[word]);
    }
}

// The preview shows the cells the controller composes: a digit drawn at the pen is its glyph.
TEST(CountSend, PreviewDigitIsItsGlyph)
{
    const testsupport::ScopedTimeZone zone("UTC");
    TimingItemParams item = countArea(0, 0, 128, 32);
    item.Show_Mode_Tinming = count::kShowDays;
    item.Language_Tinming = count::kDigitsOnlyLanguage;
    const RegionDisplayInfo display = countScreen(0);
    const QByteArray data = countSendData(item, display);
    const int width = int(readBigEndian(data, 15, 2));
    const int height = int(readBigEndian(data, 17, 2));
    const int rowBytes = clock_common::roundUpTo8(width) / 8;
    const QByteArray one = data.mid(glyphOffsets(data)[1], rowBytes * height);

    // One day to go: the days show "1".
    const count::CountPlanes shown = count::RenderCountPlanes(
        item, display, count::CountNowSeconds({2029, 12, 31, 0, 0, 0}), true, nullptr);
    ASSERT_EQ(shown.left, 0);
    for (int row = 0; row < height && row < shown.rows; ++row) {
        for (int column = 0; column < width; ++column) {
            const bool glyphInk =
                quint8(one.at(row * rowBytes + column / 8)) & (0x80u >> (column % 8));
            const bool shownInk = shown.planes[std::size_t(row * shown.rowBytes + column / 8)] &
                                  (0x80u >> (column % 8));
            EXPECT_EQ(shownInk, glyphInk) << row << ' ' << column;
        }
    }
}

TEST(CountSend, BackgroundPlanesBetweenHeaderAndGlyphs)
{
    const RegionDisplayInfo display = countScreen(1);
    TimingItemParams item = countArea(16, 0, 64, 32);
    BackgroundText text(QStringLiteral("TEXT"), qRgb(255, 255, 0));
    text.attachTo(item);
    const QByteArray data = countSendData(item, display);
    const count::CountPlanes planes =
        count::RenderCountPlanes(item, display, 0, false, &editorLibrary());
    ASSERT_FALSE(planes.planes.empty());
    const auto planeBytes = qsizetype(planes.planes.size());
    EXPECT_EQ(readBigEndian(data, 27, 4), quint32(40 + planeBytes));
    EXPECT_EQ(data.mid(40, planeBytes),
              QByteArray(reinterpret_cast<const char*>(planes.planes.data()), planeBytes));
    EXPECT_EQ(glyphOffsets(data).back(), data.size());

    // Without the text the glyphs follow the header directly.
    item.Back_Text_timing = nullptr;
    item.fixedTextLength = 0;
    const QByteArray bare = countSendData(item, display);
    EXPECT_EQ(readBigEndian(bare, 27, 4), 40u);
    EXPECT_EQ(bare.mid(40), data.mid(40 + planeBytes));
}

} // namespace
