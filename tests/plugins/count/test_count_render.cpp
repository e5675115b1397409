// The count area drawn and packed: the background text where the editor library renders it, on
// whole bytes of the screen's columns; the preview's count laid out at the digit advance with its
// unit words, or their gaps alone; the planes the controller gets exchanged only where its lines
// are.

#include "plugins/count/count_parts.h"
#include "plugins/count/count_render.h"
#include "plugins/count/count_text.h"
#include "plugins/item_frame/drawing/clock_fonts.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "tests/plugins/count/count_area_support.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using count::CountPlanes;
using counttest::BackgroundText;
using counttest::countArea;
using counttest::countScreen;
using counttest::editorLibrary;

bool lit(const CountPlanes& planes, int plane, int row, int column)
{
    const std::size_t planeBytes = std::size_t(planes.rowBytes) * std::size_t(planes.rows);
    const std::uint8_t byte =
        planes.planes[std::size_t(plane) * planeBytes + std::size_t(row * planes.rowBytes) +
                      std::size_t(column / 8)];
    return (byte & (0x80u >> (column % 8))) != 0;
}

bool columnLit(const CountPlanes& planes, int plane, int column)
{
    for (int row = 0; row < planes.rows; ++row)
        if (lit(planes, plane, row, column))
            return true;
    return false;
}

// The first column of each run of lit columns of `plane`.
std::vector<int> inkRuns(const CountPlanes& planes, int plane)
{
    std::vector<int> starts;
    bool inRun = false;
    for (int column = 0; column < planes.rowBytes * 8; ++column) {
        const bool ink = columnLit(planes, plane, column);
        if (ink && !inRun)
            starts.push_back(column);
        inRun = ink;
    }
    return starts;
}

int planeInk(const CountPlanes& planes, int plane)
{
    int count = 0;
    for (int row = 0; row < planes.rows; ++row)
        for (int column = 0; column < planes.rowBytes * 8; ++column)
            count += lit(planes, plane, row, column) ? 1 : 0;
    return count;
}

CountPlanes preview(const TimingItemParams& item, const RegionDisplayInfo& display,
                    const clock_common::WallClockReading& now)
{
    return count::RenderCountPlanes(item, display, count::CountNowSeconds(now), true, nullptr);
}

CountPlanes sendPlanes(const TimingItemParams& item, const RegionDisplayInfo& display)
{
    return count::RenderCountPlanes(item, display, 0, false, &editorLibrary());
}

// The planes the editor library renders for the item's own area.
QByteArray libraryPlanes(const TimingItemParams& item, const RegionDisplayInfo& display)
{
    EXPECT_TRUE(editorLibrary().load());
    std::optional<EditorItemRecord> record = item_frame::editorItemRecord(&item, &display);
    const EditorRenderResult* rendered =
        editorLibrary().functions()->RenderPlanes(nullptr, 1, &*record);
    if (rendered == nullptr)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(rendered->data), rendered->length);
}

QByteArray countPlaneBytes(const CountPlanes& planes)
{
    return QByteArray(reinterpret_cast<const char*>(planes.planes.data()),
                      qsizetype(planes.planes.size()));
}

// Ten seconds before the target of countArea().
const clock_common::WallClockReading kTenSecondsBefore{2029, 12, 31, 23, 59, 50};

TEST(CountRender, ColoursOfTheIndexes)
{
    const struct
    {
        int index;
        QRgb colour;
    } cases[] = {{0, qRgb(255, 0, 0)},     {1, qRgb(0, 255, 0)},   {2, qRgb(255, 255, 0)},
                 {3, qRgb(0, 0, 255)},     {4, qRgb(255, 0, 255)}, {5, qRgb(0, 255, 255)},
                 {6, qRgb(255, 255, 239)}, {7, qRgb(0, 0, 0)},     {8, qRgb(255, 255, 0)},
                 {255, qRgb(255, 255, 0)}, {-1, qRgb(255, 255, 0)}};
    for (const auto& c : cases)
        EXPECT_EQ(count::ColorIndexToRgb(c.index), c.colour) << c.index;
}

// The background rows cover the whole bytes of the screen that hold the inner area, which
// starts inside the border: an inner left edge at 13 puts five dots outside the area before it.
TEST(CountRender, BackgroundStandsWhereTheLibraryRendersIt)
{
    const RegionDisplayInfo display = countScreen(2);
    TimingItemParams item = countArea(10, 2, 60, 28);
    item.border.BorderType = 1;
    item.border.WidthMagic = 3;
    BackgroundText text(QStringLiteral("HELLO"), qRgb(255, 0, 0));
    text.attachTo(item);

    const CountPlanes planes = sendPlanes(item, display);
    ASSERT_FALSE(planes.planes.empty());
    EXPECT_EQ(planes.left, 8);
    EXPECT_EQ(planes.rowBytes, (5 + 54 + 7) / 8);
    EXPECT_EQ(planes.rows, 22);
    EXPECT_EQ(planes.planeCount, 3);
    EXPECT_EQ(countPlaneBytes(planes), libraryPlanes(item, display));
    EXPECT_GT(planeInk(planes, 0), 0);
    for (int column = 0; column < 5; ++column)
        EXPECT_FALSE(columnLit(planes, 0, column)) << column;

    // The text moves with its position inside the area.
    const std::vector<int> runs = inkRuns(planes, 0);
    item.BackX_timing = 2;
    item.BackY_timing = 1;
    const CountPlanes moved = sendPlanes(item, display);
    ASSERT_FALSE(moved.planes.empty());
    EXPECT_EQ(inkRuns(moved, 0).front(), runs.front() + 2);
}

TEST(CountRender, SendPlanesExchangeGreenAndBlueOnlyOnFullColour)
{
    BackgroundText green(QStringLiteral("GO"), qRgb(0, 255, 0));
    TimingItemParams item = countArea(16, 0, 64, 32);
    green.attachTo(item);
    const struct
    {
        int colorType;
        bool flag;
        int litPlane;
    } cases[] = {{1, false, 1}, {1, true, 1}, {2, false, 1}, {2, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colorType * 10 + c.flag);
        const RegionDisplayInfo display = countScreen(c.colorType, c.flag);
        const CountPlanes planes = sendPlanes(item, display);
        ASSERT_EQ(planes.planeCount, c.colorType + 1);
        for (int plane = 0; plane < planes.planeCount; ++plane)
            EXPECT_EQ(planeInk(planes, plane) > 0, plane == c.litPlane) << plane;
        // The preview shows the colours as stored.
        const CountPlanes shown =
            count::RenderCountPlanes(item, display, 0, true, &editorLibrary());
        EXPECT_GT(planeInk(shown, 1), 0);
    }
}

// The controller draws the count itself: without a background text there is nothing to send.
TEST(CountRender, NoBackgroundTextNoSendPlanes)
{
    const RegionDisplayInfo display = countScreen(0);
    BackgroundText text(QStringLiteral("AB"), qRgb(255, 0, 0));
    TimingItemParams withText = countArea(0, 0, 64, 32);
    text.attachTo(withText);

    TimingItemParams noText = withText;
    noText.Back_Text_timing = nullptr;
    noText.fixedTextLength = 0;
    TimingItemParams emptyText = withText;
    emptyText.fixedTextLength = 0;
    TimingItemParams low = withText;
    low.rect.AreaH = 5;
    TimingItemParams narrow = withText;
    narrow.rect.AreaW = 0;

    EXPECT_TRUE(count::RenderCountPlanes(withText, display, 0, false, nullptr).planes.empty());
    for (const TimingItemParams* item : {&noText, &emptyText, &low, &narrow})
        EXPECT_TRUE(sendPlanes(*item, display).planes.empty());

    QTemporaryDir empty;
    item_frame::EditorLibraryBinding missing;
    missing.setLocation(empty.path(), QStringLiteral("LXEdit.dll"));
    EXPECT_TRUE(count::RenderCountPlanes(withText, display, 0, false, &missing).planes.empty());
    // The count is drawn all the same.
    EXPECT_GT(planeInk(count::RenderCountPlanes(withText, display,
                                                count::CountNowSeconds(kTenSecondsBefore), true,
                                                &missing),
                       0),
              0);
}

TEST(CountRender, DigitsAdvanceOneDotFurtherAtSize12AndBelow)
{
    const testsupport::ScopedTimeZone zone("UTC");
    const RegionDisplayInfo display = countScreen(0);
    for (int size : {12, 13}) {
        SCOPED_TRACE(size);
        TimingItemParams item = countArea(0, 0, 128, 32);
        item.FontSize_timing = std::uint8_t(size);
        item.Show_Mode_Tinming = count::kShowSeconds;
        item.Language_Tinming = count::kDigitsOnlyLanguage;
        // Eleven seconds to go: "11".
        const std::vector<int> runs =
            inkRuns(preview(item, display, {2029, 12, 31, 23, 59, 49}), 0);
        ASSERT_EQ(runs.size(), 2u);
        const int cell = int(count::MeasureDigitCell(count::CountFont(item)).width);
        EXPECT_EQ(runs[1] - runs[0], size <= 12 ? cell + 1 : cell);
    }
}

TEST(CountRender, UnitWordsInTheirColourOrOnlyTheirGaps)
{
    const testsupport::ScopedTimeZone zone("UTC");
    const RegionDisplayInfo display = countScreen(2);
    TimingItemParams item = countArea(0, 0, 128, 32);
    item.FontClr_timing = 0; // red digits
    item.UnitClr_timing = 1; // green words
    item.FontSize_timing = 8;
    const struct
    {
        int language;
        bool wordsDrawn;
    } cases[] = {{2, true}, {3, false}, {13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        item.Language_Tinming = std::uint8_t(c.language);
        const CountPlanes planes = preview(item, display, kTenSecondsBefore);
        EXPECT_EQ(planeInk(planes, 1) > 0, c.wordsDrawn);
        EXPECT_GT(planeInk(planes, 0), 0);
        // Three colons between the four units, nothing after the seconds.
        if (c.language == 13) {
            EXPECT_EQ(inkRuns(planes, 1).size(), 3u);
        }
    }
}

// Digits only: each shown unit but the last is followed by one space's width and one dot.
TEST(CountRender, DigitsOnlyKeepsTheWordsGaps)
{
    const testsupport::ScopedTimeZone zone("UTC");
    const RegionDisplayInfo display = countScreen(0);
    TimingItemParams item = countArea(0, 0, 128, 32);
    item.Language_Tinming = count::kDigitsOnlyLanguage;
    item.Cumulative_timing = 0;
    // 1 day 2 hours to go.
    const clock_common::WallClockReading now{2029, 12, 30, 22, 0, 0};
    item.Show_Mode_Tinming = count::kShowDays | count::kShowHours;
    const CountPlanes both = preview(item, display, now);

    item.Show_Mode_Tinming = count::kShowDays;
    const CountPlanes days = preview(item, display, now);
    const QFont font = count::CountFont(item);
    item.Show_Mode_Tinming = count::kShowHours;
    item.FontX_timing =
        std::uint16_t(int(int(count::DigitAdvance(item, font)) +
                          clock_common::MeasureClockText(font, QStringLiteral(" ")).width + 1));
    const CountPlanes hours = preview(item, display, now);

    ASSERT_EQ(both.planes.size(), days.planes.size());
    ASSERT_EQ(both.planes.size(), hours.planes.size());
    for (std::size_t i = 0; i < both.planes.size(); ++i)
        EXPECT_EQ(both.planes[i], days.planes[i] | hours.planes[i]) << i;
}

// A target no local time can be (a damaged file) shows the count that is over.
TEST(CountRender, ARefusedTargetPreviewsAsOver)
{
    const testsupport::ScopedTimeZone zone("UTC");
    const RegionDisplayInfo display = countScreen(0);
    TimingItemParams counting = countArea(0, 0, 128, 32);
    counting.Show_Mode_Tinming = count::kShowSeconds;
    TimingItemParams refused = counting;
    refused.nMonth = 13;
    TimingItemParams over = counting;
    over.nYear = 2020;
    EXPECT_EQ(countPlaneBytes(preview(refused, display, kTenSecondsBefore)),
              countPlaneBytes(preview(over, display, kTenSecondsBefore)));
    EXPECT_NE(countPlaneBytes(preview(counting, display, kTenSecondsBefore)),
              countPlaneBytes(preview(over, display, kTenSecondsBefore)));
}

TEST(CountRender, PreviewStandsAtTheAreasOwnX)
{
    TimingItemParams item = countArea(13, 0, 40, 20);
    item.border.BorderType = 1;
    item.border.WidthMagic = 2;
    const auto shown = count::RenderCountPreview(item, countScreen(0), 0, nullptr);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->planes.left, 8);
    EXPECT_EQ(shown->planes.rows, 16);
    EXPECT_EQ(shown->area.left, 13);
    EXPECT_EQ(shown->area.width, 36);
    EXPECT_EQ(shown->area.height, 16);
    // Nothing left inside the border.
    item.rect.AreaW = 4;
    EXPECT_FALSE(count::RenderCountPreview(item, countScreen(0), 0, nullptr));
}

} // namespace
