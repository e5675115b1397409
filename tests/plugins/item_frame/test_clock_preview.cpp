// The LED dots of a clock-type area's preview.

#include "plugins/item_frame/drawing/clock_preview.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include "plugin-api/item/item_params_common.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace item_frame;

using Rgb = std::array<int, 3>;
constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kGrey = {68, 68, 68};

int strideOf(int dotSize, int width)
{
    return (dotSize * width * 3 + 3) / 4 * 4;
}

Rgb pixelAt(const std::uint8_t* pixels, int stride, int y, int x)
{
    const std::uint8_t* pixel = pixels + y * stride + x * 3;
    return {pixel[0], pixel[1], pixel[2]};
}

// A 2 x 2 full-colour area: red dot, green dot, then two unlit ones.
const std::vector<std::uint8_t> kTwoByTwo = {0x80, 0x00, 0x40, 0x00, 0x00, 0x00};
const Rgb kTwoByTwoDots[2][2] = {{{255, 68, 68}, {68, 255, 68}}, {kGrey, kGrey}};

TEST(ClockPreview, EveryLedFillsItsPartOfTheCellAndLeavesTheGapBlack)
{
    const PreviewArea area{0, 2, 2};
    for (int dotSize : {1, 2, 3}) {
        ClockPreviewBuffer buffer;
        int length = -1;
        const std::uint8_t* pixels =
            buffer.expand(kDialTraits, kTwoByTwo, area, 2, dotSize, &length);
        ASSERT_NE(pixels, nullptr) << dotSize;
        const int stride = strideOf(dotSize, area.width);
        // At size 2 one pixel of each 2 x 2 cell, at size 3 a 2 x 2 block of each 3 x 3 cell.
        const int lit = dotSize == 3 ? 2 : 1;
        for (int y = 0; y < dotSize * area.height; ++y) {
            for (int x = 0; x < dotSize * area.width; ++x) {
                const bool inDot = y % dotSize < lit && x % dotSize < lit;
                EXPECT_EQ(pixelAt(pixels, stride, y, x),
                          inDot ? kTwoByTwoDots[y / dotSize][x / dotSize] : kBlack)
                    << "size " << dotSize << " pixel " << y << ", " << x;
            }
        }
    }
}

TEST(ClockPreview, DotColoursOfEachScreen)
{
    struct Case
    {
        const ItemPluginTraits& traits;
        int colorType;
        std::vector<std::uint8_t> planes; // one row of four LEDs
        std::array<Rgb, 4> dots;
    };
    const Case cases[] = {
        {kDialTraits, 0, {0xA0}, {{{255, 0, 0}, kGrey, {255, 0, 0}, kGrey}}},
        {kDialTraits, 1, {0xC0, 0xA0}, {{{255, 255, 0}, {255, 0, 0}, {0, 255, 0}, kGrey}}},
        {kDialTraits, 2, {0x80, 0xC0, 0x40}, {{{255, 255, 68}, {68, 255, 255}, kGrey, kGrey}}},
        {kCalendarTraits, 2, {0x80, 0xC0, 0x40}, {{{255, 255, 0}, {0, 255, 255}, kGrey, kGrey}}},
    };
    for (const Case& c : cases) {
        ClockPreviewBuffer buffer;
        int length = 0;
        const std::uint8_t* pixels =
            buffer.expand(c.traits, c.planes, PreviewArea{0, 4, 1}, c.colorType, 1, &length);
        ASSERT_NE(pixels, nullptr);
        for (int led = 0; led < 4; ++led)
            EXPECT_EQ(pixelAt(pixels, 12, 0, led), c.dots[std::size_t(led)])
                << "colour type " << c.colorType << " LED " << led;
    }
}

TEST(ClockPreview, ReportedLengthOfEachPlugin)
{
    struct Case
    {
        const ItemPluginTraits& traits;
        int length;
    };
    // 2 x 2 LEDs at size 3: 36 view pixels; rows of 6 pixels padded to 20 bytes.
    const Case cases[] = {{kDialTraits, 16 * 36},
                          {kTempTraits, 16 * 36},
                          {kTimerTraits, 4 * 36},
                          {kCalendarTraits, 20 * 6}};
    for (const Case& c : cases) {
        ClockPreviewBuffer buffer;
        int length = 0;
        ASSERT_NE(buffer.expand(c.traits, kTwoByTwo, PreviewArea{0, 2, 2}, 2, 3, &length), nullptr);
        EXPECT_EQ(length, c.length) << c.traits.itemType;
    }
}

TEST(ClockPreview, PlaneRowsStartAtTheWholeByteLeftOfTheArea)
{
    // Column 13 is bit 5 of its byte; each plane row spans the bytes the area touches.
    const std::vector<std::uint8_t> planes = {0x04, 0x00, 0x02, 0x00};
    ClockPreviewBuffer buffer;
    int length = 0;
    const std::uint8_t* pixels =
        buffer.expand(kDialTraits, planes, PreviewArea{13, 4, 2}, 0, 1, &length);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixelAt(pixels, 12, 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixelAt(pixels, 12, 0, 1), kGrey);
    EXPECT_EQ(pixelAt(pixels, 12, 1, 1), (Rgb{255, 0, 0}));

    // Plane data that ends early leaves the rest of the picture black.
    const std::uint8_t* cut =
        buffer.expand(kDialTraits, {0xFF, 0xFF}, PreviewArea{0, 16, 2}, 0, 1, &length);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(pixelAt(cut, 48, 0, 15), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixelAt(cut, 48, 1, 0), kBlack);
}

TEST(ClockPreview, NoPreviewWithoutPlanesOrWithAnUnknownScreen)
{
    ClockPreviewBuffer buffer;
    int length = -1;
    EXPECT_EQ(buffer.expand(kDialTraits, {}, PreviewArea{0, 2, 2}, 0, 1, &length), nullptr);
    EXPECT_EQ(length, 0);
    // A damaged display record: a dot size the rows have no room for, a colour type without
    // planes.
    for (int dotSize : {0, -1, 4}) {
        length = -1;
        EXPECT_EQ(buffer.expand(kDialTraits, kTwoByTwo, PreviewArea{0, 2, 2}, 2, dotSize, &length),
                  nullptr);
        EXPECT_EQ(length, 0);
    }
    EXPECT_EQ(buffer.expand(kDialTraits, kTwoByTwo, PreviewArea{0, 2, 2}, -1, 1, &length), nullptr);
    EXPECT_EQ(buffer.expand(kDialTraits, kTwoByTwo, PreviewArea{0, 2, 2}, 3, 1, &length), nullptr);
}

TEST(ClockPreview, AreaInsideTheBorder)
{
    const ItemRect rect{21, 5, 10, 8};
    const auto area = previewArea(kDialTraits, rect, 2);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->left, 21);
    EXPECT_EQ(area->width, 6);
    EXPECT_EQ(area->height, 4);
    EXPECT_EQ(previewArea(kCalendarTraits, rect, 2)->left, 23);

    // Nothing inside the border: no preview, except the digital clock's single LED.
    EXPECT_FALSE(previewArea(kDialTraits, rect, 4));
    EXPECT_FALSE(previewArea(kTempTraits, ItemRect{0, 0, 4, 20}, 2));
    const auto timer = previewArea(kTimerTraits, rect, 5);
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->width, 1);
    EXPECT_EQ(timer->height, 1);
}

} // namespace
