// The text item's planes: the layout it renders from, its effects on exact bit pictures, and the
// send bytes, frame block and preview dots built from a stand-in renderer; one render through the
// program's editor library.

#include "plugins/text/text_render.h"

#include "platform/app_folders.h"
#include "player/area_data_block.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/plugin_loader.h"
#include "plugin-api/region_records.h"
#include "tests/plugins/text/render_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace text;
using text_test::FakeRenderer;
using text_test::Picture;
using text_test::pictureOf;
using text_test::planesOf;

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0xFF0000;

// A text area at (x, y) of width x height with the border given, on a screen of `colorType`,
// rendered through a fake library.
struct TextArea
{
    TextArea(int x, int y, int width, int height, int colorType, int border = 0)
    {
        params.rect = {x, y, width, height};
        params.border.BorderType = border > 0;
        params.border.WidthMagic = border;
        display.nColorType = colorType;
        display.nScreenWidth = 64;
        display.nScreenHeight = 32;
        display.nZoom = 2;
        refresh();
        context.functions = renderer.functions();
        context.layout = &layout;
        context.params = &params;
    }
    void refresh() { UpdateTextLayout(layout, params, &display, &region); }
    AreaGeometry geometry() const { return ContentGeometry(layout); }
    int planeCount() const { return display.nColorType + 1; }
    void addPage(const Picture& picture)
    {
        renderer.pages.push_back(planesOf(geometry(), planeCount(), picture));
    }

    TextItemParams params;
    RegionDisplayInfo display;
    RegionContext region;
    TextLayout layout;
    FakeRenderer renderer;
    TextRenderContext context;
};

TEST(TextLayout, TakesTheBlockAndTheScreen)
{
    TextItemParams params;
    params.border = {.BorderType = 1, .WidthMagic = 2};
    params.rect = {13, 5, 14, 7};
    params.VAlign = kEditorAlignBottom;
    std::uint8_t text[] = "{\\rtf1 A}";
    params.Content = text;
    params.DataLength = 9;
    params.StretchRate = 20;
    params.VerticalPosition = -3;
    params.MultiLine = 1;
    RegionDisplayInfo display;
    display.nZoom = 3;
    display.nColorType = 2;
    display.nTextScan = 30;
    display.nImageScan = 127;
    display.nTextColorIndex = 3;
    display.nImageColorIndex = 4;
    display.nTextProcess = 5;
    RegionContext region;

    TextLayout layout;
    UpdateTextLayout(layout, params, &display, &region);
    EXPECT_EQ(layout.borderWidth, 2);
    EXPECT_EQ(layout.x, 13);
    EXPECT_EQ(layout.y, 5);
    EXPECT_EQ(layout.width, 14);
    EXPECT_EQ(layout.height, 7);
    EXPECT_EQ(layout.verticalAlign, kEditorAlignBottom);
    EXPECT_EQ(layout.text, text);
    EXPECT_EQ(layout.textLength, 9);
    EXPECT_EQ(layout.zoom, 3);
    EXPECT_EQ(layout.colorType, 2);
    EXPECT_EQ(layout.verticalPosition, -3);
    EXPECT_EQ(layout.verticalStretch, 20);
    EXPECT_EQ(layout.multiLine, 1);
    EXPECT_EQ(layout.textThreshold, 30);
    EXPECT_EQ(layout.imageThreshold, 127);
    EXPECT_EQ(layout.textColorIndex, 3);
    EXPECT_EQ(layout.imageColorIndex, 4);
    EXPECT_EQ(layout.textProcess, 5);

    // The content starts inside the border and keeps the screen's byte alignment.
    const AreaGeometry content = ContentGeometry(layout);
    EXPECT_EQ(content.x, 15);
    EXPECT_EQ(content.y, 7);
    EXPECT_EQ(content.width, 10);
    EXPECT_EQ(content.height, 3);
    EXPECT_EQ(content.rowBytes(), 3);

    // A border that is off keeps no width.
    params.border.BorderType = 0;
    UpdateTextLayout(layout, params, &display, &region);
    EXPECT_EQ(layout.borderWidth, 0);

    // The continuous moves: left and right move one line, up one column.
    for (const auto& [effect, mode] : {std::pair{202, 1}, {203, 1}, {204, 2}, {201, 0}, {0, 0}}) {
        params.ShowMode = effect;
        UpdateTextLayout(layout, params, &display, &region);
        EXPECT_EQ(layout.continuousMode, mode) << effect;
    }

    // Without the screen or the program the layout of the last call stays.
    params.rect.AreaW = 99;
    UpdateTextLayout(layout, params, nullptr, &region);
    UpdateTextLayout(layout, params, &display, nullptr);
    EXPECT_EQ(layout.width, 14);
}

TEST(TextLayout, ColourList)
{
    const std::uint32_t expected[] = {0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000,
                                      0xFF00FF, 0xFFFF00, 0xFFFFFF, 0};
    for (int index = 0; index < 8; ++index)
        EXPECT_EQ(ColourListValue(index), expected[index]) << index;
    EXPECT_EQ(ColourListValue(-1), 0u);
    EXPECT_EQ(ColourListValue(8), 0u);
}

struct HollowCase
{
    const char* name;
    AreaGeometry geometry;
    Picture picture;
    Picture expected;
};

TEST(TextHollow, KeepsTheOutlineOfEachGlyph)
{
    const HollowCase cases[] = {
        {"square away from the edges",
         {13, 0, 9, 7},
         {".........", ".#####...", ".#####...", ".#####...", ".#####...", ".#####...",
          "........."},
         {".........", ".#####...", ".#...#...", ".#...#...", ".#...#...", ".#####...",
          "........."}},
        // The text goes on beyond the right edge: no outline there.
        {"square at the right edge",
         {0, 0, 8, 7},
         {"........", "...#####", "...#####", "...#####", "...#####", "...#####", "........"},
         {"........", "...#####", "...#....", "...#....", "...#....", "...#####", "........"}},
        {"square at the left edge",
         {5, 0, 8, 7},
         {"........", "#####...", "#####...", "#####...", "#####...", "#####...", "........"},
         {"........", "#####...", "....#...", "....#...", "....#...", "#####...", "........"}},
        {"one-pixel lines stay",
         {0, 0, 8, 3},
         {"........", ".#.####.", "........"},
         {"........", ".#.####.", "........"}},
    };
    for (const HollowCase& c : cases) {
        for (int planeCount : {1, 3}) {
            auto page = planesOf(c.geometry, planeCount, c.picture);
            std::vector<std::uint8_t> carry(std::size_t(c.geometry.height), 1);
            ApplyHollow(page, {}, c.geometry, planeCount, 0, carry);
            // A lit pixel of three planes reads as its colour, red here.
            Picture expected = c.expected;
            for (std::string& row : expected)
                std::replace(row.begin(), row.end(), '#', planeCount == 1 ? '#' : 'r');
            EXPECT_EQ(pictureOf(page, c.geometry, planeCount), expected)
                << c.name << ", planes " << planeCount;
        }
    }
    // A pixel counts as lit in any plane, and one that is restored keeps its colour.
    const AreaGeometry bar{0, 0, 6, 5};
    auto page = planesOf(bar, 3, {"......", ".rgbw.", ".rgbw.", ".rgbw.", "......"});
    std::vector<std::uint8_t> carry(5, 1);
    ApplyHollow(page, {}, bar, 3, 0, carry);
    EXPECT_EQ(pictureOf(page, bar, 3), (Picture{"......", ".rgbw.", ".r..w.", ".rgbw.", "......"}));
}

struct CarryCase
{
    const char* name;
    int displayEffect;
    Picture first;
    Picture second;
    Picture firstExpected;
    Picture secondExpected;
};

TEST(TextHollow, ALineMovingLeftCarriesItsGlyphsAcrossPages)
{
    const Picture dark{"......", "......", "......", "......", "......"};
    const Picture barRight{"......", "...###", "...###", "...###", "......"};
    const Picture barLeft{"......", "###...", "###...", "###...", "......"};
    const CarryCase cases[] = {
        // A glyph cut by the page edge has no outline at the cut, in any mode.
        {"cut glyph, moving",
         202,
         barRight,
         barLeft,
         {"......", "...###", "...#..", "...###", "......"},
         {"......", "###...", "..#...", "###...", "......"}},
        {"cut glyph, pages",
         0,
         barRight,
         barLeft,
         {"......", "...###", "...#..", "...###", "......"},
         {"......", "###...", "..#...", "###...", "......"}},
        // On a moving line a glyph that only touches the page edge keeps its outline there.
        {"glyph ending at the edge, moving",
         202,
         barRight,
         dark,
         {"......", "...###", "...#.#", "...###", "......"},
         dark},
        {"glyph ending at the edge, pages",
         0,
         barRight,
         dark,
         {"......", "...###", "...#..", "...###", "......"},
         dark},
        {"glyph starting at the edge, moving",
         202,
         dark,
         barLeft,
         dark,
         {"......", "###...", "#.#...", "###...", "......"}},
        {"glyph starting at the edge, pages",
         0,
         dark,
         barLeft,
         dark,
         {"......", "###...", "..#...", "###...", "......"}},
    };
    for (const CarryCase& c : cases) {
        TextArea area(0, 0, 6, 5, 0);
        area.params.Hollow = 1;
        area.params.ShowMode = c.displayEffect;
        area.refresh();
        area.addPage(c.first);
        area.addPage(c.second);
        const std::optional<TextPlanes> planes = RenderPlanes(area.context, -1);
        ASSERT_TRUE(planes) << c.name;
        ASSERT_EQ(planes->pageCount, 2);
        EXPECT_EQ(pictureOf(planes->page(0), planes->geometry, 1), c.firstExpected) << c.name;
        EXPECT_EQ(pictureOf(planes->page(1), planes->geometry, 1), c.secondExpected) << c.name;
    }
}

struct StrokeCase
{
    const char* name;
    AreaGeometry geometry;
    int planeCount;
    std::uint32_t colour;
    Picture picture;
    Picture expected;
};

TEST(TextStroke, OutlinesEveryLitPixelWithoutTouchingIt)
{
    const StrokeCase cases[] = {
        {"one pixel, green on two planes",
         {0, 0, 5, 5},
         2,
         kGreen,
         {".....", ".....", "..r..", ".....", "....."},
         {".....", ".ggg.", ".grg.", ".ggg.", "....."}},
        {"one plane has no stroke",
         {0, 0, 3, 3},
         1,
         kRed,
         {"...", ".#.", "..."},
         {"...", ".#.", "..."}},
        {"black draws nothing", {0, 0, 3, 3}, 3, 0, {"...", ".r.", "..."}, {"...", ".r.", "..."}},
        // Clipped to the content, across the row's bytes.
        {"corners, blue on three planes",
         {7, 0, 10, 3},
         3,
         kBlue,
         {"r........g", "..........", "....yy...."},
         {"rb......bg", "bb.bbbb.bb", "...byyb..."}},
        {"lit neighbours keep their colour", {0, 0, 4, 1}, 2, kGreen, {".ry."}, {"gryg"}},
    };
    for (const StrokeCase& c : cases) {
        auto page = planesOf(c.geometry, c.planeCount, c.picture);
        ApplyStroke(page, c.geometry, c.planeCount, c.colour);
        EXPECT_EQ(pictureOf(page, c.geometry, c.planeCount), c.expected) << c.name;
    }
}

TEST(TextBackground, FillsTheDarkPixelsOfTheContent)
{
    const AreaGeometry geometry{6, 0, 5, 2};
    auto page = planesOf(geometry, 2, {"r...g", ".y..."});
    FillAreaBackground(page, geometry, 2, kGreen);
    EXPECT_EQ(pictureOf(page, geometry, 2), (Picture{"rgggg", "gyggg"}));

    page = planesOf(geometry, 1, {"#....", "....."});
    FillAreaBackground(page, geometry, 1, kRed);
    EXPECT_EQ(pictureOf(page, geometry, 1), (Picture{"#....", "....."}));
}

TEST(TextRender, AOnePlaneScreenGetsNeitherStrokeNorBackground)
{
    TextArea area(0, 0, 4, 3, 0);
    area.params.Stroke = 1;
    area.params.StrokeColor = 0;
    area.params.BackgroundColor = 1;
    area.params.indexBackgroundColor = 0;
    area.addPage({"....", ".#..", "...."});
    const std::optional<TextPlanes> planes = RenderPlanes(area.context, 1);
    ASSERT_TRUE(planes);
    EXPECT_EQ(pictureOf(planes->page(0), planes->geometry, 1), (Picture{"....", ".#..", "...."}));

    // On two planes both are drawn, the stroke first.
    TextArea twoPlanes(0, 0, 4, 3, 1);
    twoPlanes.params.Stroke = 1;
    twoPlanes.params.StrokeColor = 1;
    twoPlanes.params.BackgroundColor = 1;
    twoPlanes.params.indexBackgroundColor = 0;
    twoPlanes.addPage({"....", ".r..", "...."});
    const std::optional<TextPlanes> drawn = RenderPlanes(twoPlanes.context, 1);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(pictureOf(drawn->page(0), drawn->geometry, 2), (Picture{"gggr", "grgr", "gggr"}));
    EXPECT_EQ(twoPlanes.context.strokeColour, kGreen);
    EXPECT_EQ(twoPlanes.context.backgroundColour, kRed);
    EXPECT_EQ(twoPlanes.renderer.askedPages, (std::vector<int>{1}));
}

TEST(TextTextEnd, LastColumnThatDiffersFromTheBackground)
{
    struct Case
    {
        const char* name;
        int planeCount;
        std::uint32_t background;
        Picture picture;
        int expected;
    };
    const Case cases[] = {
        {"dark page", 1, 0, {"..........", ".........."}, 1},
        {"text on one plane", 1, 0, {"#.........", "....#....."}, 5},
        {"last column", 1, 0, {"..........", ".........#"}, 10},
        {"green background", 2, kGreen, {"ggrggggggg", "gggggggggg"}, 3},
        {"all background", 2, kGreen, {"gggggggggg", "gggggggggg"}, 1},
        {"dark pixel on a background", 3, kGreen, {"gggggg.ggg", "gggggggggg"}, 7},
        {"blue on a full-colour page", 3, 0, {"........b.", ".........."}, 9},
    };
    const AreaGeometry geometry{13, 0, 10, 2};
    for (const Case& c : cases) {
        const auto page = planesOf(geometry, c.planeCount, c.picture);
        EXPECT_EQ(MeasureTextEnd(page, geometry, c.planeCount, c.background), c.expected) << c.name;
    }
}

TEST(TextSendData, FullColourPlanesInTheScreensOrder)
{
    struct Case
    {
        int colorType;
        int swapWord;
        std::vector<std::uint8_t> expected;
    };
    // Red, green and blue pixels in columns 0, 1, 2 of a one-byte row.
    const Case cases[] = {
        {2, 1, {0x80, 0x20, 0x40}},
        {2, 0, {0x80, 0x40, 0x20}},
        {1, 1, {0x80, 0x40}},
    };
    for (const Case& c : cases) {
        TextArea area(0, 0, 8, 1, c.colorType);
        area.display.bSwapBG = c.swapWord;
        area.addPage({c.colorType == 2 ? "rgb....." : "rg......"});
        area.params.textEffectParameter = 0;
        const auto bytes = BuildSendBytes(area.context, area.display);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, c.expected) << c.colorType << " " << c.swapWord;
        EXPECT_EQ(area.params.textEffectParameter, kTextEndNotMeasured);
        EXPECT_EQ(area.renderer.askedPages, (std::vector<int>{-1}));
    }
}

TEST(TextSendData, TextEndOfTheLastPageInRenderedOrder)
{
    // A green background on a screen that takes red, blue, green: measured before the planes
    // change places, only the red text differs from it.
    TextArea area(0, 0, 8, 1, 2);
    area.display.bSwapBG = 1;
    area.params.NeedEndToEnd = 1;
    area.params.BackgroundColor = 1;
    area.params.indexBackgroundColor = 1;
    area.addPage({"rrrrrrr."});
    area.addPage({".r......"});
    const auto bytes = BuildSendBytes(area.context, area.display);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(area.params.textEffectParameter, 2);
    // Pages one after another, each red, blue (none), green (the background).
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0xFE, 0x00, 0x01, 0x40, 0x00, 0xBF}));
}

TEST(TextFrameData, TheProgramsReaderFindsTheAreaItsEffectsAndItsPages)
{
    TextArea area(13, 5, 14, 7, 0, 2);
    area.params.ShowMode = 202;
    area.params.ShowTime = 30;
    area.params.ClearMode = 7;
    area.params.ClearTime = 20;
    area.params.DwellTime = 3;
    area.params.NeedEndToEnd = 1;
    area.refresh();
    area.addPage({"#.........", "..........", "........#."});
    area.addPage({"..........", "...#......", ".........."});

    FrameDataResult out;
    BuildFrameBlock(out, area.context, area.display);
    ASSERT_NE(out.data, nullptr);
    EXPECT_EQ(out.colorType, 0);
    EXPECT_EQ(out.zoom, 2);
    EXPECT_EQ(out.screenWidth, 64);
    EXPECT_EQ(out.screenHeight, 32);
    // Three planes bytes a row, three rows, two pages.
    ASSERT_EQ(out.length, 40 + 18);
    const std::span<const std::uint8_t> bytes(out.data, std::size_t(out.length));
    EXPECT_EQ(bytes[1], '0');
    EXPECT_EQ(bytes[36], 0);
    EXPECT_EQ(bytes[39], 40);
    // Column 0 of content starting at column 15 is the last bit of the row's first byte.
    EXPECT_EQ(bytes[40], 0x01);
    EXPECT_EQ(bytes[41], 0x00);

    const AreaBlockResult read = readAreaDataBlock(bytes, out.colorType);
    ASSERT_TRUE(read.block);
    const AreaDataBlock& block = *read.block;
    EXPECT_EQ(block.mode, AreaDataBlock::kSinglePage);
    EXPECT_EQ(block.geometry.x, 15);
    EXPECT_EQ(block.geometry.y, 7);
    EXPECT_EQ(block.geometry.width, 10);
    EXPECT_EQ(block.geometry.height, 3);
    EXPECT_EQ(block.effects.displayEffect, 202);
    EXPECT_EQ(block.effects.speed_ms, 34);
    EXPECT_EQ(block.effects.clearEffect, 7);
    EXPECT_EQ(block.effects.clearSpeed_ms, 24);
    EXPECT_EQ(block.effects.dwell_s, 3);
    // The last page's text ends in its column 3.
    EXPECT_EQ(block.textEnd, 4);
    EXPECT_EQ(area.params.textEffectParameter, 4);
    ASSERT_EQ(block.pages.size(), 1u);
    EXPECT_EQ(block.pages[0].frameCount, 2);
    std::vector<std::uint8_t> expected = area.renderer.pages[0];
    expected.insert(expected.end(), area.renderer.pages[1].begin(), area.renderer.pages[1].end());
    EXPECT_EQ(std::vector<std::uint8_t>(block.data.begin(), block.data.end()), expected);
    delete[] out.data;
}

TEST(TextPreview, LedDotsOfThePageShown)
{
    struct Case
    {
        const char* name;
        int colorType;
        int zoom;
        Picture picture;
        // Each content pixel as red, green, blue.
        std::vector<std::uint32_t> dots;
    };
    const Case cases[] = {
        {"one plane", 0, 1, {"#."}, {0xFF0000, 0x444444}},
        {"one row at zoom 3", 1, 3, {"ry"}, {0xFF0000, 0xFFFF00}},
        {"two planes", 1, 2, {"yr", "g."}, {0xFFFF00, 0xFF0000, 0x00FF00, 0x444444}},
        {"three planes", 2, 3, {"wb", "c."}, {0xFFFFFF, 0x0000FF, 0x00FFFF, 0x444444}},
    };
    for (const Case& c : cases) {
        const int height = int(c.picture.size());
        TextArea area(3, 0, 2, height, c.colorType);
        area.addPage(c.picture);
        const std::optional<PreviewPicture> picture = RenderPreviewPixels(area.context, 1, c.zoom);
        ASSERT_TRUE(picture) << c.name;
        const std::size_t stride = std::size_t(c.zoom * 2 * 3 + 3) / 4 * 4;
        ASSERT_EQ(picture->pixels.size(), stride * std::size_t(c.zoom * height)) << c.name;
        const auto pixel = [&](int row, int column) {
            const std::uint8_t* p =
                picture->pixels.data() + std::size_t(row) * stride + std::size_t(column) * 3;
            return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        };
        for (int row = 0; row < c.zoom * height; ++row) {
            for (int column = 0; column < c.zoom * 2; ++column) {
                // Only the top-left zoom - 1 pixels of a cell (one at zoom 1) show the dot.
                const int lit = c.zoom == 1 ? 1 : c.zoom - 1;
                const bool inDot = row % c.zoom < lit && column % c.zoom < lit;
                const std::uint32_t dot = c.dots[std::size_t(row / c.zoom * 2 + column / c.zoom)];
                EXPECT_EQ(pixel(row, column), inDot ? dot : 0u)
                    << c.name << " row " << row << " column " << column;
            }
        }
    }
}

TEST(TextPreview, ShowsAPageOfAllThePagesRendered)
{
    TextArea area(0, 0, 2, 1, 0);
    area.addPage({"#."});
    area.addPage({".#"});
    area.addPage({".."});
    struct Case
    {
        int asked;
        int shown;
        std::uint8_t firstDotRed;
    };
    for (const Case& c : {Case{0, 1, 0xFF}, Case{2, 2, 0x44}, Case{9, 3, 0x44}}) {
        const std::optional<PreviewPicture> picture = RenderPreviewPixels(area.context, c.asked, 1);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->pageCount, 3);
        EXPECT_EQ(picture->page, c.shown);
        EXPECT_EQ(area.params.pageCount, 3);
        EXPECT_EQ(area.params.currentPage, c.shown);
        EXPECT_EQ(picture->pixels[0], c.firstDotRed) << c.asked;
    }
    EXPECT_EQ(area.renderer.askedPages, (std::vector<int>{-1, -1, -1}));

    // Dots are one to three view pixels.
    EXPECT_FALSE(RenderPreviewPixels(area.context, 1, 0));
    EXPECT_FALSE(RenderPreviewPixels(area.context, 1, 4));
}

TEST(TextRender, NothingRenderedGivesNoData)
{
    enum class Library { Missing, NoResult, EmptyResult, WrongSize };
    for (Library library :
         {Library::Missing, Library::NoResult, Library::EmptyResult, Library::WrongSize}) {
        TextArea area(0, 0, 8, 2, 1);
        if (library == Library::Missing)
            area.context.functions = nullptr;
        if (library == Library::EmptyResult || library == Library::WrongSize)
            area.addPage({"r.......", "........"});
        area.renderer.emptyResult = library == Library::EmptyResult;
        if (library == Library::WrongSize)
            area.renderer.pages[0].pop_back();
        const int name = int(library);
        area.params.textEffectParameter = 7;

        EXPECT_FALSE(RenderPlanes(area.context, 1)) << name;
        EXPECT_FALSE(BuildSendBytes(area.context, area.display)) << name;
        FrameDataResult out;
        std::uint8_t stale = 0;
        out.data = &stale;
        out.length = 1;
        BuildFrameBlock(out, area.context, area.display);
        EXPECT_EQ(out.data, nullptr) << name;
        EXPECT_EQ(out.length, 0) << name;
        EXPECT_EQ(out.screenWidth, 64) << name;
        EXPECT_FALSE(RenderPreviewPixels(area.context, 1, 2)) << name;
        EXPECT_EQ(area.params.textEffectParameter, 7) << name;
    }
}

TEST(TextRender, TheProgramsEditorLibraryDrawsTheTextInsideTheContent)
{
    PluginLibrary library;
    ASSERT_TRUE(library.load(GetLibraryDirectory(), QString::fromLatin1(kEditorLibraryFileName),
                             kEditorLibraryEntry))
        << library.errorString().toStdString();
    const EditorFunctions* functions = library.functions<EditorFunctions>();
    ASSERT_NE(functions, nullptr);

    const char rtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}\\f0\\fs32 Hi}";
    auto* text = static_cast<std::uint8_t*>(functions->AllocBuffer(int(sizeof rtf - 1)));
    ASSERT_NE(text, nullptr);
    std::memcpy(text, rtf, sizeof rtf - 1);

    TextArea area(5, 0, 36, 20, 1, 2);
    area.params.Content = text;
    area.params.DataLength = int(sizeof rtf - 1);
    area.params.Stroke = 1;
    area.params.StrokeColor = 1;
    area.refresh();
    area.context.functions = functions;

    const std::optional<TextPlanes> planes = RenderPlanes(area.context, -1);
    ASSERT_TRUE(planes);
    ASSERT_GE(planes->pageCount, 1);
    const Picture picture = pictureOf(planes->page(0), planes->geometry, 2);
    bool red = false;
    bool green = false;
    for (const std::string& row : picture) {
        EXPECT_EQ(row.find('!'), std::string::npos) << "a bit outside the content";
        red = red || row.find('r') != std::string::npos;
        green = green || row.find('g') != std::string::npos;
    }
    EXPECT_TRUE(red) << "no text drawn";
    EXPECT_TRUE(green) << "no stroke drawn";
    functions->FreeBuffer(text);
    library.unload();
}

} // namespace
