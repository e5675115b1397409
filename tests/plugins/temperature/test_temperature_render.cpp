// The temperature item's preview: a sample reading with its unit sign in the item's colours at
// the value's position, on the canvas at the area's own x, expanded into the area's LED dots.

#include "plugins/item_frame/drawing/clock_fonts.h"
#include "plugins/item_frame/drawing/clock_preview.h"
#include "plugins/item_frame/item_plugin_traits.h"
#include "plugins/temperature/temperature_render.h"
#include "tests/plugins/temperature/temperature_item_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <climits>

namespace {

using temperaturetest::itemAt;
using temperaturetest::screenOf;

TEST(TemperaturePreview, TheSampleReadingIsSixteenCelsiusOrSixtyOneFahrenheitPlusTheCorrection)
{
    struct Case
    {
        int unitType;
        int correction;
        const char16_t* reading;
        const char16_t* sign;
    };
    const Case cases[] = {{1, 0, u"61", u"℉"},   {0, -3, u"13", u"℃"},   {0, 20, u"36", u"℃"},
                          {1, -20, u"41", u"℉"}, {0, -200, u"-4", u"℃"}, {1, 99, u"81", u"℉"}};
    for (const Case& c : cases) {
        TempItemParams item = itemAt(0, 0, 32, 16);
        item.UnitType = c.unitType;
        item.TemperatureCorrection = c.correction;
        EXPECT_EQ(temperature::SampleReading(item), QString::fromUtf16(c.reading)) << c.correction;
        EXPECT_EQ(temperature::UnitSign(item), QString::fromUtf16(c.sign));
    }
}

// Every lit pixel of the preview image: the number's colour left of where the unit sign starts,
// the unit's colour from there on.
TEST(TemperaturePreview, TheReadingAndItsUnitSignAreDrawnInTheirOwnColoursAtTheValuesPosition)
{
    struct Case
    {
        int fontColour;
        int unitColour;
        QRgb number;
        QRgb unit;
    };
    // White is drawn a little short of full blue; an index outside the list draws yellow.
    const Case cases[] = {{0, 1, qRgb(255, 0, 0), qRgb(0, 255, 0)},
                          {6, 9, qRgb(255, 255, 239), qRgb(255, 255, 0)},
                          {3, 4, qRgb(0, 0, 255), qRgb(255, 0, 255)}};
    for (const Case& c : cases) {
        TempItemParams item = itemAt(5, 0, 60, 24);
        item.FontClr = c.fontColour;
        item.UnitClr = c.unitColour;
        item.LeveX = 4;
        item.VertY = 3;
        const QImage picture = temperature::DrawPreviewImage(item, screenOf(2), {});
        ASSERT_EQ(picture.size(), QSize(60, 24));
        const QFont font = temperature::TempFont(item);
        const int unitX =
            4 + int(item_frame::clockTextSize(font, temperature::SampleReading(item)).width());
        int numberDots = 0;
        int unitDots = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y) & RGB_MASK;
                if (pixel == (qRgb(0, 0, 0) & RGB_MASK))
                    continue;
                EXPECT_GE(y, 3);
                EXPECT_GE(x, 4);
                EXPECT_EQ(pixel, (x < unitX ? c.number : c.unit) & RGB_MASK) << x << "," << y;
                ++(x < unitX ? numberDots : unitDots);
            }
        }
        EXPECT_GT(numberDots, 0);
        EXPECT_GT(unitDots, 0);
    }
}

// Only the controller centres a reading at 255: the preview draws it at column 255, outside
// this area.
TEST(TemperaturePreview, ACentredPositionIsDrawnAtTwoHundredFiftyFive)
{
    TempItemParams item = itemAt(0, 0, 64, 32);
    item.LeveX = 255;
    const QImage picture = temperature::DrawPreviewImage(item, screenOf(0), {});
    ASSERT_FALSE(picture.isNull());
    QImage dark(picture.size(), picture.format());
    dark.fill(Qt::black);
    EXPECT_EQ(picture, dark);

    item.LeveX = 0;
    item.VertY = 255;
    EXPECT_EQ(temperature::DrawPreviewImage(item, screenOf(0), {}), dark);
    // A damaged position far outside draws nothing either.
    item.LeveX = INT_MIN;
    item.VertY = 0;
    EXPECT_EQ(temperature::DrawPreviewImage(item, screenOf(0), {}), dark);
}

// The preview's canvas starts at the area's x, border included; the dots show the image inside
// the border, whatever the colour type.
TEST(TemperaturePreview, TheDotsShowThePreviewImageFromTheAreasOwnColumn)
{
    for (int colorType : {0, 1, 2}) {
        TempItemParams item = itemAt(13, 4, 28, 20);
        item.border.BorderType = 1;
        item.border.WidthMagic = 2;
        item.FontClr = 2;
        item.UnitClr = 1;
        item.LeveX = 1;
        item.VertY = 2;
        const RegionDisplayInfo display = screenOf(colorType);
        const std::optional<temperature::TempPreview> preview =
            temperature::RenderTempPreview(item, display, {});
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->area.left, 13);
        EXPECT_EQ(preview->area.width, 24);
        EXPECT_EQ(preview->area.height, 16);
        // 24 dots from column 13 (bit 5) reach into a fourth byte.
        ASSERT_EQ(preview->planes.size(), std::size_t((colorType + 1) * 4 * 16));

        item_frame::ClockPreviewBuffer buffer;
        int length = 0;
        const std::uint8_t* pixels = buffer.expand(item_frame::kTempTraits, preview->planes,
                                                   preview->area, colorType, 1, &length);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(length, 16 * 24 * 16);
        const QImage picture = temperature::DrawPreviewImage(item, display, {});
        const int stride = (24 * 3 + 3) / 4 * 4;
        int lit = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 24; ++x) {
                const std::uint8_t* dot = pixels + y * stride + x * 3;
                const bool red = qRed(picture.pixel(x, y)) >= 30;
                const bool green = colorType > 0 && qGreen(picture.pixel(x, y)) >= 30;
                EXPECT_EQ(dot[0] == 255, red) << colorType << ": " << x << "," << y;
                EXPECT_EQ(dot[1] == 255, green) << colorType << ": " << x << "," << y;
                lit += red;
            }
        }
        EXPECT_GT(lit, 0);
    }
}

TEST(TemperaturePreview, NothingIsPreviewedWhenTheBorderLeavesNoInside)
{
    TempItemParams item = itemAt(0, 0, 16, 40);
    item.border.BorderType = 1;
    item.border.WidthMagic = 8;
    EXPECT_FALSE(temperature::RenderTempPreview(item, screenOf(0), {}));
    // Too low for planes: an area, but nothing to show.
    item.border.BorderType = 0;
    item.rect.AreaH = 5;
    const auto low = temperature::RenderTempPreview(item, screenOf(0), {});
    ASSERT_TRUE(low);
    EXPECT_TRUE(low->planes.empty());
}

} // namespace
