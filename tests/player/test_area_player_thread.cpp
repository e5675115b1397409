#include "platform/threads/worker_thread.h"
#include "player/area_player_thread.h"
#include "tests/player/area_block_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace blocktest;

// What the players' finished callback reported, in order.
std::mutex reportsMutex;
std::vector<std::pair<int, int>> reportList;

void recordReport(int id, int finished)
{
    std::lock_guard lock(reportsMutex);
    reportList.emplace_back(id, finished);
}

int reportsOf(int id, int finished)
{
    std::lock_guard lock(reportsMutex);
    return int(std::count(reportList.begin(), reportList.end(), std::pair{id, finished}));
}

const auto kCallback = LPARAM(reinterpret_cast<std::intptr_t>(&recordReport));

// A 32 x 4 screen of one plane, every bit lit but the area's, which the player owns: x = 13,
// W = 10, H = 3.
class AreaPlayerThread : public ::testing::Test
{
protected:
    static constexpr AreaGeometry kArea{13, 1, 10, 3};
    static constexpr int kScreenWidth = 32;
    static constexpr int kRowBytes = 4;

    void SetUp() override
    {
        m_screen.assign(kRowBytes * 4, 0xFF);
        m_target.planeBytes = int(m_screen.size());
        m_target.redPlane = m_screen.data();
        m_target.planesLock = &m_planesMutex;
        m_frames.screenWidth = kScreenWidth;
        m_frames.screenHeight = 4;
    }

    void TearDown() override
    {
        if (m_thread) {
            m_thread->requestStop();
            EXPECT_TRUE(m_thread->join(5000));
        }
    }

    int start(Bytes bytes, const AreaPlayerOptions& options = {})
    {
        m_block = std::move(bytes);
        m_frames.data = m_block.data();
        m_frames.length = std::int32_t(m_block.size());
        WorkerThread* thread = nullptr;
        const int id = startAreaEffectPlayer(&m_target, &m_frames, options, &thread);
        m_thread.reset(thread);
        return id;
    }

    // Lit bits of the area on the screen; the bits beside it must all stay lit. The screen is read
    // under the lock the player blits under.
    int litAreaPixels() const
    {
        const std::lock_guard lock(m_planesMutex);
        int lit = 0;
        for (int r = kArea.y; r < kArea.y + kArea.height; ++r) {
            for (int x = kArea.x; x < kArea.x + kArea.width; ++x)
                lit += (m_screen[std::size_t(r * kRowBytes + x / 8)] >> (7 - x % 8)) & 1;
        }
        return lit;
    }
    bool besideTheAreaUntouched() const
    {
        const std::lock_guard lock(m_planesMutex);
        for (int r = 0; r < 4; ++r) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const bool inArea = r >= kArea.y && r < kArea.y + kArea.height && x >= kArea.x &&
                                    x < kArea.x + kArea.width;
                if (!inArea && !((m_screen[std::size_t(r * kRowBytes + x / 8)] >> (7 - x % 8)) & 1))
                    return false;
            }
        }
        return true;
    }
    bool waitFor(const std::function<bool()>& done)
    {
        return testsupport::processEventsUntil(done, 10000);
    }

    Bytes threeFrames(int display, int dwell) const
    {
        Header header;
        header.area = kArea;
        header.display = display;
        header.clear = 0;
        header.dwell = dwell;
        return block(header,
                     concat({markedFrame(kArea, 1), markedFrame(kArea, 2), markedFrame(kArea, 3)}));
    }

    std::vector<std::uint8_t> m_screen;
    mutable std::mutex m_planesMutex;
    FrameTarget m_target;
    FrameDataResult m_frames;
    Bytes m_block;
    std::unique_ptr<WorkerThread> m_thread;
};

TEST_F(AreaPlayerThread, PlaysAtThePreviewsPaceReportsTheEndAndStopsOnQuit)
{
    const int id = start(threeFrames(1, 0));
    ASSERT_GE(id, 2);
    m_thread->postThreadMessage(kThreadMessagePlay, 0, kCallback);
    ASSERT_TRUE(waitFor([&] { return reportsOf(id, 1) >= 2; }));
    EXPECT_EQ(reportsOf(id, 0), 0);
    m_thread->postThreadMessage(kThreadMessageQuit);
    EXPECT_TRUE(m_thread->join(5000));
    EXPECT_TRUE(besideTheAreaUntouched());
}

TEST_F(AreaPlayerThread, APauseBlanksTheAreaAndWaitsUntilPlayRestartsIt)
{
    // Shown at once, then a dwell of 255 s: only the pause can darken the area.
    const int id = start(threeFrames(0, 255));
    m_thread->postThreadMessage(kThreadMessagePlay, 0, kCallback);
    ASSERT_TRUE(waitFor([&] { return litAreaPixels() == 1; }));
    m_thread->postThreadMessage(kThreadMessagePause, 1);
    ASSERT_TRUE(waitFor([&] { return litAreaPixels() == 0; }));
    EXPECT_EQ(reportsOf(id, 0), 0) << "a paused player reports once it goes on";
    m_thread->postThreadMessage(kThreadMessagePlay, 0, kCallback);
    ASSERT_TRUE(waitFor([&] { return reportsOf(id, 0) == 1; }));
    // Again from the first frame.
    ASSERT_TRUE(waitFor([&] { return litAreaPixels() == 1; }));
    EXPECT_TRUE(besideTheAreaUntouched());
}

// WorkerThread::pause() posts 0x41F with wParam 0: the player goes dark and reports at once, as a
// hidden player does (a paused one reports only once it goes on); resume() shows it again.
TEST_F(AreaPlayerThread, WorkerThreadPauseHidesAPlayerRatherThanPausingIt)
{
    const int id = start(threeFrames(0, 255));
    m_thread->postThreadMessage(kThreadMessagePlay, 0, kCallback);
    ASSERT_TRUE(waitFor([&] { return litAreaPixels() == 1; }));
    m_thread->pause();
    ASSERT_TRUE(waitFor([&] { return reportsOf(id, 0) == 1; }));
    EXPECT_EQ(litAreaPixels(), 0);
    m_thread->resume();
    ASSERT_TRUE(waitFor([&] { return reportsOf(id, 0) == 2; }));
    ASSERT_TRUE(waitFor([&] { return litAreaPixels() == 1; }));
    EXPECT_TRUE(besideTheAreaUntouched());
}

TEST_F(AreaPlayerThread, AQuitEndsAPausedOrHiddenPlayer)
{
    for (WPARAM pause : {WPARAM(1), WPARAM(0)}) {
        const int id = start(threeFrames(0, 255));
        m_thread->postThreadMessage(kThreadMessagePlay, 0, kCallback);
        ASSERT_TRUE(waitFor([&] { return litAreaPixels() == 1; }));
        m_thread->postThreadMessage(kThreadMessagePause, pause);
        ASSERT_TRUE(waitFor([&] { return litAreaPixels() == 0; }));
        if (pause == 0) {
            EXPECT_TRUE(waitFor([&] { return reportsOf(id, 0) == 1; })) << "hidden, it reports";
        }
        m_thread->postThreadMessage(kThreadMessageQuit);
        EXPECT_TRUE(m_thread->join(5000));
        m_thread.reset();
    }
}

TEST_F(AreaPlayerThread, StartsNothingWithoutAPlayableBlock)
{
    WorkerThread* thread = reinterpret_cast<WorkerThread*>(1);
    EXPECT_EQ(startAreaEffectPlayer(&m_target, &m_frames, {}, &thread), 0);
    EXPECT_EQ(thread, nullptr);
    EXPECT_EQ(start(Bytes(39, 0)), 0);
    EXPECT_EQ(m_thread, nullptr);
    // A block without a whole frame gets a player that only takes messages.
    Header header;
    header.area = kArea;
    const int id = start(block(header, Bytes(5, 0xFF)));
    EXPECT_GE(id, 2);
    EXPECT_NE(start(threeFrames(0, 0)), id);
}

std::atomic<std::uint8_t*> releasedBlock{nullptr};
std::atomic<int> releases{0};

void releaseMovieBlock(std::uint8_t* block)
{
    releasedBlock = block;
    ++releases;
    delete[] block;
}

// The movie item's player reads the block in place and, when it ends, stops the capture job
// that fills it and gives the block back.
TEST_F(AreaPlayerThread, TheMoviePlayerStopsTheCaptureJobAndReleasesItsBlock)
{
    const Bytes bytes = threeFrames(1, 0);
    auto* owned = new std::uint8_t[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), owned);
    WorkerThread capture([](ThreadQueue& queue) {
        while (queue.sleepFor(1)) {
        }
    });
    capture.start();
    m_frames.data = owned;
    m_frames.length = std::int32_t(bytes.size());
    m_frames.playerThread = &capture;

    AreaPlayerOptions options;
    options.startDelay_ms = kMovieStartDelay_ms;
    options.ownsBlock = true;
    options.releaseBlock = &releaseMovieBlock;
    releases = 0;
    WorkerThread* thread = nullptr;
    const int id = startAreaEffectPlayer(&m_target, &m_frames, options, &thread);
    m_thread.reset(thread);
    m_thread->postThreadMessage(kThreadMessagePlay, 0, kCallback);
    ASSERT_TRUE(waitFor([&] { return reportsOf(id, 1) >= 1; }));
    EXPECT_EQ(releases, 0);
    m_thread->postThreadMessage(kThreadMessageQuit);
    ASSERT_TRUE(m_thread->join(5000));
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(releasedBlock, owned);
    EXPECT_EQ(m_frames.playerStop, 1);
    EXPECT_FALSE(capture.isRunning());
}

// When no movie player starts, whatever the reason, the block and its capture job stay the
// caller's: nothing is freed, and nothing waits for the job on the caller's thread.
TEST_F(AreaPlayerThread, AMovieBlockThatStartsNoPlayerStaysTheCallers)
{
    struct Case
    {
        const char* what;
        std::size_t blockBytes;
        std::uint8_t colourType;
        bool withOutThread;
    };
    const Case cases[] = {
        {"no thread pointer", 200, 0, false},
        {"a block under 40 bytes", 39, 0, true},
        {"an unknown colour type", 200, 3, true},
    };
    AreaPlayerOptions options;
    options.ownsBlock = true;
    options.releaseBlock = &releaseMovieBlock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkerThread capture([](ThreadQueue& queue) {
            while (queue.sleepFor(1)) {
            }
        });
        capture.start();
        Bytes bytes(c.blockBytes, 0);
        m_frames.data = bytes.data();
        m_frames.length = std::int32_t(bytes.size());
        m_frames.colorType = c.colourType;
        m_frames.playerThread = &capture;
        m_frames.playerStop = 0;
        releases = 0;
        WorkerThread* thread = nullptr;
        EXPECT_EQ(startAreaEffectPlayer(&m_target, &m_frames, options,
                                        c.withOutThread ? &thread : nullptr),
                  0);
        EXPECT_EQ(thread, nullptr);
        EXPECT_EQ(releases, 0);
        EXPECT_EQ(m_frames.playerStop, 0);
        EXPECT_TRUE(capture.isRunning());
    }
}

// The preview gives up on a player after a while and deletes the area's FrameDataResult, while
// the player still waits for a capture job that is slow to stop: the player must not read the
// FrameDataResult again once it has asked the job to stop.
TEST_F(AreaPlayerThread, TheMoviePlayerOutlivesTheFrameDataItsHostGaveUpOn)
{
    const Bytes bytes = threeFrames(1, 0);
    auto* owned = new std::uint8_t[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), owned);
    auto frames = std::make_unique<FrameDataResult>();
    frames->screenWidth = kScreenWidth;
    frames->screenHeight = 4;
    frames->data = owned;
    frames->length = std::int32_t(bytes.size());

    std::atomic<bool> stopSeen{false};
    std::atomic<bool> flagSetBeforeStop{false};
    std::atomic<bool> letGo{false};
    FrameDataResult* seenFrames = frames.get();
    WorkerThread capture([&](ThreadQueue& queue) {
        while (queue.sleepFor(1)) {
        }
        flagSetBeforeStop = seenFrames->playerStop == 1;
        stopSeen = true;
        while (!letGo)
            std::this_thread::yield();
    });
    capture.start();
    frames->playerThread = &capture;

    AreaPlayerOptions options;
    options.ownsBlock = true;
    options.releaseBlock = &releaseMovieBlock;
    releases = 0;
    WorkerThread* thread = nullptr;
    const int id = startAreaEffectPlayer(&m_target, frames.get(), options, &thread);
    m_thread.reset(thread);
    m_thread->postThreadMessage(kThreadMessagePlay, 0, kCallback);
    ASSERT_TRUE(waitFor([&] { return reportsOf(id, 1) >= 1; }));
    m_thread->postThreadMessage(kThreadMessageQuit);
    ASSERT_TRUE(waitFor([&] { return stopSeen.load(); }));
    EXPECT_TRUE(flagSetBeforeStop);
    // The player waits for the job, so the host's wait fails and it lets the area go.
    EXPECT_FALSE(m_thread->join(0));
    frames.reset();
    letGo = true;
    ASSERT_TRUE(m_thread->join(5000));
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(releasedBlock, owned);
}

} // namespace
