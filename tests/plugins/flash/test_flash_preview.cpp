// The Flash area's preview pages: which movie frame a page shows and how its planes become LED
// dots.

#include "flash_capture_support.h"

#include "plugins/flash/flash_capture.h"
#include "plugins/flash/flash_preview.h"
#include "plugins/flash/flash_render.h"
#include "swf/flash.h"

#include <gtest/gtest.h>

using namespace flash;
using namespace flashtest;

TEST(FlashPreview, PagesFollowTheCapturedSlots)
{
    struct Case
    {
        int shareIndex;
        int recordSeconds;
        std::optional<long> movieFrames;
        int requested;
        PreviewPage shown;
    };
    const Case cases[] = {
        {9, 0, 100, 1, {1, 50, 0}},  {9, 0, 100, 3, {3, 50, 4}},
        {9, 0, 100, 51, {1, 50, 0}}, // past the last page
        {9, 0, 100, 0, {1, 50, 0}},  {0, 0, 10, 1, {1, 1, 0}},
        {19, 3, 10, 5, {5, 90, 4}},  {9, 0, std::nullopt, 4, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        FlashItemParams params = areaParams({}, 0, 0, 8, 8, c.shareIndex);
        params.bRecord = c.recordSeconds > 0;
        params.nRecordTime = c.recordSeconds;
        const PreviewPage shown = previewPage(params, c.requested, c.movieFrames);
        EXPECT_EQ(shown.page, c.shown.page) << c.requested;
        EXPECT_EQ(shown.pageCount, c.shown.pageCount) << c.requested;
        EXPECT_EQ(shown.movieFrame, c.shown.movieFrame) << c.requested;
    }
}

TEST(FlashPreview, LedDotsTakeTheirPlanesColourAndZoomCell)
{
    // Two LEDs at x = 4: the first lit in red and green, the second dark.
    const MovieArea area = movieArea(areaParams({}, 4, 0, 2, 1));
    const std::uint8_t planes[] = {0b00001000, 0b00001000, 0b00001000};
    struct Case
    {
        int colorType;
        int zoom;
        std::vector<std::uint8_t> firstRow;
    };
    const Case cases[] = {
        {0, 1, {255, 0, 0, 68, 68, 68, 0, 0}},
        {1, 1, {255, 255, 0, 68, 68, 68, 0, 0}},
        {2, 1, {255, 255, 255, 68, 68, 68, 0, 0}},
        {0, 2, {255, 0, 0, 0, 0, 0, 68, 68, 68, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> rows;
        drawLedDots(planes, area, c.colorType, c.zoom, rows);
        ASSERT_EQ(rows.size(), c.firstRow.size() * c.zoom) << c.colorType << " " << c.zoom;
        EXPECT_EQ(std::vector<std::uint8_t>(rows.begin(), rows.begin() + c.firstRow.size()),
                  c.firstRow);
        if (c.zoom == 2) { // the second row of a cell is black
            EXPECT_TRUE(std::all_of(rows.begin() + c.firstRow.size(), rows.end(),
                                    [](std::uint8_t b) { return b == 0; }));
        }
    }
    std::vector<std::uint8_t> rows;
    drawLedDots(planes, area, 0, 3, rows);
    EXPECT_EQ(rows.size(), 3u * 20); // 2 x 3 pixels of 3 bytes, padded to 20
    EXPECT_EQ(rows[20 + 3], 255);    // second row, second pixel: still the LED's colour
    EXPECT_EQ(rows[40 + 3], 0);      // third row: black
}

TEST(FlashPreview, APageShowsTheMovieFrameOfItsSlot)
{
    QTemporaryDir dir;
    const QString path = writeMovie(dir, QStringLiteral("columns.swf"), columnMovie(100, 100));
    FlashItemParams params = areaParams(path, 0, 0, 100, 8, 9);
    std::unique_ptr<myflash::CFlash> movie = loadAreaMovie(params);
    ASSERT_TRUE(movie);
    PreviewRenderer renderer;
    PreviewPage shown;
    const std::vector<std::uint8_t>* rows =
        renderer.render(4, params, display(0), movie.get(), shown);
    ASSERT_TRUE(rows);
    EXPECT_EQ(shown.page, 4);
    EXPECT_EQ(shown.pageCount, 50);
    // Page 4 shows movie frame 6: its column is the one red LED of the top row.
    std::vector<int> red;
    for (int c = 0; c < 100; ++c) {
        if ((*rows)[c * 3] == 255)
            red.push_back(c);
    }
    EXPECT_EQ(red, std::vector<int>{6});

    EXPECT_FALSE(renderer.render(1, areaParams(path, 0, 0, 0, 8), display(0), movie.get(), shown));
}
