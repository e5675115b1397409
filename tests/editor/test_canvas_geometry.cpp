// The geometry of the canvas and its area tracker: handles, minimum sizes, the bounds a drag keeps,
// where a released area lands, snapping, the arrow keys, the walls of a cross-shaped screen, the
// caption and the border blink.

#include "editor/canvas/canvas_geometry.h"
#include "editor/canvas/cross_border.h"
#include "editor/canvas/tracker_geometry.h"

#include "model/project/screen_info.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

TEST(TrackerGeometry, HandlesShrinkOnSmallRectanglesUnlessTheyStandOutside)
{
    const EdgeRect small{0, 0, 6, 40};
    EXPECT_EQ(trackerHandleSize(kTrackerResizeOutside, small, 4), 4);
    EXPECT_EQ(trackerHandleSize(kTrackerSolidLine, small, 4), 3);
    EXPECT_EQ(trackerHandleSize(kTrackerSolidLine, {0, 0, 8, 40}, 4), 4);
    // A turned-over rectangle counts by its absolute size.
    EXPECT_EQ(trackerHandleSize(kTrackerSolidLine, {6, 40, 0, 0}, 4), 3);
}

TEST(TrackerGeometry, HitTestFindsHandlesOutsideAndTheMiddleInside)
{
    const EdgeRect r{10, 10, 50, 30};
    struct Case
    {
        int x, y, hit;
    } const cases[] = {
        {7, 7, kHitTopLeft},     {51, 7, kHitTopRight}, {51, 31, kHitBottomRight},
        {7, 31, kHitBottomLeft}, {29, 7, kHitTop},      {51, 19, kHitRight},
        {29, 31, kHitBottom},    {7, 19, kHitLeft},     {30, 20, kHitMiddle},
        {20, 5, kHitNothing},    {60, 60, kHitNothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trackerHitTest(r, 4, c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(TrackerGeometry, MinimumSizeMovesTheDraggedEdgeAndKeepsTheSign)
{
    struct Case
    {
        EdgeRect dragged;
        int hit;
        EdgeRect expected;
    } const cases[] = {
        {{10, 10, 15, 40}, kHitRight, {10, 10, 34, 40}},
        {{10, 10, 50, 40}, kHitRight, {10, 10, 50, 40}},
        // Dragged across the opposite edge: the minimum lies on the other side.
        {{10, 10, 5, 40}, kHitRight, {10, 10, -14, 40}},
        {{45, 10, 50, 40}, kHitLeft, {26, 10, 50, 40}},
        {{10, 35, 50, 40}, kHitTop, {10, 16, 50, 40}},
        {{10, 10, 50, 12}, kHitBottomRight, {10, 10, 50, 34}},
        // The middle moves the whole rectangle and never changes its size.
        {{10, 10, 15, 12}, kHitMiddle, {10, 10, 15, 12}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(enforceMinimumSize(c.dragged, c.hit, 24, 24), c.expected) << c.hit;
}

TEST(TrackerGeometry, MovesStayInsideTheClientAndBelowTheCaption)
{
    const TrackerBounds bounds{200, 120, 2, 20, {}};
    const EdgeRect previous{30, 40, 70, 60};
    struct Case
    {
        EdgeRect moved, expected;
    } const cases[] = {
        {{30, 5, 70, 25}, {30, 22, 70, 42}},         // above the caption
        {{-10, 40, 30, 60}, {2, 40, 42, 60}},        // off the left
        {{180, 110, 220, 130}, {158, 98, 198, 118}}, // off the right and the bottom
        {{50, 50, 90, 70}, {50, 50, 90, 70}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(constrainChangedRect(c.moved, previous, bounds), c.expected);
    // A resize is not shifted back.
    EXPECT_EQ(constrainChangedRect({30, 5, 70, 60}, previous, bounds), (EdgeRect{30, 5, 70, 60}));
}

TEST(TrackerGeometry, WallsStopMovesAtTheEdgeTheyCameFromAndRefuseResizes)
{
    // A cross: dead corners of 20 x 20 at the top left and the bottom right of 100 x 100.
    TrackerBounds bounds{
        100, 100, 0, 0, {{0, 0, 20, 20}, {80, 0, 100, 20}, {0, 80, 20, 100}, {80, 80, 100, 100}}};
    // From below the top-left wall, moving up into it: the top stops at its bottom.
    EXPECT_EQ(constrainChangedRect({10, 15, 30, 35}, {10, 30, 30, 50}, bounds),
              (EdgeRect{10, 20, 30, 40}));
    // From the right of it, moving left into it: the left stops at its right.
    EXPECT_EQ(constrainChangedRect({15, 5, 35, 15}, {25, 5, 45, 15}, bounds),
              (EdgeRect{20, 5, 40, 15}));
    // From the lower right, diagonally into it: both stop.
    EXPECT_EQ(constrainChangedRect({5, 5, 25, 25}, {30, 30, 50, 50}, bounds),
              (EdgeRect{20, 20, 40, 40}));
    // Towards the bottom-right wall from above.
    EXPECT_EQ(constrainChangedRect({82, 70, 98, 90}, {82, 50, 98, 70}, bounds),
              (EdgeRect{82, 60, 98, 80}));
    // A resize into a wall goes back.
    EXPECT_EQ(constrainChangedRect({10, 10, 50, 50}, {30, 30, 50, 50}, bounds),
              (EdgeRect{30, 30, 50, 50}));
}

TEST(CanvasGeometry, ReleasedAreasStayInsideTheBorderAtTheirMinimumSize)
{
    // 128 x 32 dots at zoom 1 under the caption; a program border of 2, no area border.
    const ReleaseBounds plain{128, 52, 20, 2, 1, 0};
    struct Case
    {
        const char* what;
        EdgeRect tracked;
        ReleaseBounds bounds;
        std::optional<AreaRect> expected;
    } const cases[] = {
        {"inside", {10, 25, 50, 45}, plain, AreaRect{10, 5, 40, 20}},
        {"into the caption", {10, 5, 50, 25}, plain, AreaRect{10, 2, 40, 20}},
        {"off the right", {100, 25, 140, 45}, plain, AreaRect{86, 5, 40, 20}},
        {"turned over", {50, 45, 10, 25}, plain, AreaRect{10, 5, 40, 20}},
        {"too small", {10, 25, 12, 27}, plain, AreaRect{10, 5, 16, 8}},
        // With an area border of 2 at zoom 1: at least 20 wide and 12 high.
        {"area border", {10, 25, 12, 27}, {128, 52, 20, 2, 1, 2}, AreaRect{10, 5, 20, 12}},
        {"wider than the screen", {0, 25, 130, 45}, plain, std::nullopt},
        {"grown past the bottom", {10, 46, 40, 48}, plain, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeReleasedArea(c.tracked, c.bounds), c.expected) << c.what;
}

TEST(CanvasGeometry, SnappingPullsToTheNearestNeighbourWithinThePull)
{
    // Zoom 2, pull threshold 5: 10 pixels.
    const int pull = 10;
    const AreaRect left{0, 0, 40, 40};
    const AreaRect area{49, 0, 40, 40};
    EXPECT_EQ(snapToNeighbours(area, kHitMiddle, {left, {}, {}, {}}, pull),
              (AreaRect{40, 0, 40, 40}));
    EXPECT_EQ(snapToNeighbours({51, 0, 40, 40}, kHitMiddle, {left, {}, {}, {}}, pull),
              (AreaRect{51, 0, 40, 40}));
    // The smallest gap wins; on a tie the earlier side (left before right, above before below).
    const AreaRect right{95, 0, 40, 40};
    EXPECT_EQ(snapToNeighbours(area, kHitMiddle, {left, right, {}, {}}, pull),
              (AreaRect{55, 0, 40, 40}));
    EXPECT_EQ(snapToNeighbours({46, 0, 40, 40}, kHitMiddle, {left, AreaRect{92, 0, 40, 40}, {}, {}},
                               pull),
              (AreaRect{40, 0, 40, 40}));
    // An edge snaps alone; the opposite edge stays.
    EXPECT_EQ(snapToNeighbours(area, kHitLeft, {left, {}, {}, {}}, pull),
              (AreaRect{40, 0, 49, 40}));
    EXPECT_EQ(snapToNeighbours(area, kHitRight, {left, right, {}, {}}, pull),
              (AreaRect{49, 0, 46, 40}));
    EXPECT_EQ(snapToNeighbours({0, 47, 40, 30}, kHitTop, {{}, {}, left, {}}, pull),
              (AreaRect{0, 40, 40, 37}));
    EXPECT_EQ(
        snapToNeighbours({0, 0, 40, 35}, kHitBottom, {{}, {}, {}, AreaRect{0, 42, 9, 9}}, pull),
        (AreaRect{0, 0, 40, 42}));
    // Corners, an edge without its neighbour, and a pull of 0 do not snap.
    EXPECT_EQ(snapToNeighbours(area, kHitTopLeft, {left, {}, {}, {}}, pull), area);
    EXPECT_EQ(snapToNeighbours(area, kHitRight, {left, {}, {}, {}}, pull), area);
    EXPECT_EQ(snapToNeighbours(area, kHitMiddle, {left, {}, {}, {}}, 0), area);
}

TEST(CanvasGeometry, ArrowKeysStepOneDotInsideTheBorder)
{
    const ArrowBounds zoom4{4, 0, 64, 32};
    struct Case
    {
        AreaRect area;
        ArrowKey key;
        ArrowBounds bounds;
        std::optional<AreaRect> expected;
    } const cases[] = {
        {{5, 8, 16, 16}, ArrowKey::Left, zoom4, AreaRect{4, 8, 16, 16}},
        {{8, 8, 16, 16}, ArrowKey::Left, zoom4, AreaRect{4, 8, 16, 16}},
        {{5, 8, 16, 16}, ArrowKey::Right, zoom4, AreaRect{8, 8, 16, 16}},
        {{8, 5, 16, 16}, ArrowKey::Up, zoom4, AreaRect{8, 4, 16, 16}},
        {{8, 8, 16, 16}, ArrowKey::Down, zoom4, AreaRect{8, 12, 16, 16}},
        {{0, 8, 16, 16}, ArrowKey::Left, zoom4, std::nullopt},
        {{240, 8, 16, 16}, ArrowKey::Right, zoom4, std::nullopt},
        {{8, 112, 16, 16}, ArrowKey::Down, zoom4, std::nullopt},
        // A program border of 2 dots at zoom 1 stops the area 2 pixels from every edge.
        {{2, 2, 16, 16}, ArrowKey::Left, {1, 2, 64, 32}, std::nullopt},
        {{3, 2, 16, 16}, ArrowKey::Left, {1, 2, 64, 32}, AreaRect{2, 2, 16, 16}},
        {{46, 14, 16, 16}, ArrowKey::Right, {1, 2, 64, 32}, std::nullopt},
        {{8, 13, 16, 16}, ArrowKey::Down, {1, 2, 64, 32}, AreaRect{8, 14, 16, 16}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrowKeyStep(c.area, c.key, c.bounds), c.expected)
            << c.area.x << "," << c.area.y << " key " << int(c.key);
}

TEST(CanvasGeometry, CrossScreensWallOffTheirDeadCornersWidenedByTheBorder)
{
    ScreenInfo screen;
    EXPECT_TRUE(crossScreenWalls(screen, 0, 2, 20).empty());
    screen.screenType = 1;
    screen.crossTopX = 16, screen.crossTopWidth = 32, screen.crossTopHeight = 8;
    screen.crossCenterWidth = 64, screen.crossCenterHeight = 16;
    screen.crossBottomY = 24, screen.crossBottomHeight = 8;
    const std::vector<EdgeRect> walls = crossScreenWalls(screen, 1, 2, 20);
    ASSERT_EQ(walls.size(), 4u);
    EXPECT_EQ(walls[0], (EdgeRect{0, 20, 34, 38}));
    EXPECT_EQ(walls[1], (EdgeRect{94, 20, 128, 38}));
    EXPECT_EQ(walls[2], (EdgeRect{0, 66, 34, 84}));
    EXPECT_EQ(walls[3], (EdgeRect{94, 66, 128, 84}));
}

TEST(CanvasGeometry, CaptionNamesScreenSizeColourAndProgram)
{
    EXPECT_EQ(canvasCaption(u"Screen-1"_s, 128, 32, u"Single"_s, u"Program-1"_s, false),
              u"Screen-1: 128 X 32 Single - Program-1"_s);
    EXPECT_EQ(canvasCaption(u"Screen-1"_s, 128, 32, u"Single"_s, {}, false),
              u"Screen-1: 128 X 32 Single"_s);
    EXPECT_EQ(canvasCaption(u"Screen-1"_s, 64, 16, u"Full"_s, {}, true),
              u" 64 X 16 : Screen-1Full"_s);
}

TEST(CanvasGeometry, ANarrowCaptionShrinksThenLeavesOutTheProgramThenTheColours)
{
    const CaptionParts parts{u"Screen-1"_s, 64, 48, u"Single"_s, u"Program-1"_s, false};
    const QFont font(u"DejaVu Sans"_s);
    const auto advance = [&font](int pointSize, const QString& text) {
        QFont sized = font;
        sized.setPointSize(pointSize);
        return QFontMetrics(sized).horizontalAdvance(text);
    };
    const QString whole = u"Screen-1: 64 X 48 Single - Program-1"_s;
    struct Case
    {
        int room;
        ShownCaption shown;
    };
    const Case cases[] = {
        {advance(12, whole), {whole, 12}},
        {advance(12, whole) - 1, {whole, 11}},
        {advance(8, whole) - 1, {u"Screen-1: 64 X 48 Single"_s, 8}},
        {advance(8, u"Screen-1: 64 X 48"_s), {u"Screen-1: 64 X 48"_s, 8}},
    };
    for (const Case& c : cases) {
        const ShownCaption shown = fitCanvasCaption(parts, font, c.room);
        EXPECT_EQ(shown.text, c.shown.text) << c.room;
        EXPECT_EQ(shown.pointSize, c.shown.pointSize) << c.room;
    }
    const ShownCaption cut = fitCanvasCaption(parts, font, advance(8, u"Screen-1"_s));
    EXPECT_TRUE(cut.text.endsWith(u'…')) << cut.text.toStdString();
    EXPECT_LE(advance(8, cut.text), advance(8, u"Screen-1"_s));
}

TEST(CanvasGeometry, BorderBlinkIsDarkForFourTicksAndLitForFour)
{
    EXPECT_EQ(BorderBlink::period_ms(0), 10);
    EXPECT_EQ(BorderBlink::period_ms(20), 110);
    BorderBlink blink;
    std::string pattern;
    for (int tick = 1; tick <= 16; ++tick) {
        blink.tick();
        pattern += blink.blank() ? 'o' : 'x';
    }
    // x lit, o blank: lit from the start until the eighth tick.
    EXPECT_EQ(pattern, "xxxxxxxooooxxxxo");
}

} // namespace

namespace {

// A cross of 8 x 6 dots: top and bottom parts 4 wide at x 2, the middle rows 2 to 3 full width.
ScreenInfo smallCross()
{
    ScreenInfo s;
    s.width = 8;
    s.height = 6;
    s.screenType = 1;
    s.crossTopX = 2, s.crossTopWidth = 4, s.crossTopHeight = 2;
    s.crossCenterY = 2, s.crossCenterWidth = 8, s.crossCenterHeight = 2;
    s.crossBottomX = 2, s.crossBottomY = 4, s.crossBottomWidth = 4, s.crossBottomHeight = 2;
    return s;
}

// The dots drawn, as a picture: '#' lit red, '.' unlit, ' ' none.
std::vector<std::string> drawn(const std::vector<BorderLed>& leds)
{
    std::vector<std::string> rows(6, std::string(8, ' '));
    for (const BorderLed& led : leds)
        rows[size_t(led.y)][size_t(led.x)] = led.colour == 0xFF0000 ? '#' : '.';
    return rows;
}

TEST(CrossBorder, RunsClockwiseRoundTheOutlineFillingTheInnerCorners)
{
    // One row, eight dots long, red on every other dot from the first.
    const QByteArray planes = QByteArray("\xAA", 1) + QByteArray(2, '\0');
    EXPECT_EQ(drawn(crossBorderLeds(smallCross(), planes, 1, 8, 0, false)),
              (std::vector<std::string>{"  .#.#  ", "  #  .  ", ".#.  #.#", "#.#  .#.", "  .  #  ",
                                        "  #.#.  "}));
    // The phase moves the pattern one dot along; a blank border is unlit everywhere.
    EXPECT_EQ(drawn(crossBorderLeds(smallCross(), planes, 1, 8, 1, false))[0], "  #.#.  ");
    EXPECT_EQ(crossBorderLeds(smallCross(), planes, 1, 8, 0, false).size(), 24u);
    EXPECT_EQ(drawn(crossBorderLeds(smallCross(), planes, 1, 8, 0, true))[0], "  ....  ");
}

TEST(CrossBorder, KeepsTheCrossInsideTheScreenWhateverTheFileSays)
{
    ScreenInfo huge = smallCross();
    huge.crossCenterWidth = 100000000;
    huge.crossTopX = INT_MAX;
    huge.crossBottomY = -5;
    const CrossShape shape = crossShapeOf(huge);
    EXPECT_EQ(shape.centerWidth, 8);
    EXPECT_EQ(shape.topX, 8);
    EXPECT_EQ(shape.downY, 0);
    const QByteArray planes(3, '\xFF');
    EXPECT_LE(crossBorderLeds(huge, planes, 1, 8, 0, false).size(), 64u);
    for (const EdgeRect& wall : crossScreenWalls(huge, 1, 3, 20))
        EXPECT_LE(wall.right, 9 * 3);
}

TEST(CrossBorder, DrawsNothingWithoutACrossOrWithTooShortPlanes)
{
    const QByteArray planes(3, '\xFF');
    ScreenInfo plain;
    EXPECT_TRUE(crossBorderLeds(plain, planes, 1, 8, 0, false).empty());
    EXPECT_TRUE(crossBorderLeds(smallCross(), planes, 2, 8, 0, false).empty());
    EXPECT_TRUE(crossBorderLeds(smallCross(), planes, 1, 0, 0, false).empty());
    // Thicker than half the screen.
    EXPECT_TRUE(crossBorderLeds(smallCross(), QByteArray(12, '\xFF'), 4, 8, 0, false).empty());
    EXPECT_FALSE(crossBorderLeds(smallCross(), planes, 1, 8, -3, false).empty());
}

} // namespace
