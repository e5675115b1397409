// The Flash area's geometry, frame counts, thresholds and heads, without any movie.

#include "flash_capture_support.h"

#include "player/area_data_block.h"
#include "plugins/flash/flash_render.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace flash;
using namespace flashtest;

TEST(FlashRender, AreaSitsOnTheControllersByteGrid)
{
    FlashItemParams params = areaParams({}, 13, 0, 50, 20);
    MovieArea area = movieArea(params);
    EXPECT_EQ(area.offset, 5);
    EXPECT_EQ(area.rowBits, 56);
    EXPECT_EQ(area.rowBytes(), 7);

    params.border.BorderType = 1;
    params.border.WidthMagic = 2;
    area = movieArea(params);
    EXPECT_EQ(area.x, 15);
    EXPECT_EQ(area.width, 46);
    EXPECT_EQ(area.height, 16);
    EXPECT_EQ(area.offset, 7);
    EXPECT_EQ(area.rowBits, 56);
}

TEST(FlashRender, FrameCountFollowsShareOrRecordingTime)
{
    struct Case
    {
        int shareIndex;
        int record;
        int recordSeconds;
        std::optional<long> movieFrames;
        int frames;
    };
    const Case cases[] = {
        {9, 0, 0, 100, 50},   // 50 %
        {19, 0, 0, 100, 100}, // every frame
        {0, 0, 0, 100, 5},    // every twentieth
        {0, 0, 0, 10, 1},     // 5 % of 10 frames is 0, which becomes 1
        {9, 1, 3, 7, 90},     // recording 3 s, whatever the movie's length
        {9, 1, 0, 100, 50},   // recording without a time steps
        {9, 0, 0, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        FlashItemParams params = areaParams({}, 0, 0, 8, 8, c.shareIndex);
        params.bRecord = c.record;
        params.nRecordTime = c.recordSeconds;
        EXPECT_EQ(captureFrameCount(params, c.movieFrames), c.frames)
            << c.shareIndex << " " << c.recordSeconds;
    }
}

TEST(FlashRender, SteppingTakesEveryNthMovieFrame)
{
    const FlashItemParams half = areaParams({}, 0, 0, 8, 8, 9);
    EXPECT_EQ(steppedMovieFrame(half, 0), 0);
    EXPECT_EQ(steppedMovieFrame(half, 1), 2);
    EXPECT_EQ(steppedMovieFrame(half, 49), 98);
    const FlashItemParams twentieth = areaParams({}, 0, 0, 8, 8, 0);
    EXPECT_EQ(steppedMovieFrame(twentieth, 4), 80);
}

TEST(FlashRender, SpeedComesFromTheFrameRateIndexNotTheStoredWord)
{
    FlashItemParams params = areaParams({}, 0, 0, 8, 8);
    params.dispSpeed = 7;
    params.nIndexFPS = 0;
    EXPECT_EQ(frameSpeed_ms(params), 333);
    params.nIndexFPS = 9;
    EXPECT_EQ(frameSpeed_ms(params), 33);

    std::uint8_t head[kSendHeadBytes];
    writeSendHead(head, params, 300);
    EXPECT_EQ(std::vector<std::uint8_t>(head, head + kSendHeadBytes),
              (std::vector<std::uint8_t>{0,    201,  0, 33, 0, 1, 0, 0x01, 0x2C, 3,
                                         0xFF, 0xFF, 0, 0,  0, 0, 0, 0,    0,    0}));
}

TEST(FlashRender, DataSizeIsCountedIn64BitsAndCapped)
{
    const MovieArea small = movieArea(areaParams({}, 0, 0, 16, 8));
    EXPECT_EQ(frameDataSize(small, 3, 10), 2 * 8 * 3 * 10);
    // 1000 bytes x 8000 rows x 3 planes x 450 frames is past 32 bits and past the cap.
    const MovieArea huge = movieArea(areaParams({}, 0, 0, 8000, 8000));
    EXPECT_EQ(frameDataSize(huge, 3, 450), std::nullopt);
    EXPECT_EQ(frameDataSize(huge, 1, 34), std::nullopt); // 272,000,000 bytes
    EXPECT_EQ(frameDataSize(huge, 1, 33), 264000000LL);  // under 256 MiB
    EXPECT_EQ(frameDataSize(movieArea(areaParams({}, 0, 0, 0, 8)), 1, 1), std::nullopt);
}

TEST(FlashRender, ThresholdsLightPlanesAboveTheirLevel)
{
    const MovieArea area = movieArea(areaParams({}, 12, 0, 4, 1));
    QImage picture(4, 1, QImage::Format_RGB888);
    picture.setPixelColor(0, 0, QColor(0, 0, 0));     // black: never lit
    picture.setPixelColor(1, 0, QColor(200, 0, 0));   // red
    picture.setPixelColor(2, 0, QColor(0, 200, 0));   // green
    picture.setPixelColor(3, 0, QColor(10, 10, 200)); // blue, dim red and green
    struct Case
    {
        Thresholds levels;
        std::vector<std::uint8_t> planes; // one byte per plane: bits 4..7 are pixels 0..3
    };
    const Case cases[] = {
        {{0, 0, 0, 2, PlaneOrder::RedGreenBlue}, {0b00000101, 0b00000011, 0b00000001}},
        {{0, 0, 0, 2, PlaneOrder::RedBlueGreen}, {0b00000101, 0b00000001, 0b00000011}},
        {{20, 20, 20, 2, PlaneOrder::RedGreenBlue}, {0b00000100, 0b00000010, 0b00000001}},
        {{0, 0, 0, 0, PlaneOrder::RedGreenBlue}, {0b00000101}},
        {{0, 0, 0, 1, PlaneOrder::RedBlueGreen}, {0b00000101, 0b00000011}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> slot(c.planes.size(), 0);
        thresholdFrame(picture, area, c.levels, slot.data());
        EXPECT_EQ(slot, c.planes) << c.levels.colorType << " " << c.levels.red;
    }

    // A block's thresholds below 0 count as 0: black stays dark.
    FlashItemParams params = areaParams({}, 12, 0, 4, 1);
    params.ScanValueR = params.ScanValueG = params.ScanValueB = -1;
    std::vector<std::uint8_t> slot(3, 0);
    thresholdFrame(picture, area, thresholds(params, display(2), PlaneOrder::RedGreenBlue),
                   slot.data());
    EXPECT_EQ(slot, (std::vector<std::uint8_t>{0b0101, 0b0011, 0b0001}));
}

// Every width and byte offset, across runs of pixels that are dark, lit or mixed, in the movie's
// 32-bit pictures and in 24-bit ones: each plane bit is the pixel's channel read one at a time,
// and no bit lands outside the area's columns.
TEST(FlashRender, ThresholdingMatchesThePixelRuleAtEveryWidthAndOffset)
{
    constexpr int kRows = 3;
    QImage picture(70, kRows, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < picture.width(); ++c) {
            seed = seed * 1103515245u + 12345u;
            // Columns 16..31 stay black, so a whole dark run is met too.
            const bool dark = c >= 16 && c < 32;
            const auto channel = [&](int shift) { return dark ? 0 : int(seed >> shift) & 0xFF; };
            picture.setPixelColor(c, r, QColor(channel(8), channel(16), channel(24)));
        }
    }
    const Thresholds levelSets[] = {{100, 0, 200, 2, PlaneOrder::RedGreenBlue},
                                    {0, 255, 127, 2, PlaneOrder::RedBlueGreen},
                                    {50, 60, 70, 1, PlaneOrder::RedGreenBlue},
                                    {128, 128, 128, 0, PlaneOrder::RedGreenBlue}};
    const QImage pictures[] = {picture, picture.convertToFormat(QImage::Format_RGB888)};
    for (const Thresholds& levels : levelSets) {
        const int planes = levels.colorType + 1;
        for (int x = 0; x < 8; ++x) {
            for (int width = 1; width <= picture.width(); ++width) {
                const MovieArea area = movieArea(areaParams({}, x, 0, width, kRows));
                std::vector<std::uint8_t> slots[2];
                for (int format = 0; format < 2; ++format) {
                    slots[format].assign(std::size_t(area.planeBytes() * planes), 0);
                    thresholdFrame(pictures[format], area, levels, slots[format].data());
                }
                const std::vector<std::uint8_t>& slot = slots[0];
                ASSERT_EQ(slots[1], slot) << "24 bits: x " << x << " width " << width;

                std::vector<std::uint8_t> expected(slot.size(), 0);
                for (int r = 0; r < kRows; ++r) {
                    for (int c = 0; c < width; ++c) {
                        const QColor pixel = picture.pixelColor(c, r);
                        bool lit[3] = {pixel.red() > levels.red, pixel.green() > levels.green,
                                       pixel.blue() > levels.blue};
                        if (levels.order == PlaneOrder::RedBlueGreen && planes == 3)
                            std::swap(lit[1], lit[2]);
                        const int bit = area.offset + c;
                        for (int plane = 0; plane < planes; ++plane) {
                            if (lit[plane])
                                expected[std::size_t(plane * area.planeBytes() +
                                                     r * area.rowBytes() + bit / 8)] |=
                                    std::uint8_t(0x80 >> (bit % 8));
                        }
                    }
                }
                ASSERT_EQ(slot, expected)
                    << "x " << x << " width " << width << " colour type " << levels.colorType;
            }
        }
    }
}

TEST(FlashRender, FrameBlockHeadReadsBackAsOnePageOfFrames)
{
    FlashItemParams params = areaParams({}, 13, 4, 50, 20);
    params.dispEffect = 0x105;
    params.clearEffect = 2;
    params.clearSpeed = 40;
    params.dwellTime = 3;
    params.nIndexFPS = 0;
    const MovieArea area = movieArea(params);
    const int frames = 3;
    const std::int64_t size = *frameDataSize(area, 2, frames);
    std::vector<std::uint8_t> block(std::size_t(kFrameBlockHeadBytes + size), 0);
    writeFrameBlockHead(block.data(), params, area, frames, size);

    const AreaBlockResult read = readAreaDataBlock(block, 1);
    ASSERT_TRUE(read.block);
    const AreaDataBlock& parsed = *read.block;
    EXPECT_EQ(parsed.geometry.x, 13);
    EXPECT_EQ(parsed.geometry.y, 4);
    EXPECT_EQ(parsed.geometry.width, 50);
    EXPECT_EQ(parsed.geometry.height, 20);
    EXPECT_EQ(parsed.effects.speed_ms, 333);
    ASSERT_EQ(parsed.pages.size(), 1u);
    EXPECT_EQ(parsed.pages[0].frameCount, frames);
    EXPECT_EQ(parsed.pages[0].effects.displayEffect, 5);
    EXPECT_EQ(parsed.pages[0].effects.clearEffect, 2);
    EXPECT_EQ(parsed.pages[0].effects.speed_ms, 333);
    EXPECT_EQ(parsed.pages[0].effects.dwell_s, 3);
}
