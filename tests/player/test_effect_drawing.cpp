#include "player/effects/effect_drawing.h"
#include "player/effects/effect_steps.h"
#include "player/plane_blit.h"
#include "tests/player/area_block_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <random>
#include <thread>

namespace {

using blocktest::Picture;

const AreaGeometry kOdd{0, 0, 13, 9};
const AreaGeometry kEven{0, 0, 16, 8};

bool allLit(int, int)
{
    return true;
}

bool diagonal(int r, int c)
{
    return r == c;
}

TEST(EffectSteps, CountsFollowTheAreaSize)
{
    const struct
    {
        int code;
        int width;
        int height;
        int steps;
    } cases[] = {
        {0, 13, 9, 1},
        {1, 13, 9, 13},
        {202, 13, 9, 13},
        {203, 13, 9, 13},
        {3, 13, 9, 9},
        {204, 13, 9, 9},
        {9, 13, 9, 5},
        {11, 16, 8, 8},
        {13, 13, 9, 8},
        {15, 13, 9, 21},
        {17, 13, 9, 15},
        {17, 16, 8, 15},
        {18, 16, 8, 15},
        {19, 13, 9, 21},
        {19, 16, 8, 22},
        {22, 13, 9, 8},
        {22, 13, 24, 10},
        {23, 13, 16, 9},
        {26, 13, 9, 16},
        {27, 16, 8, 16},
        {28, 13, 9, 36},
        {31, 13, 9, 36},
        {32, 13, 9, 52},
        {34, 13, 9, 7},
        {36, 13, 9, 9},
        {38, 16, 8, 4},
        {39, 13, 9, 15},
        {39, 16, 8, 12},
        {201, 13, 9, 0},
        {40, 13, 9, 0},
        {199, 13, 9, 0},
        {255, 13, 9, 0},
        // Staircases on areas lower or narrower than 8 still cover every line in 8 steps.
        {22, 13, 5, 8},
        {23, 13, 1, 8},
        {24, 5, 9, 8},
        {25, 7, 9, 8},
        {24, 17, 9, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(effect::stepCount(c.code, c.width, c.height), c.steps)
            << "code " << c.code << " on " << c.width << " x " << c.height;
    }
}

// Pictures worked out by hand from the effect table, drawn on an empty display.
TEST(EffectDrawing, GoldenSteps)
{
    const struct
    {
        const char* what;
        int code;
        AreaGeometry area;
        std::vector<int> steps;
        bool (*source)(int r, int c);
        Picture expected;
    } cases[] = {
        {"9 opens rows from the middle",
         9,
         kOdd,
         {0, 1},
         allLit,
         {".............", ".............", ".............", "#############", "#############",
          "#############", ".............", ".............", "............."}},
        {"13 copies screen columns mod 8 (x = 13)",
         13,
         {13, 0, 13, 2},
         {0, 1},
         allLit,
         {"...##......##", "...##......##"}},
        {"15 step 3: a line from the bottom-left corner to row 5 of the right edge",
         15,
         kOdd,
         {3},
         allLit,
         {".............", ".............", ".............", ".............", ".............",
          "..........###", "......####...", "..####.......", "##..........."}},
        {"17 step 9 on an even width: two lines from the bottom centre down the sides",
         17,
         kEven,
         {9},
         allLit,
         {"................", "................", "#..............#", ".##..........##.",
          "...#........#...", "....#......#....", ".....##..##.....", ".......##......."}},
        {"22 staircase: rows 0, 1 and 8, then 2",
         22,
         kOdd,
         {0, 1, 2},
         allLit,
         {"#############", "#############", "#############", ".............", ".............",
          ".............", ".............", ".............", "#############"}},
        {"26 step 9: odd bands take column 1, as (1 - 8) mod 16 = 9",
         26,
         kOdd,
         {9},
         allLit,
         {".........#...", ".........#...", ".........#...", ".........#...", ".........#...",
          ".........#...", ".........#...", ".........#...", ".#..........."}},
        {"36 step 2: rows 2, 5 and 8 squeezed into the top three",
         36,
         kOdd,
         {2},
         diagonal,
         {"..#..........", ".....#.......", "........#....", ".............", ".............",
          ".............", ".............", ".............", "............."}},
        {"38 step 1 on an even height: rows 1, 3, 5, 7 into rows 2-5",
         38,
         kEven,
         {1},
         diagonal,
         {"................", "................", ".#..............", "...#............",
          ".....#..........", ".......#........", "................", "................"}},
        {"1 moves in from the right across a byte edge (x = 13)",
         1,
         {13, 0, 10, 3},
         {0, 1, 2},
         diagonal,
         {".......#..", "........#.", ".........#"}},
        {"28 drops the dither into the top row and blanks it first",
         28,
         kEven,
         {0, 1},
         allLit,
         {"..#...#...#...#.", "....#..#....#..#", "................", "................",
          "................", "................", "................", "................"}},
        {"29 keeps the top row and merges into it",
         29,
         kEven,
         {0, 1},
         allLit,
         {"..#.#.##..#.#.##", "....#..#....#..#", "................", "................",
          "................", "................", "................", "................"}},
    };
    for (const auto& c : cases) {
        const AreaPlanes source = blocktest::planesWhere(c.area, 1, c.source);
        AreaPlanes display(c.area, 1);
        for (int step : c.steps)
            drawEffectStep(c.code, step, display, source);
        EXPECT_EQ(blocktest::picture(display), c.expected) << c.what;
    }
}

TEST(EffectDrawing, SmearDrawsOnePhaseOfRowsInTheColourOfItsColumn)
{
    const AreaPlanes source =
        blocktest::planesWhere(kOdd, 1, [](int r, int c) { return r == 4 && c == 12; });
    AreaPlanes display = blocktest::planesWhere(kOdd, 1, allLit);
    drawEffectStep(32, 0, display, source);
    EXPECT_EQ(blocktest::picture(display)[4], "#############");
    EXPECT_EQ(blocktest::picture(display)[5], ".............");
    drawEffectStep(32, 1, display, source);
    Picture expected(9, ".............");
    expected[4] = "............#";
    EXPECT_EQ(blocktest::picture(display), expected);
}

AreaPlanes randomPicture(const AreaGeometry& area, int planes, unsigned seed)
{
    std::mt19937 random(seed);
    AreaPlanes picture(area, planes);
    for (int plane = 0; plane < planes; ++plane) {
        for (int r = 0; r < area.height; ++r) {
            for (int c = 0; c < area.width; ++c)
                picture.setPixel(plane, r, c, random() % 2 == 1);
        }
    }
    return picture;
}

void playAllSteps(int code, AreaPlanes& display, const AreaPlanes& source)
{
    const int steps = effect::stepCount(code, display.width(), display.height());
    for (int s = 0; s < steps; ++s)
        drawEffectStep(code, s, display, source);
}

const AreaGeometry kSizes[] = {{0, 0, 1, 1},  {3, 0, 5, 3},   {13, 0, 13, 9},
                               {0, 0, 16, 8}, {6, 0, 23, 17}, {5, 0, 150, 3}};

// Moves from the right (1) and from the left (2) on rows of several 8-byte words and a few bytes
// more: after steps 0..k from the right, column W-1-j shows source column k-j; from the left,
// column j shows source column W-1-k+j; all others are dark.
TEST(EffectDrawing, RowMovesCarryPixelsAcrossWholeRows)
{
    for (const AreaGeometry& area :
         {AreaGeometry{0, 0, 128, 2}, AreaGeometry{3, 0, 150, 2}, AreaGeometry{7, 0, 121, 2}}) {
        const AreaPlanes source = randomPicture(area, 2, unsigned(area.x));
        const int w = area.width;
        for (int code : {1, 2}) {
            AreaPlanes display(area, 2);
            for (int k = 0; k < w; ++k) {
                drawEffectStep(code, k, display, source);
                const auto expected = [&](int plane, int r, int c) {
                    const int from = code == 1 ? c - (w - 1 - k) : c + w - 1 - k;
                    return from >= 0 && from < w && source.pixel(plane, r, from);
                };
                for (int plane = 0; plane < 2; ++plane) {
                    Picture wanted;
                    for (int r = 0; r < area.height; ++r) {
                        std::string row;
                        for (int c = 0; c < w; ++c)
                            row += expected(plane, r, c) ? '#' : '.';
                        wanted.push_back(row);
                    }
                    ASSERT_EQ(blocktest::picture(display, plane), wanted)
                        << "code " << code << " step " << k << " x " << area.x;
                }
            }
        }
    }
}

// Every effect but the line sweeps ends on the whole picture, in every plane; the clear family
// ends dark when it runs with an empty picture.
TEST(EffectDrawing, DisplayEffectsEndOnThePictureAndClearsEndDark)
{
    for (const AreaGeometry& area : kSizes) {
        const AreaPlanes source = randomPicture(area, 3, unsigned(area.width));
        const AreaPlanes empty(area, 3);
        for (int code = 0; code <= effect::kMoveUpContinuous; ++code) {
            if ((code >= 15 && code <= 20) || effect::stepCount(code, 1, 1) == 0)
                continue;
            AreaPlanes display(area, 3);
            playAllSteps(code, display, source);
            for (int plane = 0; plane < 3; ++plane) {
                EXPECT_EQ(blocktest::picture(display, plane), blocktest::picture(source, plane))
                    << "code " << code << " plane " << plane << " on " << area.width << " x "
                    << area.height;
            }
            if (code < effect::kClearFamilySize) {
                playAllSteps(code, display, empty);
                EXPECT_EQ(blocktest::picture(display), blocktest::picture(empty))
                    << "clear " << code << " on " << area.width << " x " << area.height;
            }
        }
    }
}

// Steps past an effect's count (the text end may ask for them) and codes without steps never
// touch a bit beside the area, on areas down to one pixel.
TEST(EffectDrawing, AnyStepOfAnyCodeStaysInsideTheArea)
{
    for (const AreaGeometry& area :
         {AreaGeometry{7, 0, 1, 1}, AreaGeometry{5, 0, 1, 9}, AreaGeometry{13, 0, 13, 1},
          AreaGeometry{13, 0, 10, 9}, AreaGeometry{3, 0, 125, 2}}) {
        const AreaPlanes source = randomPicture(area, 2, 7);
        for (int code = 0; code < 256; ++code) {
            AreaPlanes display = randomPicture(area, 2, 9);
            const int steps = effect::stepCount(code, area.width, area.height);
            for (int s = 0; s < steps + 40; ++s)
                drawEffectStep(code, s, display, source);
            for (int plane = 0; plane < 2; ++plane) {
                for (int r = 0; r < area.height; ++r) {
                    const std::uint8_t* row = display.row(plane, r);
                    for (int i = 0; i < display.rowBytes(); ++i)
                        ASSERT_EQ(row[i] & ~display.areaMask()[i], 0) << "code " << code;
                }
            }
        }
    }
}

TEST(AreaPlanes, RowsKeepTheScreensByteAlignment)
{
    AreaPlanes planes({13, 0, 10, 1}, 1);
    EXPECT_EQ(planes.rowBytes(), 2);
    planes.setPixel(0, 0, 0, true);
    EXPECT_EQ(planes.row(0, 0)[0], 0x04);
    planes.setPixel(0, 0, 0, false);
    planes.setPixel(0, 0, 9, true);
    EXPECT_EQ(planes.row(0, 0)[0], 0x00);
    EXPECT_EQ(planes.row(0, 0)[1], 0x02);
}

TEST(PlaneBlit, WritesOnlyTheAreasBitsAndClipsToTheScreen)
{
    const struct
    {
        const char* what;
        AreaGeometry area;
        bool lit;
        std::vector<std::uint8_t> row; // the screen's first row after the blit
    } cases[] = {
        {"a lit area at x = 13, W = 10 into a dark screen",
         {13, 0, 10, 1},
         true,
         {0x00, 0x07, 0xFE, 0x00}},
        {"a dark area into a lit screen", {13, 0, 10, 1}, false, {0xFF, 0xF8, 0x01, 0xFF}},
        {"an area past the right edge of a 30-pixel screen",
         {26, 0, 10, 1},
         true,
         {0x00, 0x00, 0x00, 0x3C}},
    };
    for (const auto& c : cases) {
        const std::uint8_t background = c.lit ? 0x00 : 0xFF;
        std::vector<std::uint8_t> red(8, background); // 2 rows of 4 bytes
        const ScreenPlanes screen = screenPlanes({red.data(), nullptr, nullptr}, 30, 8);
        blitArea(blocktest::planesWhere(c.area, 1, [&](int, int) { return c.lit; }), screen);
        EXPECT_EQ(std::vector<std::uint8_t>(red.begin(), red.begin() + 4), c.row) << c.what;
        EXPECT_EQ(std::vector<std::uint8_t>(red.begin() + 4, red.end()),
                  std::vector<std::uint8_t>(4, background))
            << c.what;
    }
    // An area below the screen writes nothing.
    std::vector<std::uint8_t> red(8, 0);
    blitArea(blocktest::planesWhere({0, 2, 8, 4}, 1, allLit),
             screenPlanes({red.data(), nullptr, nullptr}, 30, 8));
    EXPECT_EQ(red, std::vector<std::uint8_t>(8, 0));
}

bool screenPixel(const std::vector<std::uint8_t>& plane, int rowBytes, int r, int c)
{
    return (plane[std::size_t(r * rowBytes + c / 8)] & (0x80 >> (c % 8))) != 0;
}

// Every offset in the byte, widths from inside one byte to many, areas cut by the screen's right
// edge: each screen pixel of the area shows the area's pixel, in every plane, and every other
// pixel keeps the background, lit or dark.
TEST(PlaneBlit, MatchesThePixelsOfEveryPlacement)
{
    constexpr int kRows = 3;
    for (const int screenWidth : {30, 64, 77}) {
        const int rowBytes = (screenWidth + 7) / 8;
        for (int x = 0; x < 16; ++x) {
            for (const int width : {1, 2, 5, 7, 8, 9, 15, 16, 17, 40, 70}) {
                for (const bool litBackground : {false, true}) {
                    const AreaGeometry area{x, 1, width, kRows};
                    const auto pattern = [](int r, int c) { return (r * 7 + c * 3) % 5 < 2; };
                    const AreaPlanes display = blocktest::planesWhere(area, 3, pattern);
                    const std::uint8_t background = litBackground ? 0xFF : 0x00;
                    std::vector<std::vector<std::uint8_t>> planes(
                        3,
                        std::vector<std::uint8_t>(std::size_t(rowBytes * (kRows + 2)), background));
                    blitArea(display,
                             screenPlanes({planes[0].data(), planes[1].data(), planes[2].data()},
                                          screenWidth, int(planes[0].size())));
                    for (int plane = 0; plane < 3; ++plane) {
                        for (int r = 0; r < kRows + 2; ++r) {
                            for (int c = 0; c < rowBytes * 8; ++c) {
                                const bool inside = r >= area.y && r < area.y + kRows && c >= x &&
                                                    c < x + width && c < screenWidth;
                                const bool expected = inside
                                                          ? display.pixel(plane, r - area.y, c - x)
                                                          : litBackground;
                                ASSERT_EQ(screenPixel(planes[std::size_t(plane)], rowBytes, r, c),
                                          expected)
                                    << "screen " << screenWidth << ", x " << x << ", width "
                                    << width << ", plane " << plane << ", row " << r << ", column "
                                    << c;
                            }
                        }
                    }
                }
            }
        }
    }
}

// The placements that need no bit merge are copied whole, row by row or as one run of rows, and
// those as wide as the screen merge the edges of neighbouring rows together: each shows the area
// exactly as the row-by-row merge would, keeps every other pixel, and writes nothing past the
// screen's planes, also when the area is taller than the screen.
TEST(PlaneBlit, ByteAlignedAndScreenWidePlacementsMatchTheirPixels)
{
    const struct
    {
        const char* what;
        int screenWidth;
        int screenRows;
        AreaGeometry area;
    } cases[] = {
        {"as wide as the screen, on byte boundaries", 64, 70, {0, 0, 64, 70}},
        {"as wide as the screen and taller than it", 64, 6, {0, 2, 64, 10}},
        {"on byte boundaries, narrower than the screen", 64, 9, {8, 2, 32, 5}},
        {"on byte boundaries, cut at a byte by the screen's edge", 64, 6, {16, 1, 64, 4}},
        {"on byte boundaries, cut inside a byte by the screen's edge", 60, 5, {0, 0, 64, 3}},
        {"as wide as the screen, off the byte boundary", 64, 70, {5, 1, 59, 66}},
        {"one byte wide, as wide as the screen", 8, 4, {0, 0, 8, 4}},
        {"two bytes wide, as wide as the screen, off the byte boundary", 16, 5, {3, 0, 13, 5}},
    };
    constexpr std::size_t kGuard = 16;
    constexpr std::uint8_t kGuardByte = 0xA5;
    const auto pattern = [](int r, int c) { return (r * 5 + c * 3) % 7 < 3; };
    for (const auto& c : cases) {
        const int rowBytes = (c.screenWidth + 7) / 8;
        const std::size_t planeBytes = std::size_t(rowBytes * c.screenRows);
        const AreaPlanes display = blocktest::planesWhere(c.area, 3, pattern);
        for (const bool litBackground : {false, true}) {
            std::vector<std::vector<std::uint8_t>> planes(
                3, std::vector<std::uint8_t>(planeBytes + kGuard, kGuardByte));
            for (auto& plane : planes)
                std::fill_n(plane.begin(), planeBytes, litBackground ? 0xFF : 0x00);
            blitArea(display, screenPlanes({planes[0].data(), planes[1].data(), planes[2].data()},
                                           c.screenWidth, int(planeBytes)));
            for (int plane = 0; plane < 3; ++plane) {
                const auto& bytes = planes[std::size_t(plane)];
                for (int r = 0; r < c.screenRows; ++r) {
                    for (int col = 0; col < rowBytes * 8; ++col) {
                        const bool inside = r >= c.area.y && r < c.area.y + c.area.height &&
                                            col >= c.area.x && col < c.area.x + c.area.width &&
                                            col < c.screenWidth;
                        const bool expected =
                            inside ? display.pixel(plane, r - c.area.y, col - c.area.x)
                                   : litBackground;
                        ASSERT_EQ(screenPixel(bytes, rowBytes, r, col), expected)
                            << c.what << ", plane " << plane << ", row " << r << ", column " << col
                            << (litBackground ? ", lit background" : "");
                    }
                }
                EXPECT_TRUE(std::all_of(bytes.begin() + std::ptrdiff_t(planeBytes), bytes.end(),
                                        [](std::uint8_t b) { return b == kGuardByte; }))
                    << c.what << ": wrote past plane " << plane;
            }
        }
    }
}

// Two players whose areas share a byte blit at once into planes that a third thread reads, all
// under the planes' lock: neither loses the other's bits of the shared byte, and the reader sees
// each blit whole, never an area half lit.
TEST(PlaneBlit, ConcurrentBlitsUnderTheLockKeepEachOthersBits)
{
    constexpr int kWidth = 40;
    constexpr int kRowBytes = kWidth / 8;
    constexpr int kRows = 4;
    std::vector<std::uint8_t> red(kRowBytes * kRows, 0);
    std::mutex lock;
    const ScreenPlanes screen =
        screenPlanes({red.data(), nullptr, nullptr}, kWidth, int(red.size()), &lock);
    const AreaPlanes blinkingLit = blocktest::planesWhere({3, 0, 17, kRows}, 1, allLit);
    const AreaPlanes blinkingDark =
        blocktest::planesWhere({3, 0, 17, kRows}, 1, [](int, int) { return false; });
    const AreaPlanes steady = blocktest::planesWhere({20, 0, 13, kRows}, 1, allLit);
    constexpr int kBlits = 2000;
    std::thread blinking([&] {
        for (int i = 0; i < kBlits; ++i)
            blitArea(i % 2 == 0 ? blinkingLit : blinkingDark, screen);
    });
    std::thread steadyPlayer([&] {
        for (int i = 0; i < kBlits; ++i)
            blitArea(steady, screen);
    });
    const auto litIn = [&](const std::vector<std::uint8_t>& plane, int first, int end) {
        int lit = 0;
        for (int r = 0; r < kRows; ++r) {
            for (int c = first; c < end; ++c)
                lit += screenPixel(plane, kRowBytes, r, c) ? 1 : 0;
        }
        return lit;
    };
    std::vector<std::uint8_t> seen;
    bool steadyShown = false;
    bool steadyLost = false;
    bool torn = false;
    for (int i = 0; i < kBlits; ++i) {
        {
            const std::lock_guard held(lock);
            seen = red;
        }
        const int blinkingLitCount = litIn(seen, 3, 20);
        const int steadyLitCount = litIn(seen, 20, 33);
        torn = torn || (blinkingLitCount != 0 && blinkingLitCount != 17 * kRows) ||
               (steadyLitCount != 0 && steadyLitCount != 13 * kRows);
        steadyLost = steadyLost || (steadyShown && steadyLitCount == 0);
        steadyShown = steadyShown || steadyLitCount != 0;
    }
    blinking.join();
    steadyPlayer.join();
    EXPECT_FALSE(torn);
    EXPECT_FALSE(steadyLost);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kWidth; ++c)
            EXPECT_EQ(screenPixel(red, kRowBytes, r, c), c >= 20 && c < 33)
                << "row " << r << ", column " << c;
    }
}

} // namespace
