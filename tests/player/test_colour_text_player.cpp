// The multi-colour text area's preview player: which blocks it plays, what a frame copy changes
// on the screen, its play loop driven through scripted waits, and the player on its thread.

#include "platform/threads/worker_thread.h"
#include "player/area_player_thread.h"
#include "player/colour_text_player.h"
#include "player/colour_text_player_frames.h"
#include "player/colour_text_player_loop.h"
#include "player/plane_blit.h"
#include "plugin-api/item/item_data_records.h"
#include "tests/player/test_colour_text_player_blocks.h"
#include "tests/support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <string>

namespace {

using namespace colourtexttest;
using testing::ElementsAre;
using testing::ElementsAreArray;

std::optional<ColourTextFrames> readFrames(const Bytes& block, int colourType, int frameCount)
{
    return ColourTextFrames::read(block, colourType, frameCount);
}

TEST(ColourTextFrames, PlaysNothingThatDoesNotFitAndCutsTheFrameCountToTheFramesPresent)
{
    const BlockHeader good{.x0 = 3, .w0 = 10, .h0 = 2, .rowBytes = 2};
    const struct Case
    {
        const char* what;
        BlockHeader header;
        int framesInBlock;
        int colourType;
        int frameCount;
        int played; // 0: nothing plays
    } cases[] = {
        {"x0 3, w0 10 in 2 row bytes", good, 3, 0, 3, 3},
        {"x0 7, w0 2 in 2 row bytes", {.x0 = 7, .w0 = 2, .rowBytes = 2}, 1, 0, 1, 1},
        {"wider rows than needed", {.x0 = 8, .w0 = 8, .rowBytes = 3}, 1, 0, 1, 1},
        {"F beyond the frames present", good, 2, 0, 5, 2},
        {"the last frame cut short", good, 2, 0, 2, 1},
        {"F = 0", good, 3, 0, 0, 0},
        {"w0 = 0", {.w0 = 0}, 1, 0, 1, 0},
        {"h0 = 0", {.h0 = 0}, 1, 0, 1, 0},
        {"x0 7, w0 2 in 1 row byte", {.x0 = 7, .w0 = 2, .rowBytes = 1}, 1, 0, 1, 0},
        {"frame length not planes x h0 x row bytes", good, 2, 1, 1, 0},
        {"unknown colour type", good, 1, 3, 1, 0},
        {"no whole frame", good, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        Bytes block = columnFrames(c.header, c.framesInBlock);
        if (std::string(c.what) == "the last frame cut short")
            block.pop_back();
        const std::optional<ColourTextFrames> frames =
            readFrames(block, c.colourType, c.frameCount);
        EXPECT_EQ(frames ? frames->frameCount() : 0, c.played) << c.what;
    }
    EXPECT_FALSE(readFrames(Bytes(21, 0), 0, 1)) << "shorter than its header";
}

TEST(ColourTextFrames, ReadsTheTimingOfTheHeader)
{
    const auto frames = readFrames(
        columnFrames({.pause_s = 44, .interval_ms = 137, .playCount = 70000, .playCountOn = true},
                     1),
        0, 1);
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->timing().pause_s, 44);
    EXPECT_EQ(frames->timing().interval_ms, 137);
    EXPECT_EQ(frames->timing().playCount, 70000u);
    EXPECT_TRUE(frames->timing().playCountOn);
}

// A screen of `width` x `rows` whose planes are all set to `fill`.
struct PlaneScreen
{
    PlaneScreen(int width, int rows, int planes, std::uint8_t fill)
        : rowBytes((width + 7) / 8)
        , bytes(std::size_t(planes * rowBytes * rows), fill)
    {
        std::array<std::uint8_t*, kMaxColourPlanes> pointers{};
        for (int plane = 0; plane < planes; ++plane)
            pointers[std::size_t(plane)] = bytes.data() + plane * rowBytes * rows;
        planes_ = screenPlanes(pointers, width, rowBytes * rows);
    }
    bool bit(int plane, int row, int x) const
    {
        return (bytes[std::size_t(plane * rowBytes * planes_.rows + row * rowBytes + x / 8)] >>
                (7 - x % 8)) &
               1;
    }

    int rowBytes = 0;
    std::vector<std::uint8_t> bytes;
    ScreenPlanes planes_;
};

TEST(ColourTextFrames, ACopyChangesOnlyTheAreasBitsOnTheScreen)
{
    // x0 = 5, w0 = 6: bits 5..10 of rows 1 and 2; the block's bits beside the area are lit.
    const BlockHeader header{.x0 = 5, .y0 = 1, .w0 = 6, .h0 = 2, .rowBytes = 2};
    for (const bool frameLit : {false, true}) {
        const auto frames =
            readFrames(colourTextBlock(
                           header, 1, [&](int, int, int, int) { return frameLit; }, true),
                       0, 1);
        ASSERT_TRUE(frames);
        PlaneScreen screen(24, 4, 1, frameLit ? 0x00 : 0xFF);
        frames->copyFrame(0, screen.planes_);
        for (int r = 0; r < 4; ++r) {
            for (int x = 0; x < 24; ++x) {
                const bool inArea = r >= 1 && r <= 2 && x >= 5 && x <= 10;
                EXPECT_EQ(screen.bit(0, r, x), inArea == frameLit) << r << ", " << x;
            }
        }
    }
}

TEST(ColourTextFrames, EachPlaneGoesToItsColourAndWhatIsOffTheScreenIsLeftOut)
{
    // Plane p lights column p; the area's last two columns and its last row lie off a 16 x 2
    // screen.
    const BlockHeader header{.x0 = 10, .y0 = 1, .w0 = 8, .h0 = 2, .planes = 3, .rowBytes = 2};
    const auto frames = readFrames(
        colourTextBlock(header, 1, [](int, int plane, int, int column) { return column == plane; }),
        2, 1);
    ASSERT_TRUE(frames);
    PlaneScreen screen(16, 2, 3, 0x00);
    frames->copyFrame(0, screen.planes_);
    for (int plane = 0; plane < 3; ++plane) {
        for (int r = 0; r < 2; ++r) {
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(screen.bit(plane, r, x), r == 1 && x == 10 + plane)
                    << plane << ": " << r << ", " << x;
        }
    }
}

// The loop's waits, frame copies and reports, in order.
std::vector<std::string> events;

void recordColourTextReport(int, int finished)
{
    events.push_back("report " + std::to_string(finished));
}

const ThreadMessage kPlay{kThreadMessagePlay, 0, 0, {}};
const ThreadMessage kQuit{kThreadMessageQuit, 0, 0, {}};
ThreadMessage pauseMessage(WPARAM kind)
{
    return {kThreadMessagePause, kind, 0, {}};
}

// Runs the play loop of `header`'s block of `frames` frames; each wait takes the next entry of
// `script` (nullopt: the time passed without a message) and the loop ends when it runs out.
std::vector<std::string> playScripted(const BlockHeader& header, int frames,
                                      std::deque<std::optional<ThreadMessage>> script)
{
    const auto read = readFrames(columnFrames(header, frames), 0, frames);
    EXPECT_TRUE(read);
    if (!read)
        return {};
    events.clear();
    ColourTextPlayLoop::Hooks hooks;
    hooks.wait = [&](int timeout_ms) -> std::optional<ThreadMessage> {
        events.push_back("wait " + std::to_string(timeout_ms));
        if (script.empty())
            return kQuit;
        const std::optional<ThreadMessage> next = script.front();
        script.pop_front();
        return next;
    };
    hooks.copyFrame = [](int index) { events.push_back("copy " + std::to_string(index)); };
    ColourTextPlayLoop(*read, kFirstPlayerId, std::move(hooks)).play(&recordColourTextReport);
    return events;
}

TEST(ColourTextPlayLoop, WithoutAPauseEveryPassIsReportedAtOnce)
{
    EXPECT_THAT(playScripted({.interval_ms = 5}, 2, {std::nullopt, std::nullopt, std::nullopt}),
                ElementsAre("copy 0", "wait 5", "copy 1", "wait 5", "report 1", "copy 0", "wait 5",
                            "copy 1", "wait 5", "report 1"));
}

TEST(ColourTextPlayLoop, APausedPassIsReportedAfterItsPauseOnceThePlayCountIsReached)
{
    const BlockHeader header{.pause_s = 2, .interval_ms = 9, .playCount = 2, .playCountOn = true};
    EXPECT_THAT(playScripted(header, 1, std::deque<std::optional<ThreadMessage>>(6)),
                ElementsAre("copy 0", "wait 9", "wait 2000", "copy 0", "wait 9", "wait 2000",
                            "report 1", "copy 0", "wait 9", "wait 2000", "report 1", "copy 0",
                            "wait 9"));
}

TEST(ColourTextPlayLoop, AQuitEndsTheLoopDuringPlayOrPause)
{
    EXPECT_THAT(playScripted({}, 2, {kQuit}), ElementsAre("copy 0", "wait 5"));
    // The quit came during the interval of the pass's last frame: the pause takes it.
    EXPECT_THAT(playScripted({.pause_s = 1}, 1, {kQuit}), ElementsAre("copy 0", "wait 5"));
    EXPECT_THAT(playScripted({.pause_s = 1}, 1, {std::nullopt, kQuit}),
                ElementsAre("copy 0", "wait 5", "wait 1000"));
}

TEST(ColourTextPlayLoop, APauseDuringPlayFreezesThePictureUntilPlayRestartsIt)
{
    EXPECT_THAT(playScripted({}, 3, {std::nullopt, pauseMessage(2), std::nullopt, kPlay}),
                ElementsAre("copy 0", "wait 5", "copy 1", "wait 5", "report 0", "wait 5", "wait 5",
                            "report 0", "copy 0", "wait 5"));
}

TEST(ColourTextPlayLoop, ASuspendedPlayerWaitsOnItsQueueForPlayAndStartsAtFrameZero)
{
    // wParam 5 or more during play, or 1 during the pause after a pass: nothing but 0x41E (or a
    // quit) wakes the player; a pause while suspended is not taken.
    EXPECT_THAT(playScripted({}, 3, {std::nullopt, pauseMessage(7), pauseMessage(2), kPlay}),
                ElementsAre("copy 0", "wait 5", "copy 1", "wait 5", "report 0", "wait -1",
                            "wait -1", "report 0", "copy 0", "wait 5"));
    EXPECT_THAT(
        playScripted({.pause_s = 1}, 1, {std::nullopt, pauseMessage(1), kPlay}),
        ElementsAre("copy 0", "wait 5", "wait 1000", "wait -1", "report 0", "copy 0", "wait 5"));
    EXPECT_THAT(playScripted({}, 2, {pauseMessage(7), kQuit}),
                ElementsAre("copy 0", "wait 5", "report 0", "wait -1"));
}

TEST(ColourTextPlayLoop, MessagesDuringThePauseEndItWithoutAFinishedReport)
{
    // wParam 1 during play only freezes; any wParam but 1 during the pause freezes too; 0x41E
    // during the pause starts again.
    EXPECT_THAT(
        playScripted({}, 2, {pauseMessage(1), kPlay}),
        ElementsAre("copy 0", "wait 5", "report 0", "wait 5", "report 0", "copy 0", "wait 5"));
    EXPECT_THAT(playScripted({.pause_s = 1}, 1, {std::nullopt, pauseMessage(3), std::nullopt}),
                ElementsAre("copy 0", "wait 5", "wait 1000", "report 0", "wait 5", "wait 5"));
    EXPECT_THAT(playScripted({.pause_s = 1}, 1, {std::nullopt, kPlay}),
                ElementsAre("copy 0", "wait 5", "wait 1000", "report 0", "copy 0", "wait 5"));
}

// The player on its thread, on a 16 x 2 screen of one plane; its area is x0 = 4, w0 = 4, row 1.
class ColourTextPlayerThread : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen.assign(4, 0);
        m_target.planeBytes = 4;
        m_target.redPlane = m_screen.data();
        m_target.planesLock = &m_planesMutex;
        m_frames.screenWidth = 16;
        m_frames.screenHeight = 2;
        reports.clear();
    }
    void TearDown() override
    {
        if (m_thread) {
            m_thread->requestStop();
            EXPECT_TRUE(m_thread->join(5000));
        }
    }

    int start(const BlockHeader& header, int frames)
    {
        m_block = columnFrames(header, frames);
        m_frames.data = m_block.data();
        m_frames.length = std::int32_t(m_block.size());
        m_frames.frameCount = frames;
        WorkerThread* thread = nullptr;
        const int id = startColourTextPlayer(&m_target, &m_frames, &thread);
        m_thread.reset(thread);
        // The player reads the block once, at the start.
        std::fill(m_block.begin(), m_block.end(), 0);
        return id;
    }
    void post(MessageId id, WPARAM wParam = 0)
    {
        m_thread->postThreadMessage(
            id, wParam, LPARAM(reinterpret_cast<std::intptr_t>(&recordColourTextReport)));
    }
    // The lit inner column of row 1, -1 for none.
    int litColumn() const
    {
        const std::lock_guard lock(m_planesMutex);
        for (int column = 0; column < 4; ++column) {
            if ((m_screen[2] >> (3 - column)) & 1)
                return column;
        }
        return -1;
    }
    void clearScreen()
    {
        const std::lock_guard lock(m_planesMutex);
        std::fill(m_screen.begin(), m_screen.end(), 0);
    }
    static int reportsOf(int finished)
    {
        const std::lock_guard lock(reportsMutex);
        return int(std::count(reports.begin(), reports.end(), finished));
    }
    static bool waitFor(const std::function<bool()>& done)
    {
        return testsupport::processEventsUntil(done, 10000);
    }

    static void recordColourTextReport(int, int finished)
    {
        const std::lock_guard lock(reportsMutex);
        reports.push_back(finished);
    }
    static inline std::mutex reportsMutex;
    static inline std::vector<int> reports;

    const BlockHeader kArea{.x0 = 4, .y0 = 1, .w0 = 4, .h0 = 1, .interval_ms = 1};
    std::vector<std::uint8_t> m_screen;
    mutable std::mutex m_planesMutex;
    FrameTarget m_target;
    FrameDataResult m_frames;
    Bytes m_block;
    std::unique_ptr<WorkerThread> m_thread;
};

TEST_F(ColourTextPlayerThread, WaitsForPlayThenPlaysItsCopyOfTheBlockAndReportsEachPass)
{
    ASSERT_GE(start(kArea, 3), kFirstPlayerId);
    ASSERT_NE(m_thread, nullptr);
    post(kThreadMessagePause, 2);
    post(kThreadMessagePlay);
    EXPECT_TRUE(waitFor([&] { return reportsOf(1) >= 2; }));
    EXPECT_EQ(reportsOf(0), 0) << "a pause before the first play is not taken";
    const std::lock_guard lock(m_planesMutex);
    EXPECT_NE(m_screen[2] & 0x0F, 0);
    EXPECT_EQ(m_screen[0] | m_screen[1] | (m_screen[2] & 0xF0) | m_screen[3], 0)
        << "only the area's bits change";
}

TEST_F(ColourTextPlayerThread, APauseFreezesThePictureAndASelfSuspendWaitsForPlay)
{
    ASSERT_GE(start(kArea, 3), kFirstPlayerId);
    post(kThreadMessagePlay);
    ASSERT_TRUE(waitFor([&] { return litColumn() >= 0; }));

    post(kThreadMessagePause, 2);
    ASSERT_TRUE(waitFor([&] { return reportsOf(0) == 1; }));
    clearScreen();
    // Each pause during play is reported; by the second report the frozen player has been
    // through its interval without copying a frame.
    post(kThreadMessagePause, 2);
    ASSERT_TRUE(waitFor([&] { return reportsOf(0) == 2; }));
    EXPECT_EQ(litColumn(), -1);

    // Suspended, the player takes no pause; 0x41E starts it again at frame 0.
    post(kThreadMessagePause, 7);
    ASSERT_TRUE(waitFor([&] { return reportsOf(0) == 3; }));
    post(kThreadMessagePause, 2);
    post(kThreadMessagePlay);
    ASSERT_TRUE(waitFor([&] { return litColumn() >= 0; }));
    EXPECT_EQ(reportsOf(0), 4);
}

TEST_F(ColourTextPlayerThread, AQuitEndsThePlayerInItsPauseAndWhileSuspended)
{
    const struct Case
    {
        const char* what;
        int frames;
        int interval_ms;
        WPARAM pause; // 0: none posted
    } cases[] = {
        // One frame: the pass ends at once and its pause of 255 s begins.
        {"in the pause", 1, 1, 0},
        // The suspension comes during the first frame's second.
        {"suspended", 2, 1000, 7},
    };
    for (const Case& c : cases) {
        clearScreen();
        BlockHeader header = kArea;
        header.pause_s = 255;
        header.interval_ms = c.interval_ms;
        ASSERT_GE(start(header, c.frames), kFirstPlayerId) << c.what;
        post(kThreadMessagePlay);
        if (c.pause)
            post(kThreadMessagePause, c.pause);
        ASSERT_TRUE(waitFor([&] { return litColumn() == 0; })) << c.what;
        post(kThreadMessageQuit);
        EXPECT_TRUE(m_thread->join(5000)) << c.what;
        m_thread.reset();
    }
}

TEST_F(ColourTextPlayerThread, StartsNothingForABlockThatCannotPlay)
{
    EXPECT_EQ(start({.w0 = 0}, 1), 0);
    EXPECT_EQ(m_thread, nullptr);
    EXPECT_EQ(start(kArea, 0), 0);
    EXPECT_EQ(m_thread, nullptr);
    WorkerThread* thread = reinterpret_cast<WorkerThread*>(1);
    EXPECT_EQ(startColourTextPlayer(nullptr, &m_frames, &thread), 0);
    EXPECT_EQ(thread, nullptr);
}

} // namespace
