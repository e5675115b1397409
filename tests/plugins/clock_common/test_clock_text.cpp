// The clock-type items' text measure and glyph cells, drawn in the program's LED face: how a cell
// is aligned, padded, underlined and packed for the controller.

#include "plugins/clock_common/clock_text.h"
#include "plugins/item_frame/drawing/clock_fonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

using clock_common::DrawGlyphCell;
using clock_common::GlyphAlignment;

QFont cellFont(bool underline = false)
{
    return item_frame::clockFont(QStringLiteral("LX_Font"), 12, false, false, underline);
}

bool inkAt(const QByteArray& cell, int width, int row, int column)
{
    const int rowBytes = width / 8;
    return (quint8(cell.at(row * rowBytes + column / 8)) & (0x80 >> (column % 8))) != 0;
}

// The first and last columns holding ink; (-1, -1) for a blank cell.
std::pair<int, int> inkColumns(const QByteArray& cell, int width, int height)
{
    int first = -1;
    int last = -1;
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            if (inkAt(cell, width, row, column)) {
                first = first < 0 ? column : first;
                last = column;
                break;
            }
        }
    }
    return {first, last};
}

TEST(ClockText, BlocksMeasureTheirLargestItem)
{
    const QFont font = cellFont();
    EXPECT_EQ(clock_common::SplitIntoGlyphs(QStringLiteral("年1,")),
              (QStringList{QStringLiteral("年"), QStringLiteral("1"), QStringLiteral(",")}));
    EXPECT_EQ(clock_common::MeasureClockText(font, QString()).width, 0);

    const clock_common::TextSize empty = clock_common::MeasureBlock(font, {});
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
    const clock_common::TextSize wide = clock_common::MeasureClockText(font, QStringLiteral("WW"));
    const clock_common::TextSize block =
        clock_common::MeasureBlock(font, {QStringLiteral("i"), QStringLiteral("WW")});
    EXPECT_GT(wide.width, clock_common::MeasureClockText(font, QStringLiteral("i")).width);
    EXPECT_EQ(block.width, wide.width);
    EXPECT_GT(block.height, 0);
}

TEST(ClockText, ACellPacksABitPerDotOrNothing)
{
    const QFont font = cellFont();
    const QByteArray cell = DrawGlyphCell(font, QStringLiteral("8"), 16, 14, GlyphAlignment::Left);
    EXPECT_EQ(cell.size(), 2 * 14);
    EXPECT_NE(cell, QByteArray(cell.size(), '\0'));
    // Widths the controller cannot step through whole bytes, and empty cells, pack to nothing.
    const int sizes[][2] = {{13, 14}, {0, 14}, {-8, 14}, {16, 0}};
    for (const auto& [width, height] : sizes) {
        EXPECT_TRUE(DrawGlyphCell(font, QStringLiteral("8"), width, height, GlyphAlignment::Centred)
                        .isEmpty())
            << width << " x " << height;
    }
}

TEST(ClockText, TheTextStandsAtTheLeftEdgeOrInTheMiddle)
{
    const QFont font = cellFont();
    const int width = 32;
    const int height = 14;
    const auto [leftFirst, leftLast] =
        inkColumns(DrawGlyphCell(font, QStringLiteral("1"), width, height, GlyphAlignment::Left),
                   width, height);
    ASSERT_GE(leftFirst, 0);
    EXPECT_LE(leftFirst, 2);
    // Centred, the glyph moves right by half of what its advance leaves of the cell.
    const double advance = clock_common::MeasureClockText(font, QStringLiteral("1")).width;
    const auto [first, last] =
        inkColumns(DrawGlyphCell(font, QStringLiteral("1"), width, height, GlyphAlignment::Centred),
                   width, height);
    EXPECT_EQ(last - first, leftLast - leftFirst);
    EXPECT_NEAR(first - leftFirst, (width - advance) / 2, 1.0);
}

TEST(ClockText, TextLaidOutInItsOwnWidthLeavesThePaddingBlank)
{
    const QFont font = cellFont();
    // "W" is wider than 5 dots: the columns from 5 on stay blank, however the text would run on.
    const QByteArray cell =
        DrawGlyphCell(font, QStringLiteral("W"), 16, 14, GlyphAlignment::Centred, 5);
    ASSERT_EQ(cell.size(), 2 * 14);
    const auto [first, last] = inkColumns(cell, 16, 14);
    EXPECT_GE(first, 0);
    EXPECT_LT(last, 5);
}

TEST(ClockText, AnUnderlineReachesBothEdgesAndNeverBecomesABar)
{
    const QFont font = cellFont(true);
    // A cell as high as the font holds its underline in the bottom row.
    const int height = int(clock_common::MeasureClockText(font, QStringLiteral("8")).height);
    for (GlyphAlignment alignment : {GlyphAlignment::Left, GlyphAlignment::Centred}) {
        const QByteArray cell = DrawGlyphCell(font, QStringLiteral("8"), 16, height, alignment, 13);
        ASSERT_EQ(cell.size(), 2 * height);
        EXPECT_EQ(cell.right(2), QByteArray(2, char(0xFF)));
    }
    const QByteArray plain =
        DrawGlyphCell(cellFont(), QStringLiteral("8"), 16, height, GlyphAlignment::Centred);
    EXPECT_NE(plain.right(2), QByteArray(2, char(0xFF)));

    // Below the underline a taller cell stays blank instead of turning into a bar.
    const QByteArray tall =
        DrawGlyphCell(font, QStringLiteral("8"), 16, 2 * height, GlyphAlignment::Left);
    ASSERT_EQ(tall.size(), 2 * 2 * height);
    EXPECT_EQ(tall.right(2 * 6), QByteArray(2 * 6, '\0'));
    EXPECT_NE(tall, QByteArray(tall.size(), '\0'));
}

} // namespace
