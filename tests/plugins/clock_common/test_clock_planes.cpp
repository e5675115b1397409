// The planes the clock-type items pack their pictures into, and the colour indexes they send.

#include "plugins/clock_common/clock_planes.h"
#include "plugins/item_frame/drawing/clock_colors.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include "plugin-api/region_records.h"

#include <gtest/gtest.h>

namespace {

using namespace item_frame;
using namespace clock_common;

QImage picture(int width, int height, QRgb fill = qRgb(0, 0, 0))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

TEST(ClockPlanes, ChannelsLightTheirPlanesAtOrAboveTheThreshold)
{
    QImage image = picture(16, 6);
    image.setPixel(0, 0, qRgb(30, 29, 31)); // red at the threshold, green below, blue above
    image.setPixel(9, 1, qRgb(0, 30, 0));
    image.setPixel(15, 5, qRgb(255, 255, 255));

    const std::vector<std::uint8_t> planes = packPlanes(image, 2, 30);
    ASSERT_EQ(planes.size(), 3u * 2 * 6);
    const std::uint8_t* red = planes.data();
    const std::uint8_t* green = red + 12;
    const std::uint8_t* blue = green + 12;
    EXPECT_EQ(red[0], 0x80);
    EXPECT_EQ(green[0], 0x00);
    EXPECT_EQ(blue[0], 0x80);
    EXPECT_EQ(green[3], 0x40); // row 1, column 9: second byte, second bit
    EXPECT_EQ(red[11], 0x01);
    EXPECT_EQ(green[11], 0x01);
    EXPECT_EQ(blue[11], 0x01);

    // One plane on a single-colour screen, two on a two-colour one; blue never counts.
    EXPECT_EQ(packPlanes(image, 0, 30).size(), 12u);
    const std::vector<std::uint8_t> twoColour = packPlanes(image, 1, 30);
    ASSERT_EQ(twoColour.size(), 24u);
    EXPECT_EQ(twoColour[0], 0x80);
    EXPECT_EQ(twoColour[12], 0x00);
}

TEST(ClockPlanes, ExchangedGreenAndBlueLightStrictlyAboveTheThreshold)
{
    QImage image = picture(8, 6);
    image.setPixel(0, 0, qRgb(30, 31, 0)); // green above: the blue plane
    image.setPixel(1, 0, qRgb(0, 0, 31));  // blue above: the green plane
    image.setPixel(2, 0, qRgb(0, 30, 30)); // at the threshold: neither

    const std::vector<std::uint8_t> planes = packPlanes(image, 2, 30, PlaneExchange::GreenBlue);
    ASSERT_EQ(planes.size(), 18u);
    EXPECT_EQ(planes[0], 0x80);  // red still at or above
    EXPECT_EQ(planes[6], 0x40);  // green plane
    EXPECT_EQ(planes[12], 0x80); // blue plane
    // Only full colour has the exchange.
    EXPECT_EQ(packPlanes(image, 1, 30, PlaneExchange::GreenBlue)[6], 0xA0);
}

TEST(ClockPlanes, PicturesTheControllerCannotTakeGiveNoPlanes)
{
    struct Case
    {
        int width, height;
        bool packed;
    };
    const Case cases[] = {{8, 6, true},  {24, 100, true}, {7, 6, false}, {12, 8, false},
                          {8, 5, false}, {0, 0, false},   {16, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(!packPlanes(picture(c.width, c.height, qRgb(255, 0, 0)), 0, 30).empty(), c.packed)
            << c.width << " x " << c.height;
    EXPECT_TRUE(packPlanes(picture(8, 6), 3, 30).empty());
}

// The controller takes rows on whole bytes of the screen's columns: a picture whose left edge is
// column 13 and which is 20 wide stands at bit 5 of a 32-wide span starting at column 8.
TEST(ClockPlanes, PicturesGoOntoTheScreensByteGrid)
{
    struct Case
    {
        int left;
        int width;
        int spanWidth;
        int column;
        int spanLeft;
    };
    const Case cases[] = {{13, 20, 32, 5, 8},
                          {16, 16, 16, 0, 16},
                          {0, 20, 24, 0, 0},
                          {7, 1, 8, 7, 0},
                          {-3, 4, 16, 5, -8}};
    for (const Case& c : cases) {
        const QImage drawn = picture(c.width, 10, qRgb(255, 255, 255));
        const QImage span = placeOnByteGrid(drawn, c.left);
        ASSERT_EQ(span.width(), c.spanWidth) << c.left << "+" << c.width;
        ASSERT_EQ(span.height(), 10);
        for (int x = 0; x < span.width(); ++x) {
            const bool inside = x >= c.column && x < c.column + c.width;
            EXPECT_EQ(span.pixel(x, 9), inside ? qRgb(255, 255, 255) : qRgb(0, 0, 0))
                << c.left << "+" << c.width << " at " << x;
        }

        const GridPlanes packed = packOnByteGrid(drawn, c.left, 1, 30);
        EXPECT_EQ(packed.planes, packPlanes(span, 1, 30)) << c.left << "+" << c.width;
        EXPECT_EQ(packed.left, c.spanLeft) << c.left << "+" << c.width;
        EXPECT_EQ(packed.rowBytes, c.spanWidth / 8);
        EXPECT_EQ(packed.rows, 10);
        EXPECT_EQ(packed.planeCount, 2);
    }
    EXPECT_TRUE(placeOnByteGrid(QImage(), 5).isNull());
    // Lower than 6: nothing the controller takes, and nothing said of where it would stand.
    const GridPlanes low = packOnByteGrid(picture(16, 5), 13, 0, 30);
    EXPECT_TRUE(low.planes.empty());
    EXPECT_EQ(low.rowBytes, 0);
    EXPECT_EQ(low.rows, 0);
}

TEST(ClockPlanes, ThresholdAndExchangeOfEachPlugin)
{
    RegionDisplayInfo display;
    display.nTextScan = 77;
    display.nColorType = 2;
    display.bSwapBG = 1;
    EXPECT_EQ(planeThreshold(kTimerTraits, display), 77);
    EXPECT_EQ(planeThreshold(kTempTraits, display), 30);
    EXPECT_EQ(sendPlaneExchange(kTimerTraits, display), PlaneExchange::None);
    EXPECT_EQ(sendPlaneExchange(kTimingTraits, display), PlaneExchange::GreenBlue);
    EXPECT_EQ(sendPlaneExchange(kTempTraits, display), PlaneExchange::GreenBlue);
    display.bSwapBG = 0;
    EXPECT_EQ(sendPlaneExchange(kTempTraits, display), PlaneExchange::None);
    display.bSwapBG = 1;
    display.nColorType = 1;
    EXPECT_EQ(sendPlaneExchange(kTempTraits, display), PlaneExchange::None);
}

TEST(ClockColors, IndexesSentForEachScreen)
{
    struct Case
    {
        int colorType;
        int swap;
        ColorMapScope scope;
        std::vector<int> sent; // for the indexes -1, 0 .. 7, 8
    };
    const std::vector<int> unchanged = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> exchanged = {0, 0, 3, 4, 1, 2, 5, 6, 7, 0};
    const Case cases[] = {
        {2, 1, ColorMapScope::FullColour, exchanged},
        {2, 0, ColorMapScope::FullColour, unchanged},
        {1, 1, ColorMapScope::FullColour, unchanged},
        {1, 1, ColorMapScope::NotSingleColour, exchanged},
        {0, 1, ColorMapScope::NotSingleColour, unchanged},
        {2, 1, ColorMapScope::NotSingleColour, exchanged},
    };
    for (const Case& c : cases) {
        RegionDisplayInfo display;
        display.nColorType = c.colorType;
        display.bSwapBG = c.swap;
        std::vector<int> sent;
        for (int index = -1; index <= 8; ++index)
            sent.push_back(mapColorIndex(index, display, c.scope));
        EXPECT_EQ(sent, c.sent) << "colour type " << c.colorType << " swap " << c.swap;
    }
}

TEST(ClockColors, DrawingColours)
{
    const QRgb expected[] = {qRgb(255, 0, 0),     qRgb(0, 255, 0),   qRgb(255, 255, 0),
                             qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255),
                             qRgb(255, 255, 255), qRgb(0, 0, 0)};
    for (int index = 0; index < kClockColorCount; ++index)
        EXPECT_EQ(colorOfIndex(index), expected[index]) << index;
    EXPECT_EQ(colorOfIndex(8), qRgb(0, 0, 0));
    EXPECT_EQ(colorOfIndex(-1), qRgb(0, 0, 0));
}

} // namespace
