#include "player/plugin_thread.h"

#include "plugin-api/item/item_plugin.h"
#include "plugin-api/plugin_loader.h"
#include "tests/player/fake_player_control.h"
#include "tests/player/plugin_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// What the steps below, code of the test program itself, count. The program is never unloaded, so
// their threads pin nothing.
struct StepLog
{
    std::atomic<int> rounds{0};
    std::atomic<int> ends{0};
    std::atomic<bool> roundWhilePaused{false};
};

StepLog& logOf(void* context)
{
    return *static_cast<StepLog*>(context);
}

void countEnd(void* context)
{
    ++logOf(context).ends;
}

// The first round pauses its own thread; a later round that finds the thread paused says so. No
// round waits, so a loop that ignored the pause would run the next round at once. The pause comes
// before the round is counted: a test that sees the count and resumes cannot be overtaken by it.
bool pauseAfterTheFirstRound(void* context, ThreadQueue& queue)
{
    StepLog& log = logOf(context);
    if (queue.paused())
        log.roundWhilePaused = true;
    if (log.rounds == 0)
        queue.setPaused(true);
    ++log.rounds;
    return true;
}

TEST(PluginThread, CallsTheStepUntilItsWorkIsDoneThenTheEndOnce)
{
    StepLog log;
    auto thread = startPluginThread(
        [](void* context, ThreadQueue&) { return ++logOf(context).rounds < 3; }, &log, &countEnd);
    ASSERT_TRUE(thread->join(5000));
    EXPECT_EQ(log.rounds, 3);
    EXPECT_EQ(log.ends, 1);
}

TEST(PluginThread, APauseHoldsTheNextRoundUntilResume)
{
    StepLog log;
    auto thread = startPluginThread(&pauseAfterTheFirstRound, &log, &countEnd);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return log.rounds >= 1; }));
    thread->resume();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return log.rounds >= 3; }));
    thread->requestStop();
    ASSERT_TRUE(thread->join(5000));
    EXPECT_FALSE(log.roundWhilePaused);
    EXPECT_EQ(log.ends, 1);
}

TEST(PluginThread, AStopDuringAPauseEndsTheThreadWithoutAnotherRound)
{
    StepLog log;
    auto thread = startPluginThread(&pauseAfterTheFirstRound, &log, &countEnd);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return log.rounds >= 1; }));
    thread->requestStop();
    ASSERT_TRUE(thread->join(5000));
    EXPECT_EQ(log.rounds, 1);
    EXPECT_EQ(log.ends, 1);
}

// The fake player plug-in, loaded as the program loads a plug-in, with its player started through
// entry 11.
class FakePlayerPlugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fakeplayer::reset();
        ASSERT_TRUE(
            m_library.load(playertest::fakePlayerFolder(), QStringLiteral("FakePlayer.dll")))
            << m_library.errorString().toStdString();
        m_path = m_library.filePath();
    }

    // A player that failed a test midway still ends before the next test.
    void TearDown() override
    {
        fakeplayer::release();
        EXPECT_TRUE(WorkerThread::joinKeptThreads(10000));
    }

    std::unique_ptr<WorkerThread> startPlayer()
    {
        WorkerThread* thread = nullptr;
        auto* table = m_library.functions<ItemPluginFunctions>();
        EXPECT_EQ(table->StartFrameThread(nullptr, nullptr, &thread), 2);
        return std::unique_ptr<WorkerThread>(thread);
    }

    // True once the player has run some more rounds of the plug-in's code.
    static bool playerRunsOn()
    {
        const long before = fakeplayer::rounds();
        return testsupport::processEventsUntil([&] { return fakeplayer::rounds() > before + 5; },
                                               10000);
    }

    PluginLibrary m_library;
    QString m_path;
};

TEST_F(FakePlayerPlugin, APlayerThatHonoursItsStopEndsAtOnceAndLetsItsLibraryGo)
{
    auto player = startPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(playerRunsOn());
    player->requestStop();
    ASSERT_TRUE(player->join(5000));
    EXPECT_EQ(fakeplayer::ends(), 1);
    // The ended player holds no pin, although its WorkerThread is still here.
    m_library.unload();
    EXPECT_FALSE(playertest::isLoaded(m_path));
}

TEST_F(FakePlayerPlugin, APlayerThatIgnoresItsStopKeepsItsLibraryInMemoryUntilItEnds)
{
    fakeplayer::setIgnoresStop(true);
    auto player = startPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(playerRunsOn());
    player->requestStop();
    EXPECT_FALSE(player->join(50));
    const int keptBefore = WorkerThread::keptThreadCount();
    player.reset();
    EXPECT_EQ(WorkerThread::keptThreadCount(), keptBefore + 1);

    // The program unloads the plug-in; the player runs on in its code and data, which would fault
    // at once if they had left memory.
    m_library.unload();
    EXPECT_TRUE(playertest::isLoaded(m_path));
    EXPECT_TRUE(playerRunsOn());
    EXPECT_EQ(fakeplayer::ends(), 0);

    fakeplayer::release();
    ASSERT_TRUE(WorkerThread::joinKeptThreads(10000));
    EXPECT_EQ(WorkerThread::keptThreadCount(), keptBefore);
    EXPECT_EQ(fakeplayer::ends(), 1);
    EXPECT_FALSE(playertest::isLoaded(m_path));
}

} // namespace
