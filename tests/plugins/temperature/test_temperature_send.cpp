// The temperature item's send data: the header the controller reads, the glyph cells it composes
// the reading from, and the background planes on the controller's byte grid, with and without the
// program's editor library drawing the fixed text.

#include "plugins/clock_common/clock_text.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "plugins/temperature/temperature_render.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/plugins/temperature/temperature_item_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

using clock_common::roundUpTo8;
using clocktest::readBigEndian;
using temperaturetest::itemAt;
using temperaturetest::screenOf;

TEST(TemperatureSend, TheCorrectionIsSentInSignAndMagnitudeHeldToTwentyDegrees)
{
    struct Case
    {
        int correction;
        quint8 byte;
    };
    // A damaged file's -200 would otherwise come out as 0x48, read as +72.
    const Case cases[] = {{-20, 0x94},  {20, 0x14},  {0, 0x00},   {-5, 0x85},     {7, 0x07},
                          {-200, 0x94}, {200, 0x14}, {-21, 0x94}, {INT_MIN, 0x94}};
    const RegionDisplayInfo display = screenOf(0);
    for (const Case& c : cases) {
        TempItemParams item = itemAt(0, 0, 32, 16);
        item.TemperatureCorrection = c.correction;
        const QByteArray sent = temperature::BuildTempSendData(item, display, {});
        EXPECT_EQ(quint8(sent.at(8)), c.byte) << c.correction;
    }
}

TEST(TemperatureSend, TheHeaderCarriesTheItemsChoicesAndCellSizes)
{
    TempItemParams item = itemAt(3, 2, 40, 20);
    item.UnitType = 1;
    item.FontClr = 5;
    item.UnitClr = 2;
    item.LeveX = 255; // centred by the controller
    item.VertY = 0x1234;
    const QByteArray sent = temperature::BuildTempSendData(item, screenOf(1), {});
    const temperature::TempGlyphCells glyphs = temperature::DrawTempGlyphs(item);

    EXPECT_EQ(sent.left(8).toHex(), QByteArray("0103050200ff1234"));
    EXPECT_EQ(readBigEndian(sent, 9, 2), quint32(glyphs.digitWidth));
    EXPECT_EQ(readBigEndian(sent, 11, 2), quint32(glyphs.cellHeight));
    EXPECT_EQ(readBigEndian(sent, 13, 2), quint32(glyphs.unitWidth));
    EXPECT_EQ(sent.at(19), 0);
    // Two planes of a 48-wide canvas (40 dots from column 3), 20 rows.
    const quint32 glyphOffset = readBigEndian(sent, 15, 4);
    EXPECT_EQ(glyphOffset, 20u + 2 * 48 * 20 / 8);
    EXPECT_EQ(sent.mid(glyphOffset), glyphs.cells);
}

TEST(TemperatureSend, ColourBytesAreExchangedOnlyOnFullColourScreensWithTheRgbOrderFlag)
{
    struct Case
    {
        int colorType;
        bool swap;
        int index;
        int sent;
    };
    const Case cases[] = {{2, true, 1, 3},  {2, true, 4, 2},  {2, true, 9, 0}, {2, true, 6, 6},
                          {2, false, 1, 1}, {2, false, 9, 9}, {1, true, 1, 1}};
    for (const Case& c : cases) {
        TempItemParams item = itemAt(0, 0, 32, 16);
        item.FontClr = c.index;
        item.UnitClr = c.index;
        const QByteArray sent =
            temperature::BuildTempSendData(item, screenOf(c.colorType, c.swap), {});
        EXPECT_EQ(sent.at(2), c.sent) << c.colorType << " " << c.swap << " " << c.index;
        EXPECT_EQ(sent.at(3), c.sent) << c.colorType << " " << c.swap << " " << c.index;
    }
}

// The glyph block follows the planes: 20 + (colour type + 1) x canvas width x h / 8.
TEST(TemperatureSend, TheGlyphBlockFollowsTheBackgroundPlanesOfTheContentInsideTheBorder)
{
    struct Case
    {
        int x, width, height, border, colorType;
        quint32 offset;
    };
    const Case cases[] = {
        {11, 24, 16, 2, 0, 20 + 1 * 32 * 12 / 8}, // content from 13, 20 wide: 32 wide
        {11, 24, 16, 2, 2, 20 + 3 * 32 * 12 / 8},
        {8, 16, 8, 0, 1, 20 + 2 * 16 * 8 / 8},
        {0, 32, 5, 0, 2, 20},  // lower than 6
        {0, 32, 16, 8, 2, 20}, // nothing inside the border
        {0, 32, 16, 16, 0, 20},
    };
    for (const Case& c : cases) {
        TempItemParams item = itemAt(c.x, 0, c.width, c.height);
        item.border.BorderType = c.border > 0;
        item.border.WidthMagic = c.border;
        const RegionDisplayInfo display = screenOf(c.colorType);
        const QByteArray sent = temperature::BuildTempSendData(item, display, {});
        EXPECT_EQ(readBigEndian(sent, 15, 4), c.offset) << c.x << " " << c.width << "x" << c.height;
        EXPECT_EQ(sent.size(),
                  qsizetype(c.offset) + temperature::DrawTempGlyphs(item).cells.size());
        // Without the editor library the background is there and dark.
        EXPECT_EQ(sent.mid(20, c.offset - 20).count('\0'), qsizetype(c.offset) - 20);
    }
}

TEST(TemperatureSend, DigitAndUnitCellsAreDrawnAtTheirTopLeftInTheItemsFace)
{
    TempItemParams item = itemAt(0, 0, 64, 32);
    for (int size : {9, 20}) {
        item.FontSize = size;
        const temperature::TempGlyphCells glyphs = temperature::DrawTempGlyphs(item);
        ASSERT_GT(glyphs.digitWidth, 0);
        ASSERT_GT(glyphs.unitWidth, 0);
        ASSERT_GE(glyphs.cellHeight, size);
        const qsizetype digitBytes =
            qsizetype(roundUpTo8(glyphs.digitWidth) / 8) * glyphs.cellHeight;
        const qsizetype unitBytes = qsizetype(roundUpTo8(glyphs.unitWidth) / 8) * glyphs.cellHeight;
        ASSERT_EQ(glyphs.cells.size(), 12 * digitBytes + 2 * unitBytes);
        const auto digitCell = [&](int i) { return glyphs.cells.mid(i * digitBytes, digitBytes); };
        const auto inked = [](const QByteArray& cell) { return cell.count('\0') < cell.size(); };
        EXPECT_TRUE(inked(digitCell(0))) << "the minus";
        EXPECT_FALSE(inked(digitCell(11))) << "the space";
        for (int digit = 0; digit < 10; ++digit)
            EXPECT_TRUE(inked(digitCell(1 + digit))) << digit;
        EXPECT_NE(digitCell(1), digitCell(2));
        const QByteArray celsius = glyphs.cells.mid(12 * digitBytes, unitBytes);
        const QByteArray fahrenheit = glyphs.cells.mid(12 * digitBytes + unitBytes, unitBytes);
        EXPECT_TRUE(inked(celsius));
        EXPECT_TRUE(inked(fahrenheit));
        EXPECT_NE(celsius, fahrenheit);
        // Every digit's ink fits the digit width the controller steps by.
        const QFont font = temperature::TempFont(item);
        for (QChar c : temperature::kDigitGlyphs)
            EXPECT_LE(temperature::MeasureGlyph(font, c).width, glyphs.digitWidth + 0.1) << size;
    }
}

// A damaged file's font size is drawn at the nearest size the editor lists.
TEST(TemperatureSend, AFontSizeOutsideTheListIsDrawnAtTheNearestListedSize)
{
    TempItemParams item = itemAt(0, 0, 64, 32);
    const auto cellsAt = [&](int size) {
        item.FontSize = size;
        return temperature::DrawTempGlyphs(item).cells;
    };
    EXPECT_EQ(cellsAt(INT_MAX), cellsAt(79));
    EXPECT_EQ(cellsAt(-5), cellsAt(8));
    EXPECT_NE(cellsAt(8), cellsAt(79));
}

// The program's editor library renders the fixed text, with no editor window; these tests place
// what it renders.
class TemperatureBackground : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(library.load()) << "the program's editor library"; }
    void TearDown() override
    {
        library.freeBuffer(text);
        library.unload();
    }

    // Gives `item` a fixed text in the program's LED face, `colour` its one colour (RTF
    // colour table entry).
    void setText(TempItemParams& item, const char* colour)
    {
        const QByteArray rtf = QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}{\\colortbl;") +
                               colour + ";}\\f0\\fs20\\cf1 8}";
        text = static_cast<std::uint8_t*>(library.allocBuffer(int(rtf.size())));
        ASSERT_NE(text, nullptr);
        std::memcpy(text, rtf.constData(), std::size_t(rtf.size()));
        item.Back_Text_Temp = text;
        item.fixedTextLength = int(rtf.size());
    }

    // The library's own page of the item's inside, for comparison.
    QByteArray libraryPage(const TempItemParams& item, const RegionDisplayInfo& display)
    {
        std::optional<EditorItemRecord> record = item_frame::editorItemRecord(&item, &display);
        const EditorRenderResult* page = library.functions()->RenderPlanes(nullptr, 1, &*record);
        if (page == nullptr || page->data == nullptr)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(page->data),
                          page->length / page->pageCount);
    }

    item_frame::EditorLibraryBinding library;
    std::uint8_t* text = nullptr;
};

bool bitAt(const QByteArray& planes, int at)
{
    return (quint8(planes.at(at / 8)) & (0x80u >> (at % 8))) != 0;
}

// The inside starts at column 13 (border 2 from 11): its first dot is bit 5 of a 32-wide canvas.
// The text stands at BackX, BackY inside it; what leaves the inside is cut off.
TEST_F(TemperatureBackground, TheFixedTextStandsAtItsPositionInsideTheBorderOnTheByteGrid)
{
    TempItemParams item = itemAt(11, 0, 24, 18);
    item.border.BorderType = 1;
    item.border.WidthMagic = 2;
    item.BackX = 3;
    item.BackY = 2;
    setText(item, "\\red255\\green0\\blue0");
    const RegionDisplayInfo display = screenOf(0);
    const QByteArray page = libraryPage(item, display);
    ASSERT_FALSE(page.isEmpty());
    const std::vector<std::uint8_t> sent =
        temperature::SendBackgroundPlanes(item, display, &library);
    ASSERT_EQ(sent.size(), std::size_t(32 * 14 / 8));
    const QByteArray planes(reinterpret_cast<const char*>(sent.data()), qsizetype(sent.size()));

    const int w = 20;
    const int h = 14;
    const int pageRowBits = roundUpTo8(5 + w);
    int lit = 0;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const int fromRow = row - item.BackY;
            const int fromColumn = column - item.BackX;
            const bool expected = fromRow >= 0 && fromColumn >= 0 &&
                                  bitAt(page, fromRow * pageRowBits + 5 + fromColumn);
            EXPECT_EQ(bitAt(planes, row * 32 + 5 + column), expected) << row << "," << column;
            lit += expected;
        }
    }
    EXPECT_GT(lit, 0) << "the library drew no text";
    // Nothing outside the inside.
    for (int row = 0; row < h; ++row) {
        for (int column : {0, 1, 2, 3, 4, 25, 26, 31})
            EXPECT_FALSE(bitAt(planes, row * 32 + column)) << row << "," << column;
    }
}

// The screen's green and blue lines are exchanged: green text goes to the blue plane. The send
// data carries the planes between the header and the glyph block.
TEST_F(TemperatureBackground, GreenTextLightsTheBluePlaneOnAScreenWithTheRgbOrderFlag)
{
    TempItemParams item = itemAt(0, 0, 32, 16);
    setText(item, "\\red0\\green255\\blue0");
    const auto planeInk = [](const QByteArray& sent, int plane) {
        const QByteArray bytes = sent.mid(20 + plane * 64, 64);
        return bytes.size() - bytes.count('\0');
    };
    const QByteArray plain = temperature::BuildTempSendData(item, screenOf(2, false), &library);
    const QByteArray swapped = temperature::BuildTempSendData(item, screenOf(2, true), &library);
    ASSERT_EQ(readBigEndian(plain, 15, 4), 20u + 3 * 64);
    EXPECT_EQ(planeInk(plain, 0), 0);
    EXPECT_GT(planeInk(plain, 1), 0);
    EXPECT_EQ(planeInk(plain, 2), 0);
    EXPECT_EQ(planeInk(swapped, 0), 0);
    EXPECT_EQ(planeInk(swapped, 1), 0);
    EXPECT_EQ(swapped.mid(20 + 128, 64), plain.mid(20 + 64, 64));
    EXPECT_EQ(swapped.mid(20 + 192), plain.mid(20 + 192));
}

} // namespace
