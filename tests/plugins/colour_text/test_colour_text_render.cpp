// The multi-colour text's frames as the controller and the preview receive them: the byte grid
// of the area, both block headers, frames drawn in the program's LED face (golden dots worked out
// from the face's dot tables: at 8 pixels one dot is one pixel, at 16 pixels two), alignment,
// character backgrounds, the white filter, the plane order of exchanged lines and the preview's
// LED dots.

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/language_texts.h"
#include "plugins/colour_text/colour_text_render.h"
#include "plugins/colour_text/frames/colour_text_bidi.h"
#include "plugins/colour_text/frames/colour_text_glyphs.h"
#include "tests/plugins/colour_text/colour_text_render_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using colour_text::TextBlock;
using colour_text::TextFrameGeometry;
using colourtext::ColourTextArea;
using colourtext::ledRun;
using colourtext::planeRows;
using colourtext::rtfOf;
using RenderedRows = std::vector<std::string>;

constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);

const std::uint8_t* frameOf(const TextBlock& block, int header, int slot)
{
    return block.bytes.data() + header + std::size_t(slot) * std::size_t(block.frameLength);
}

const std::uint8_t* sendFrame(const TextBlock& block, int slot)
{
    return frameOf(block, colour_text::kSendBlockHeaderBytes, slot);
}

const std::uint8_t* blockFrame(const TextBlock& block, int slot)
{
    return frameOf(block, colour_text::kFrameBlockHeaderBytes, slot);
}

// The letter A of the LED face at 6 pt: five dots and a blank column, a blank row under it.
const RenderedRows kLetterA6 = {".###..", "#...#.", "#...#.", "#####.",
                                "#...#.", "#...#.", "#...#.", "......"};

RenderedRows padded(const RenderedRows& rows, int left, int width)
{
    RenderedRows result;
    for (const std::string& row : rows)
        result.push_back(std::string(std::size_t(left), '.') + row +
                         std::string(std::size_t(width - left) - row.size(), '.'));
    return result;
}

TEST(ColourTextGeometry, RowsKeepTheScreensByteGrid)
{
    struct Case
    {
        int x0, w0, lead, rowBytes;
    };
    const Case cases[] = {
        {3, 10, 3, 2}, {8, 16, 0, 2}, {7, 2, 7, 2}, {0, 16, 0, 2}, {-3, 10, 5, 2}};
    for (const Case& c : cases) {
        ColorTextItemParams params;
        params.rect = {c.x0, 0, c.w0, 8};
        const TextFrameGeometry g = colour_text::FrameGeometry(params, 0);
        EXPECT_EQ(g.lead, c.lead) << c.x0 << "," << c.w0;
        EXPECT_EQ(g.rowBytes, c.rowBytes) << c.x0 << "," << c.w0;
        // Three planes triple a frame.
        EXPECT_EQ(colour_text::FrameGeometry(params, 2).frameLength(), 3 * g.frameLength());
    }
    ColorTextItemParams bordered;
    bordered.rect = {5, 2, 20, 12};
    bordered.border = {.BorderType = 1, .WidthMagic = 2};
    const TextFrameGeometry g = colour_text::FrameGeometry(bordered, 1);
    EXPECT_EQ(g.x0, 7);
    EXPECT_EQ(g.y0, 4);
    EXPECT_EQ(g.w0, 16);
    EXPECT_EQ(g.h0, 8);
    EXPECT_EQ(g.frameLength(), 2 * 8 * 3);
}

TEST(ColourTextGlyphs, TwelvePointsDrawAtSixteenPixels)
{
    EXPECT_EQ(colour_text::EmPixels(24), 16); // 240 twips
    EXPECT_EQ(colour_text::EmPixels(12), 8);
    EXPECT_EQ(colour_text::EmPixels(25), 16); // truncated
}

TEST(ColourTextBidi, RightToLeftRunsGoToTheFront)
{
    // a b, Hebrew alef bet, c d.
    const std::vector<char32_t> text = {U'a', U'b', 0x05D0, 0x05D1, U'c', U'd'};
    EXPECT_EQ(colour_text::DisplayOrder(text, 6), (std::vector<int>{4, 5, 3, 2, 0, 1}));
    // Characters without a glyph are left out of the order.
    EXPECT_EQ(colour_text::DisplayOrder(text, 3), (std::vector<int>{2, 0, 1}));
    const std::vector<char32_t> latin = {U'a', U'b', U'c'};
    EXPECT_EQ(colour_text::DisplayOrder(latin, 3), (std::vector<int>{0, 1, 2}));
}

TEST(ColourTextGlyphs, CellsStandInDisplayOrder)
{
    // Each character on a background of its own, read back from its cell's blank last column.
    const QString characters[] = {QStringLiteral("a"),    QStringLiteral("b"),
                                  QString(QChar(0x05D0)), QString(QChar(0x05D1)),
                                  QStringLiteral("c"),    QStringLiteral("d")};
    RichDocument document;
    for (int i = 0; i < 6; ++i)
        document.paragraphs.front().runs.push_back(
            ledRun(characters[i], 12, std::nullopt, qRgb(10 * (i + 1), 0, 0)));
    const colour_text::GlyphLine line = colour_text::BuildGlyphs(document, 200, 0);
    std::vector<int> order;
    for (const QImage& glyph : line.glyphs)
        order.push_back(qRed(glyph.pixel(glyph.width() - 1, 0)) / 10 - 1);
    EXPECT_EQ(order, (std::vector<int>{4, 5, 3, 2, 0, 1}));
}

TEST(ColourTextGlyphs, LineBreaksAreDroppedAndTheWidthIsKept)
{
    RichDocument document;
    document.paragraphs.front().runs = {ledRun(QStringLiteral("A\nB"), 12)};
    RichParagraph second;
    second.runs = {ledRun(QStringLiteral("C"), 12)};
    document.paragraphs.push_back(second);
    // Three 6-dot cells; the running width starts at the border.
    EXPECT_EQ(colour_text::BuildGlyphs(document, 19, 0).glyphs.size(), 3u);
    // A text that reaches the inner width exactly loses its last character.
    EXPECT_EQ(colour_text::BuildGlyphs(document, 18, 0).glyphs.size(), 2u);
    EXPECT_EQ(colour_text::BuildGlyphs(document, 20, 2).glyphs.size(), 2u);
}

TEST(ColourTextFrames, SixPointLetterInTheLedFace)
{
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12)}), {0, 0, 16, 8}, 0);
    area.item().Pages = 0;
    const TextBlock block = colour_text::BuildFrameBlock(area.item(), area.display(), area.context);
    ASSERT_TRUE(block.ok());
    EXPECT_EQ(planeRows(blockFrame(block, 0), area.geometry(), 0), padded(kLetterA6, 0, 16));
}

TEST(ColourTextFrames, TwelvePointLetterInGreenOnAFullColourScreen)
{
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("1"), 24, kGreen)}), {0, 0, 16, 16}, 2);
    area.item().Pages = 0;
    const TextBlock block = colour_text::BuildFrameBlock(area.item(), area.display(), area.context);
    ASSERT_TRUE(block.ok());
    const RenderedRows one = {
        "....##..........", "....##..........", "..####..........", "..####..........",
        "....##..........", "....##..........", "....##..........", "....##..........",
        "....##..........", "....##..........", "....##..........", "....##..........",
        "..######........", "..######........", "................", "................"};
    const RenderedRows dark(16, std::string(16, '.'));
    EXPECT_EQ(planeRows(blockFrame(block, 0), area.geometry(), 0), dark);
    EXPECT_EQ(planeRows(blockFrame(block, 0), area.geometry(), 1), one);
    EXPECT_EQ(planeRows(blockFrame(block, 0), area.geometry(), 2), dark);
}

TEST(ColourTextFrames, AlignmentIsTakenInTheInnerWidth)
{
    struct Case
    {
        RichAlignment alignment;
        int left; // inner column of the letter
    };
    // x0 = 3, w0 = 21: the rows carry 3 bits before and none after the area.
    const Case cases[] = {{RichAlignment::Left, 0},
                          {RichAlignment::Right, 15},
                          {RichAlignment::Centre, 7},
                          {RichAlignment::Justify, 7}};
    for (const Case& c : cases) {
        ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12)}, c.alignment), {3, 0, 21, 8},
                            0);
        area.item().Pages = 0;
        const TextBlock block =
            colour_text::BuildSendBlock(area.item(), area.display(), area.context);
        ASSERT_TRUE(block.ok());
        EXPECT_EQ(planeRows(sendFrame(block, 0), area.geometry(), 0), padded(kLetterA6, c.left, 21))
            << int(c.alignment);
    }
}

TEST(ColourTextFrames, LowTextStandsInTheMiddleExceptInTheWave)
{
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12)}), {0, 0, 16, 16}, 0);
    area.item().Pages = 0;
    RenderedRows centred(4, std::string(16, '.'));
    for (const std::string& row : padded(kLetterA6, 0, 16))
        centred.push_back(row);
    centred.resize(16, std::string(16, '.'));
    const TextBlock still = colour_text::BuildFrameBlock(area.item(), area.display(), area.context);
    EXPECT_EQ(planeRows(blockFrame(still, 0), area.geometry(), 0), centred);

    // The wave at frame 0: amplitude 4, the first glyph at row 8 - trunc(4 + 4 sin 0) = 4, from
    // the top of the frame.
    area.item().Effect = 0;
    const TextBlock wave = colour_text::BuildFrameBlock(area.item(), area.display(), area.context);
    EXPECT_EQ(planeRows(blockFrame(wave, 0), area.geometry(), 0), centred);
}

TEST(ColourTextFrames, CharacterBackgroundFillsItsCell)
{
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12, std::nullopt, kBlue)}), {0, 0, 8, 8},
                        2);
    area.item().Pages = 0;
    const TextBlock block = colour_text::BuildFrameBlock(area.item(), area.display(), area.context);
    ASSERT_TRUE(block.ok());
    const RenderedRows red = padded(kLetterA6, 0, 8);
    RenderedRows blue;
    for (const std::string& row : red) {
        std::string cell;
        for (std::size_t c = 0; c < row.size(); ++c)
            cell += c < 6 && row[c] == '.' ? '#' : '.';
        blue.push_back(cell);
    }
    EXPECT_EQ(planeRows(blockFrame(block, 0), area.geometry(), 0), red);
    EXPECT_EQ(planeRows(blockFrame(block, 0), area.geometry(), 1), RenderedRows(8, "........"));
    EXPECT_EQ(planeRows(blockFrame(block, 0), area.geometry(), 2), blue);
}

TEST(ColourTextFrames, WhiteFilterKeepsWhiteTextDark)
{
    for (int filter : {0, 1}) {
        ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12, kWhite)}), {0, 0, 8, 8}, 2);
        area.item().Pages = 0;
        area.display().nTextProcess = filter;
        const TextBlock block =
            colour_text::BuildFrameBlock(area.item(), area.display(), area.context);
        ASSERT_TRUE(block.ok());
        for (int plane = 0; plane < 3; ++plane) {
            EXPECT_EQ(planeRows(blockFrame(block, 0), area.geometry(), plane),
                      filter ? RenderedRows(8, "........") : padded(kLetterA6, 0, 8))
                << filter << " " << plane;
        }
    }
}

TEST(ColourTextBlocks, HeadersCarryTheItemsTiming)
{
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12)}), {3, 5, 16, 8}, 0);
    ColorTextItemParams& item = area.item();
    item.Delay = 300;
    item.Speed = 137;
    item.Effect = 9;
    item.PlayTimes = 0x1234;
    item.EnablePlayTimes = 0;
    item.Pages = 2;
    const TextBlock frames = colour_text::BuildFrameBlock(item, area.display(), area.context);
    const TextBlock send = colour_text::BuildSendBlock(item, area.display(), area.context);
    ASSERT_TRUE(frames.ok());
    ASSERT_TRUE(send.ok());
    const std::int64_t frameLength = 3 * 8;
    EXPECT_EQ(frames.frameLength, frameLength);
    EXPECT_EQ(frames.slots, 3);
    const std::vector<std::uint8_t> frameHeader = {0,  3,  0, 5,   0, 16, 0, 8,    0,    0, 0,
                                                   24, 44, 0, 141, 9, 0,  0, 0x12, 0x34, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(frames.bytes.begin(), frames.bytes.begin() + 22),
              frameHeader);
    EXPECT_EQ(frames.bytes.size(), std::size_t(22 + 3 * frameLength));
    const std::vector<std::uint8_t> sendHeader = {0,    0xC9, 0, 141, 0, 1, 44, 0, 3, 2,
                                                  0xFF, 0xFF, 0, 0,   0, 0, 0,  0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(send.bytes.begin(), send.bytes.begin() + 20), sendHeader);
    EXPECT_EQ(send.bytes.size(), std::size_t(20 + 3 * frameLength));

    item.EnablePlayTimes = 1;
    item.PlayTimes = 300;
    const TextBlock counted = colour_text::BuildSendBlock(item, area.display(), area.context);
    EXPECT_EQ(counted.bytes[10], 1);
    EXPECT_EQ(counted.bytes[11], 44);
}

TEST(ColourTextBlocks, FrameCountsAtTheEdges)
{
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12)}), {0, 0, 16, 8}, 0);
    struct Case
    {
        int pages;
        std::uint8_t high, low; // send bytes 7 and 8
    };
    for (const Case& c : {Case{0, 0, 1}, Case{1, 0, 2}, Case{255, 1, 0}}) {
        area.item().Pages = c.pages;
        const TextBlock send =
            colour_text::BuildSendBlock(area.item(), area.display(), area.context);
        const TextBlock frames =
            colour_text::BuildFrameBlock(area.item(), area.display(), area.context);
        ASSERT_TRUE(send.ok());
        EXPECT_EQ(send.bytes[7], c.high) << c.pages;
        EXPECT_EQ(send.bytes[8], c.low) << c.pages;
        EXPECT_EQ(send.bytes.size(), std::size_t(20 + (c.pages + 1) * 16)) << c.pages;
        EXPECT_EQ(frames.bytes.size(), std::size_t(22 + (c.pages + 1) * 16)) << c.pages;
        // With F = 0 the one slot holds frame 0, the text.
        EXPECT_EQ(planeRows(sendFrame(send, 0), area.geometry(), 0), padded(kLetterA6, 0, 16));
    }
}

TEST(ColourTextBlocks, TheLastSendSlotRepeatsTheFrameBeforeIt)
{
    // Blinking over F = 5: frames 0-4 show the text, frame 5 is dark.
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12)}), {0, 0, 16, 8}, 0);
    area.item().Effect = 9;
    area.item().Pages = 5;
    const TextBlock send = colour_text::BuildSendBlock(area.item(), area.display(), area.context);
    const TextBlock frames =
        colour_text::BuildFrameBlock(area.item(), area.display(), area.context);
    const RenderedRows text = padded(kLetterA6, 0, 16);
    EXPECT_EQ(planeRows(sendFrame(send, 5), area.geometry(), 0), text);
    EXPECT_EQ(planeRows(blockFrame(frames, 4), area.geometry(), 0), text);
    EXPECT_EQ(planeRows(blockFrame(frames, 5), area.geometry(), 0),
              RenderedRows(8, std::string(16, '.')));
}

TEST(ColourTextBlocks, ExchangedLinesTakeBlueBeforeGreenInTheSendDataOnly)
{
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12, kBlue)}), {0, 0, 16, 8}, 2);
    area.item().Pages = 0;
    area.display().bSwapBG = 1;
    const TextBlock send = colour_text::BuildSendBlock(area.item(), area.display(), area.context);
    const TextBlock frames =
        colour_text::BuildFrameBlock(area.item(), area.display(), area.context);
    const RenderedRows text = padded(kLetterA6, 0, 16);
    EXPECT_EQ(planeRows(sendFrame(send, 0), area.geometry(), 1), text);
    EXPECT_EQ(planeRows(sendFrame(send, 0), area.geometry(), 2),
              RenderedRows(8, std::string(16, '.')));
    EXPECT_EQ(planeRows(blockFrame(frames, 0), area.geometry(), 2), text);
}

// The program's language table with or without the effect list.
class EffectTexts : public LanguageTexts
{
public:
    explicit EffectTexts(int effects)
    {
        for (int i = 0; i < effects; ++i)
            m_entries.push_back({QStringLiteral("ChromaglyphEffects"), QString::number(i), {}});
    }
};

TEST(ColourTextBlocks, EffectsBeyondTheCatalogueAreTheMovies)
{
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12)}), {0, 0, 16, 8}, 0);
    area.item().Effect = 9; // blink, or past the movie's styles: frame 5 dark
    area.item().Pages = 5;
    const EffectTexts none(0);
    const EffectTexts full(14);
    EXPECT_EQ(colour_text::EffectCatalogueCount(area.display()), 14);
    area.display().pLanguageTable = &full;
    EXPECT_EQ(colour_text::EffectCatalogueCount(area.display()), 14);
    area.display().pLanguageTable = &none;
    EXPECT_EQ(colour_text::EffectCatalogueCount(area.display()), 0);
    area.item().Effect = 13; // the static text, or a movie effect past the movie's styles
    const TextBlock frames =
        colour_text::BuildFrameBlock(area.item(), area.display(), area.context);
    EXPECT_EQ(planeRows(blockFrame(frames, 0), area.geometry(), 0),
              RenderedRows(8, std::string(16, '.')));
    area.display().pLanguageTable = &full;
    const TextBlock still = colour_text::BuildFrameBlock(area.item(), area.display(), area.context);
    EXPECT_EQ(planeRows(blockFrame(still, 0), area.geometry(), 0), padded(kLetterA6, 0, 16));
}

TEST(ColourTextBlocks, AnAreaItsBorderFillsGivesNothing)
{
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12)}), {0, 0, 16, 8}, 0);
    area.item().border = {.BorderType = 1, .WidthMagic = 4};
    const TextBlock send = colour_text::BuildSendBlock(area.item(), area.display(), area.context);
    EXPECT_FALSE(send.ok());
    EXPECT_EQ(send.problemKey, QStringLiteral("ColourTextNoRoom"));
    FrameDataResult out;
    EXPECT_EQ(colour_text::FillFrameData(out, area.item(), area.display(), area.context),
              QStringLiteral("ColourTextNoRoom"));
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(out.length, 0);
    int length = -1;
    colour_text::PreviewDots preview;
    EXPECT_EQ(preview.draw(-1, area.item(), area.display(), area.context, &length), nullptr);
    EXPECT_EQ(length, 0);
}

TEST(ColourTextBlocks, EmptyTextGivesDarkFrames)
{
    ColourTextArea area(QByteArray(), {0, 0, 16, 8}, 1);
    area.item().Pages = 1;
    const TextBlock send = colour_text::BuildSendBlock(area.item(), area.display(), area.context);
    ASSERT_TRUE(send.ok());
    EXPECT_TRUE(std::all_of(send.bytes.begin() + 20, send.bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

TEST(ColourTextBlocks, FrameDataCarriesTheScreenAndTheBlock)
{
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12)}), {0, 0, 16, 8}, 1);
    area.display().nZoom = 2;
    area.item().Pages = 3;
    FrameDataResult out;
    EXPECT_TRUE(
        colour_text::FillFrameData(out, area.item(), area.display(), area.context).isEmpty());
    const std::unique_ptr<std::uint8_t[]> owned(out.data);
    EXPECT_EQ(out.colorType, 1);
    EXPECT_EQ(out.zoom, 2);
    EXPECT_EQ(out.frameCount, 3);
    EXPECT_EQ(out.screenWidth, 256);
    EXPECT_EQ(out.screenHeight, 64);
    EXPECT_EQ(out.length, 22 + 4 * 32);
}

TEST(ColourTextPreview, LitLedsInTheTextColourUnlitGrey)
{
    ColourTextArea area(rtfOf({ledRun(QStringLiteral("A"), 12)}), {3, 0, 16, 8}, 0);
    area.display().nZoom = 2;
    int length = 0;
    colour_text::PreviewDots preview;
    const std::uint8_t* rows = preview.draw(-1, area.item(), area.display(), area.context, &length);
    ASSERT_NE(rows, nullptr);
    const int stride = (2 * 16 * 3 + 3) / 4 * 4;
    EXPECT_EQ(length, stride * 16);
    const auto pixel = [&](int x, int y) {
        const std::uint8_t* at = rows + y * stride + x * 3;
        return qRgb(at[0], at[1], at[2]);
    };
    EXPECT_EQ(pixel(0, 0), qRgb(68, 68, 68)); // LED (0, 0): the A's corner is dark
    EXPECT_EQ(pixel(2, 0), qRgb(255, 0, 0));  // LED (1, 0) lit
    EXPECT_EQ(pixel(3, 1), qRgb(0, 0, 0));    // the gap between the dots
    EXPECT_EQ(pixel(0, 2), qRgb(255, 0, 0));  // LED (0, 1) lit
}

} // namespace
