#include "player/borders/border_animation.h"
#include "player/borders/border_thread.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Plane = std::vector<std::uint8_t>;

struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

AreaBorderRecord borderRecord(Rect rect, int thickness, int length, int effect, const char* hex,
                              int speed = 0)
{
    AreaBorderRecord border;
    border.thickness = thickness;
    border.patternLength = length;
    border.effect = effect;
    border.speed = speed;
    border.pattern = QByteArray::fromHex(hex);
    border.x = rect.x;
    border.y = rect.y;
    border.width = rect.width;
    border.height = rect.height;
    return border;
}

// The planes of a screen, each exactly its size, so that a write beyond them is caught.
struct Screen
{
    Screen(int width, int height, int colourType, std::uint8_t fill = 0)
        : width(width)
        , height(height)
        , colourType(colourType)
    {
        for (Plane& plane : planes)
            plane.assign(std::size_t((width + 7) / 8 * height), fill);
    }

    BorderCanvas canvas()
    {
        return borderCanvas({planes[0].data(), planes[1].data(), planes[2].data()}, width, height,
                            colourType);
    }
    bool lit(int plane, int row, int column) const
    {
        return (planes[std::size_t(plane)][std::size_t(row * ((width + 7) / 8) + column / 8)] >>
                (7 - column % 8)) &
               1;
    }
    void setLit(int plane, int row, int column, bool on)
    {
        std::uint8_t& byte =
            planes[std::size_t(plane)][std::size_t(row * ((width + 7) / 8) + column / 8)];
        const auto mask = std::uint8_t(0x80 >> (column % 8));
        byte = on ? std::uint8_t(byte | mask) : std::uint8_t(byte & ~mask);
    }
    // Rows of '#' (lit) and '.', separated by spaces.
    std::string picture(int plane) const
    {
        std::string text;
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c)
                text += lit(plane, r, c) ? '#' : '.';
            text += r + 1 < height ? " " : "";
        }
        return text;
    }

    int width;
    int height;
    int colourType;
    std::array<Plane, 3> planes;
};

// Whether (row, column) lies on one of the first `thickness` rings of `rect`.
bool onRing(Rect rect, int thickness, int row, int column)
{
    if (column < rect.x || column >= rect.x + rect.width || row < rect.y ||
        row >= rect.y + rect.height)
        return false;
    const int inset = std::min({column - rect.x, rect.x + rect.width - 1 - column, row - rect.y,
                                rect.y + rect.height - 1 - row});
    return inset < thickness;
}

// Lights every LED of every plane that is not on the rings.
void lightAllButTheRings(Screen& screen, Rect rect, int thickness)
{
    for (int plane = 0; plane < 3; ++plane) {
        for (int r = 0; r < screen.height; ++r) {
            for (int c = 0; c < screen.width; ++c)
                screen.setLit(plane, r, c, !onRing(rect, thickness, r, c));
        }
    }
}

std::vector<std::uint8_t> bitsToBytes(const std::string& bits)
{
    std::vector<std::uint8_t> bytes((bits.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] == '1')
            bytes[i / 8] = std::uint8_t(bytes[i / 8] | (0x80 >> (i % 8)));
    }
    return bytes;
}

TEST(BorderBitOperations, RowsMoveOnlyTheirOwnBits)
{
    // Bits 6 .. 10 are the run: "10011" between "101101" and "0110100111010".
    const std::string before = "101101"
                               "10011"
                               "0110100111010";
    const struct
    {
        const char* what;
        void (*rotate)(std::uint8_t*, int, int, bool);
        int count;
        bool newBit;
        const char* run;
    } cases[] = {
        {"right, 0 enters at the start", RotateRowRight, 5, false, "01001"},
        {"right, 1 enters at the start", RotateRowRight, 5, true, "11001"},
        {"left, 0 enters at the end", RotateRowLeft, 5, false, "00110"},
        {"left, 1 enters at the end", RotateRowLeft, 5, true, "00111"},
        {"right over one bit", RotateRowRight, 1, false, "00011"},
        {"left over one bit", RotateRowLeft, 1, false, "00011"},
        {"no bits", RotateRowRight, 0, false, "10011"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> row = bitsToBytes(before);
        c.rotate(row.data(), 6, c.count, c.newBit);
        EXPECT_EQ(row, bitsToBytes("101101" + std::string(c.run) + "0110100111010")) << c.what;
    }
}

TEST(BorderBitOperations, ColumnsMoveOnlyTheirOwnBits)
{
    // Column 9 of a plane of 6 rows of 2 bytes; its rows 1 .. 4 are the run "0110".
    constexpr int kRowBytes = 2;
    constexpr int kColumn = 9;
    const struct
    {
        const char* what;
        void (*rotate)(std::uint8_t*, int, int, int, int, bool);
        bool newBit;
        const char* column;
    } cases[] = {
        {"up, 0 enters at the bottom", RotateColumnUp, false, "111001"},
        {"up, 1 enters at the bottom", RotateColumnUp, true, "111011"},
        {"down, 0 enters at the top", RotateColumnDown, false, "100111"},
        {"down, 1 enters at the top", RotateColumnDown, true, "110111"},
    };
    for (const std::uint8_t background : {std::uint8_t(0x00), std::uint8_t(0xFF)}) {
        for (const auto& c : cases) {
            std::vector<std::uint8_t> plane(6 * kRowBytes, background);
            const auto mask = std::uint8_t(0x80 >> (kColumn % 8));
            const auto setColumn = [&](std::vector<std::uint8_t>& bytes, const char* bits) {
                for (int r = 0; r < 6; ++r) {
                    std::uint8_t& byte = bytes[std::size_t(r * kRowBytes + kColumn / 8)];
                    byte = bits[r] == '1' ? std::uint8_t(byte | mask) : std::uint8_t(byte & ~mask);
                }
            };
            setColumn(plane, "101101");
            c.rotate(plane.data(), kRowBytes, 1, 4, kColumn, c.newBit);
            std::vector<std::uint8_t> expected(6 * kRowBytes, background);
            setColumn(expected, c.column);
            EXPECT_EQ(plane, expected) << c.what << ", background " << int(background);
        }
    }
}

// One ring of a 6 x 4 rectangle at (1, 1) on an 8 x 6 screen, pattern 1000: the top run has 5
// LEDs, so the pattern's phase shows at both of its ends. The same steps on a screen lit
// everywhere but the ring must give the same ring and leave the rest lit.
TEST(BorderAnimator, RotatesClockwiseAndAnticlockwise)
{
    const Rect rect{1, 1, 6, 4};
    const char* const drawn = "........ .#...##. ........ ........ .##...#. ........";
    const char* const once = "........ ..#..... ......#. .#...... .....#.. ........";
    const char* const twice = "........ ...#.... .#...... ......#. ....#... ........";
    const char* const thrice = "........ ....#... ........ ........ ...#.... ........";
    const struct
    {
        int effect;
        std::vector<const char*> frames;
    } cases[] = {
        {0, {drawn, once, twice, thrice, drawn, once}},
        {1, {drawn, thrice, twice, once, drawn, thrice}},
    };
    for (const auto& c : cases) {
        Screen dark(8, 6, 0);
        Screen lit(8, 6, 0);
        lightAllButTheRings(lit, rect, 1);
        const Screen background = lit;
        BorderAnimator onDark(borderRecord(rect, 1, 4, c.effect, "80 00 00"), dark.canvas());
        BorderAnimator onLit(borderRecord(rect, 1, 4, c.effect, "80 00 00"), lit.canvas());
        onDark.draw();
        onLit.draw();
        for (std::size_t step = 0; step < c.frames.size(); ++step) {
            if (step > 0) {
                onDark.step();
                onLit.step();
            }
            ASSERT_EQ(dark.picture(0), c.frames[step]) << "effect " << c.effect << " step " << step;
            Plane expected = background.planes[0];
            for (std::size_t i = 0; i < expected.size(); ++i)
                expected[i] |= dark.planes[0][i];
            EXPECT_EQ(lit.planes[0], expected) << "effect " << c.effect << " step " << step;
        }
    }
}

// Two rings, pattern length 3: red 101 and 011, green 000 and 100, blue 111, which colour type 1
// never draws. The red plane's lit bottom row stays lit.
TEST(BorderAnimator, DrawsEachRingFromItsOwnPatternRowInThePlanesInUse)
{
    Screen screen(8, 6, 1);
    for (int c = 0; c < 8; ++c)
        screen.setLit(0, 5, c, true);
    BorderAnimator animator(borderRecord({1, 1, 6, 4}, 2, 3, 0, "A0 60 00 80 E0 E0"),
                            screen.canvas());
    animator.draw();
    EXPECT_EQ(screen.picture(0), "........ .#.##.#. .###.#.. ..#.###. .#.##.#. ########");
    EXPECT_EQ(screen.picture(1), "........ ........ ....#... ...#.... ........ ........");
    EXPECT_EQ(screen.picture(2), "........ ........ ........ ........ ........ ........");
}

// Blink counts from L - 1: drawn while the count modulo 8 is 4 .. 7, erased while it is 0 .. 3.
// Erasing clears the ring in the planes in use and nothing else.
TEST(BorderAnimator, BlinksFourStepsDrawnAndFourErased)
{
    const Rect rect{1, 1, 6, 4};
    const struct
    {
        int length;
        const char* pattern;
        const char* states; // D drawn, E erased: after the first draw, then after each step
    } cases[] = {
        {8, "FF 00 00", "DDEEEEDDDDEEEEDDDD"},
        {1, "80 00 00", "DEEEEDDDDEEEEDDDDE"},
    };
    for (const auto& c : cases) {
        Screen screen(8, 6, 0);
        lightAllButTheRings(screen, rect, 1);
        const Screen background = screen;
        Screen drawn = background;
        for (int r = 0; r < 6; ++r) {
            for (int col = 0; col < 8; ++col)
                drawn.setLit(0, r, col, true);
        }
        BorderAnimator animator(borderRecord(rect, 1, c.length, 2, c.pattern), screen.canvas());
        animator.draw();
        for (std::size_t step = 0; c.states[step]; ++step) {
            if (step > 0)
                animator.step();
            const Screen& expected = c.states[step] == 'D' ? drawn : background;
            ASSERT_EQ(screen.picture(0), expected.picture(0))
                << "L " << c.length << " step " << step;
            EXPECT_EQ(screen.planes[1], background.planes[1]);
            EXPECT_EQ(screen.planes[2], background.planes[2]);
        }
    }
}

// A rectangle 2 LEDs wide has top and bottom runs of one LED: each just takes the new bit.
TEST(BorderAnimator, OneLedRunsTakeTheNewBitEachStep)
{
    const struct
    {
        int effect;
        const char* states; // the top-left and bottom-right LED after the draw and each step
    } cases[] = {
        {0, "1011011"},
        {1, "1101101"},
    };
    for (const auto& c : cases) {
        Screen screen(8, 6, 0);
        BorderAnimator animator(borderRecord({0, 0, 2, 4}, 1, 3, c.effect, "C0 00 00"),
                                screen.canvas());
        animator.draw();
        for (std::size_t step = 0; c.states[step]; ++step) {
            if (step > 0)
                animator.step();
            const bool expected = c.states[step] == '1';
            EXPECT_EQ(screen.lit(0, 0, 0), expected) << "effect " << c.effect << " step " << step;
            EXPECT_EQ(screen.lit(0, 3, 1), expected) << "effect " << c.effect << " step " << step;
        }
    }
}

// A rectangle the screen shows only in part moves on the screen exactly as that part of it moves
// on a screen that shows it whole.
TEST(BorderAnimator, APartlyHiddenRectangleMovesAsItsVisiblePart)
{
    constexpr int kLeft = 12;
    constexpr int kTop = 10;
    const Rect rects[] = {{-3, -2, 9, 7}, {4, 3, 9, 7}, {-2, 1, 12, 5}};
    for (const Rect& rect : rects) {
        for (const int effect : {0, 1, 2}) {
            const char* pattern = "B8 50 98 E8 70 28";
            Screen part(8, 6, 2);
            Screen whole(32, 24, 2);
            BorderAnimator onPart(borderRecord(rect, 2, 5, effect, pattern), part.canvas());
            BorderAnimator onWhole(
                borderRecord({rect.x + kLeft, rect.y + kTop, rect.width, rect.height}, 2, 5, effect,
                             pattern),
                whole.canvas());
            onPart.draw();
            onWhole.draw();
            for (int step = 0; step < 12; ++step) {
                for (int plane = 0; plane < 3; ++plane) {
                    Screen window(8, 6, 2);
                    for (int r = 0; r < 6; ++r) {
                        for (int c = 0; c < 8; ++c)
                            window.setLit(plane, r, c, whole.lit(plane, r + kTop, c + kLeft));
                    }
                    ASSERT_EQ(part.picture(plane), window.picture(plane))
                        << "rect " << rect.x << "," << rect.y << " effect " << effect << " step "
                        << step << " plane " << plane;
                }
                onPart.step();
                onWhole.step();
            }
        }
    }
}

// Borders that cannot be played, or lie off the screen, never change the planes (and never write
// beyond them: the planes are exactly their size).
TEST(BorderAnimator, LeavesThePlanesAloneWhenThereIsNothingToDraw)
{
    const struct
    {
        const char* what;
        AreaBorderRecord border;
    } cases[] = {
        {"pattern length 0", borderRecord({1, 1, 6, 4}, 1, 0, 0, "FF FF FF")},
        {"negative pattern length", borderRecord({1, 1, 6, 4}, 1, -8, 0, "FF FF FF")},
        {"thickness 0", borderRecord({1, 1, 6, 4}, 0, 8, 0, "FF FF FF")},
        {"a pattern one byte short", borderRecord({1, 1, 6, 4}, 2, 8, 0, "FF FF FF FF FF")},
        {"width 0", borderRecord({1, 1, 0, 4}, 1, 8, 0, "FF FF FF")},
        {"negative height", borderRecord({1, 1, 6, -4}, 1, 8, 0, "FF FF FF")},
        {"one LED", borderRecord({1, 1, 1, 1}, 1, 8, 0, "FF FF FF")},
        {"right of the screen", borderRecord({8, 0, 6, 4}, 2, 8, 0, "FF FF FF FF FF FF")},
        {"left of the screen", borderRecord({-10, 0, 10, 6}, 2, 8, 1, "FF FF FF FF FF FF")},
        {"below the screen", borderRecord({0, 6, 8, 3}, 2, 8, 0, "FF FF FF FF FF FF")},
        {"around the screen", borderRecord({-1, -1, 10, 8}, 1, 8, 1, "FF FF FF")},
        {"far out",
         borderRecord({INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX}, 1, 8, 0, "FF FF FF")},
        {"far out to the left",
         borderRecord({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1, 8, 1, "FF FF FF")},
    };
    for (const auto& c : cases) {
        for (const int effect : {0, 1, 2}) {
            Screen screen(8, 6, 2, 0x5A);
            AreaBorderRecord border = c.border;
            border.effect = effect;
            BorderAnimator animator(border, screen.canvas());
            animator.draw();
            for (int step = 0; step < 10; ++step)
                animator.step();
            animator.erase();
            EXPECT_EQ(screen.planes, Screen(8, 6, 2, 0x5A).planes)
                << c.what << ", effect " << effect;
        }
    }
}

// Rings beyond half the rectangle have no LED: a thickness of 9 on a 6 x 4 rectangle draws the
// same as 3 rings would, and steps without writing outside the planes.
TEST(BorderAnimator, RingsBeyondHalfTheRectangleDoNothing)
{
    const QByteArray nine(27, char(0xFF));
    for (const int effect : {0, 1, 7}) {
        Screen screen(8, 6, 2);
        AreaBorderRecord border = borderRecord({1, 1, 6, 4}, 9, 8, effect, "");
        border.pattern = nine;
        BorderAnimator animator(border, screen.canvas());
        animator.draw();
        for (int step = 0; step < 3; ++step)
            animator.step();
        EXPECT_EQ(screen.picture(0), "........ .######. .######. .######. .######. ........")
            << "effect " << effect;
    }
}

// Ring t is the rectangle inset by t: a ring whose inset rectangle is empty draws nothing, and a
// blink erases nothing outside the rectangle.
TEST(BorderAnimator, RingsOfAnEmptyInsetNeverReachOutsideTheRectangle)
{
    // Three rings of 8 bits; only the rows of rings 1 and 2 are lit.
    const char* pattern = "00 FF FF 00 00 00 00 00 00";
    Screen drawn(16, 4, 0);
    BorderAnimator drawing(borderRecord({0, 0, 10, 2}, 3, 8, 0, pattern), drawn.canvas());
    drawing.draw();
    EXPECT_EQ(drawn.picture(0),
              "................ ................ ................ ................");

    Screen lit(16, 4, 0, 0xFF);
    BorderAnimator blinking(borderRecord({0, 0, 10, 2}, 3, 8, 2, pattern), lit.canvas());
    for (int step = 0; step < 8; ++step)
        blinking.step();
    EXPECT_EQ(lit.picture(0),
              "..........###### ..........###### ################ ################");
}

// An effect other than the three draws the border once and leaves it standing.
TEST(BorderAnimator, AnUnknownEffectStandsStill)
{
    Screen screen(8, 6, 0);
    BorderAnimator animator(borderRecord({1, 1, 6, 4}, 1, 4, 3, "80 00 00"), screen.canvas());
    animator.draw();
    const std::string drawn = screen.picture(0);
    for (int step = 0; step < 5; ++step)
        animator.step();
    EXPECT_EQ(screen.picture(0), drawn);
}

TEST(BorderThread, StepsAtTheBordersSpeed)
{
    EXPECT_EQ(BorderStepPeriod_ms(0), 10);
    EXPECT_EQ(BorderStepPeriod_ms(20), 110);
    EXPECT_EQ(BorderStepPeriod_ms(-3), 10);
    EXPECT_GT(BorderStepPeriod_ms(INT_MAX), 0);
}

// The thread's planes, read under the lock it draws under.
Plane snapshot(PreviewPlanes& planes)
{
    const std::lock_guard lock(planes.planesMutex);
    Plane bytes;
    for (const std::vector<std::uint8_t>* plane : {&planes.red, &planes.green, &planes.blue})
        bytes.insert(bytes.end(), plane->begin(), plane->end());
    return bytes;
}

bool allDark(PreviewPlanes& planes)
{
    const Plane bytes = snapshot(planes);
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte == 0; });
}

void sleep_ms(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A clockwise border around a whole 24 x 4 screen, one LED in 16 lit: each of its first 16 steps
// shows a picture of its own.
std::shared_ptr<const AreaBorderRecord> movingBorder(int speed = 0,
                                                     const char* pattern = "8000 0000 0000")
{
    return std::make_shared<const AreaBorderRecord>(
        borderRecord({0, 0, 24, 4}, 1, 16, 0, pattern, speed));
}

struct BorderThreadRun
{
    explicit BorderThreadRun(std::shared_ptr<const AreaBorderRecord> border = movingBorder())
        : planes(ZeroedPreviewPlanes(1, 24, 4))
        , thread(startBorderThread(planes, 24, 4, 0, std::move(border)))
    {}
    ~BorderThreadRun()
    {
        thread->requestStop();
        EXPECT_TRUE(thread->join(5000));
    }
    bool waitFor(const std::function<bool()>& done)
    {
        return testsupport::processEventsUntil(done, 10000);
    }

    std::shared_ptr<PreviewPlanes> planes;
    std::unique_ptr<WorkerThread> thread;
};

TEST(BorderThread, DrawsOnlyAfterThePlayMessage)
{
    BorderThreadRun run;
    ASSERT_TRUE(run.thread);
    sleep_ms(5 * BorderStepPeriod_ms(0));
    EXPECT_TRUE(allDark(*run.planes));
    run.thread->postThreadMessage(kThreadMessagePlay);
    ASSERT_TRUE(run.waitFor([&] { return !allDark(*run.planes); }));
    // It moves on by itself.
    const Plane first = snapshot(*run.planes);
    EXPECT_TRUE(run.waitFor([&] { return snapshot(*run.planes) != first; }));
}

TEST(BorderThread, APauseHoldsTheBorderUntilItResumes)
{
    const int period_ms = BorderStepPeriod_ms(0);
    BorderThreadRun run;
    run.thread->postThreadMessage(kThreadMessagePlay);
    ASSERT_TRUE(run.waitFor([&] { return !allDark(*run.planes); }));
    run.thread->pause();
    // A step already under way may still land; after that nothing moves.
    Plane held = snapshot(*run.planes);
    ASSERT_TRUE(run.waitFor([&] {
        sleep_ms(5 * period_ms);
        const Plane now = snapshot(*run.planes);
        return std::exchange(held, now) == now;
    }));
    sleep_ms(10 * period_ms);
    EXPECT_EQ(snapshot(*run.planes), held);
    run.thread->resume();
    EXPECT_TRUE(run.waitFor([&] { return snapshot(*run.planes) != held; }));
}

// The thread ends at once, wherever it is: waiting for play, sleeping a long period, paused. It
// keeps its planes and record alive itself: the test keeps neither.
TEST(BorderThread, EndsQuicklyOnQuitOrStop)
{
    const struct
    {
        const char* what;
        int speed;
        bool play;
        bool pause;
        bool quitMessage;
    } cases[] = {
        {"quit before play", 0, false, false, true},
        {"quit while running", 0, true, false, true},
        {"stop during a period of 1010 ms", 200, true, false, false},
        {"stop while paused", 0, true, true, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<WorkerThread> thread =
            startBorderThread(ZeroedPreviewPlanes(1, 24, 4), 24, 4, 0, movingBorder(c.speed));
        if (c.play)
            thread->postThreadMessage(kThreadMessagePlay);
        if (c.pause)
            thread->pause();
        sleep_ms(30);
        if (c.quitMessage)
            thread->postThreadMessage(kThreadMessageQuit);
        else
            thread->requestStop();
        EXPECT_TRUE(thread->join(500)) << c.what;
    }
}

TEST(BorderThread, ABorderThatCannotBePlayedEndsAtPlayWithoutDrawing)
{
    BorderThreadRun run(movingBorder(0, "8000"));
    run.thread->postThreadMessage(kThreadMessagePlay);
    EXPECT_TRUE(run.thread->join(5000));
    EXPECT_TRUE(allDark(*run.planes));
    EXPECT_FALSE(startBorderThread(nullptr, 24, 4, 0, movingBorder()));
    EXPECT_FALSE(startBorderThread(run.planes, 24, 4, 0, nullptr));
}

class LxtoolBorderSteps : public ::testing::Test
{
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QStringList arguments(const QStringList& changes) const
    {
        QStringList all = QStringLiteral("border-steps --screen-width 8 --screen-height 6 "
                                         "--colour-type 1 --x 1 --y 1 --width 6 --height 4 "
                                         "--thickness 1 --length 4 --effect 0 --steps 4")
                              .split(u' ');
        // Whitespace may part the pattern's bytes.
        all << "--pattern"
            << "80\n10 00"
            << "-o" << path("out.bin");
        for (qsizetype i = 0; i + 1 < changes.size(); i += 2) {
            const qsizetype at = all.indexOf(changes[i]);
            if (at < 0)
                all << changes[i] << changes[i + 1];
            else
                all[at + 1] = changes[i + 1];
        }
        return all;
    }

    QTemporaryDir m_dir;
};

// Red pattern 1000, green 0001, over planes that start with red's top right LED and green's
// bottom row lit: the records are the planes after the draw and after each of 4 steps.
TEST_F(LxtoolBorderSteps, WritesThePlanesInUseAfterTheDrawAndEachStep)
{
    QByteArray init(12, '\0');
    init[0] = char(0x01);
    init[11] = char(0xFF);
    ASSERT_TRUE(testsupport::writeFile(path("init.bin"), init));
    const auto run = testsupport::runLxtool(arguments({"--init", path("init.bin")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray records = testsupport::readFile(path("out.bin"));
    ASSERT_EQ(records.size(), 5 * 12);
    const auto record = [&](int step) {
        Screen screen(8, 6, 1);
        std::copy(records.begin() + step * 12, records.begin() + step * 12 + 6,
                  screen.planes[0].begin());
        std::copy(records.begin() + step * 12 + 6, records.begin() + step * 12 + 12,
                  screen.planes[1].begin());
        return screen;
    };
    EXPECT_EQ(record(0).picture(0), ".......# .#...##. ........ ........ .##...#. ........");
    EXPECT_EQ(record(0).picture(1), "........ ....#... ........ ........ ...#.... ########");
    EXPECT_EQ(record(1).picture(0), ".......# ..#..... ......#. .#...... .....#.. ........");
    // Green's pattern is red's moved back by one.
    EXPECT_EQ(record(1).picture(1), "........ .#...##. ........ ........ .##...#. ########");
    EXPECT_EQ(records.mid(4 * 12), records.first(12));
}

TEST_F(LxtoolBorderSteps, RefusesWhatItCannotRun)
{
    ASSERT_TRUE(testsupport::writeFile(path("short.bin"), QByteArray(11, '\0')));
    const struct
    {
        const char* what;
        QStringList changes;
        int exitCode;
    } cases[] = {
        {"a pattern one byte short", {"--pattern", "80 10"}, 2},
        {"a pattern that is not hexadecimal", {"--pattern", "80 10 0g"}, 2},
        {"a colour type of 3", {"--colour-type", "3"}, 2},
        {"steps that are no number", {"--steps", "many"}, 2},
        {"records beyond the bound", {"--screen-width", "16384", "--screen-height", "16384"}, 2},
        {"an init file one byte short", {"--init", path("short.bin")}, 2},
        {"an init file that is missing", {"--init", path("missing.bin")}, 1},
        {"an output folder that is missing", {"-o", path("no/out.bin")}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testsupport::runLxtool(arguments(c.changes)).exitCode, c.exitCode) << c.what;
    QStringList withoutSteps = arguments({});
    withoutSteps.remove(withoutSteps.indexOf("--steps"), 2);
    EXPECT_EQ(testsupport::runLxtool(withoutSteps).exitCode, 2);
}

} // namespace
