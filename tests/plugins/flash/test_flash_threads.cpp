// Frame blocks and the capture jobs filling them, on real threads: each block and job is let go
// exactly once, by the player that took the block or else by the area's release, also when the
// preview stops while the movie is still being captured.

#include "platform/threads/worker_thread.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_common.h"
#include "plugin-api/item/item_params_flash.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/region_records.h"
#include "plugins/flash/flash_page.h"
#include "plugins/flash/frame_block_ledger.h"
#include "tests/plugins/flash/flash_capture_support.h"
#include "tests/plugins/flash/flash_plugin_fixture.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A job that writes into its block until it is asked to stop, after `deafFor` of not listening.
std::unique_ptr<WorkerThread> writingJob(std::uint8_t* block,
                                         std::chrono::milliseconds deafFor = {})
{
    auto job = std::make_unique<WorkerThread>([=](ThreadQueue& queue) {
        std::this_thread::sleep_for(deafFor);
        do
            ++block[0];
        while (queue.sleepFor(1));
        ++block[1];
    });
    job->start();
    return job;
}

TEST(FrameBlockLedger, AnUntakenBlockGoesWithItsJobOnce)
{
    FrameBlockLedger ledger;
    std::uint8_t* block = ledger.allocate(8);
    ledger.attachJob(block, writingJob(block));
    EXPECT_TRUE(ledger.releaseUntaken(block));
    EXPECT_FALSE(ledger.holds(block));
    EXPECT_FALSE(ledger.releaseUntaken(block));
    EXPECT_EQ(ledger.count(), 0);
}

TEST(FrameBlockLedger, ATakenBlockGoesOnlyWithItsPlayer)
{
    FrameBlockLedger ledger;
    std::uint8_t* block = ledger.allocate(8);
    ASSERT_TRUE(ledger.take(block));
    EXPECT_FALSE(ledger.take(block));
    EXPECT_FALSE(ledger.releaseUntaken(block));
    EXPECT_TRUE(ledger.holds(block));
    ledger.untake(block);
    ASSERT_TRUE(ledger.take(block));
    ledger.releaseTaken(block);
    EXPECT_EQ(ledger.count(), 0);
    std::uint8_t foreign[4] = {};
    EXPECT_FALSE(ledger.take(foreign));
}

// A job that does not listen in time keeps writing into its block: the block stays with the job
// until it ends, rather than being freed under it.
TEST(FrameBlockLedger, AJobThatDoesNotStopKeepsItsBlock)
{
    FrameBlockLedger ledger;
    std::uint8_t* block = ledger.allocate(8);
    ledger.attachJob(block, writingJob(block, std::chrono::milliseconds(1500)));
    EXPECT_TRUE(ledger.releaseUntaken(block));
    EXPECT_EQ(ledger.count(), 0);
    EXPECT_TRUE(WorkerThread::joinKeptThreads(10000));
}

// The built plug-in with its editor, capturing movies the test writes.
class FlashThreads : public flashtest::FlashPluginTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FlashPluginTest::SetUp());
        ASSERT_TRUE(folder.isValid());
        // The whole screen's planes: 256 dots make rows of 32 bytes.
        screen.assign(32 * 64, 0);
        target.planeBytes = std::int32_t(screen.size());
        target.redPlane = screen.data();
        target.planesLock = &planesMutex;
    }

    // A recording of `seconds` of a movie of `frames` frames, long enough to be stopped midway.
    FlashItemParams recordedArea(const QString& name, int frames, int seconds)
    {
        const QString path =
            flashtest::writeMovie(folder, name, flashtest::columnMovie(frames, 32, Qt::red));
        FlashItemParams params = flashtest::areaParams(path, 0, 0, 32, 8);
        params.bRecord = 1;
        params.nRecordTime = seconds;
        return params;
    }

    // What the area does when it discards a block that no player took.
    static void releaseAsTheAreaDoes(FrameDataResult& frames)
    {
        if (WorkerThread* job = frames.playerThread) {
            frames.playerStop = 1;
            job->requestStop();
            ASSERT_TRUE(job->join(1000));
        }
        table->FreeBuffer(frames.data, kBufferPluginHeap);
        frames.data = nullptr;
        frames.playerThread = nullptr;
    }

    bool areaLit()
    {
        std::lock_guard lock(planesMutex);
        return std::any_of(screen.begin(), screen.end(), [](std::uint8_t byte) { return byte; });
    }

    QTemporaryDir folder;
    RegionDisplayInfo display = flashtest::display(0);
    RegionContext context;
    std::vector<std::uint8_t> screen;
    std::mutex planesMutex;
    FrameTarget target;
};

// The preview ends while the movie is still being recorded: the player stops the job, waits for
// it and gives the block back; the area's release afterwards frees nothing a second time.
TEST_F(FlashThreads, APreviewStoppedDuringItsCaptureEndsTheJobAndFreesTheBlockOnce)
{
    FlashItemParams params = recordedArea(QStringLiteral("bar.swf"), 40, 5);
    FrameDataResult frames;
    table->BuildFrameData(&frames, &params, &display, &context);
    ASSERT_NE(frames.data, nullptr);
    ASSERT_NE(frames.playerThread, nullptr);
    std::uint8_t* block = frames.data;

    WorkerThread* started = nullptr;
    ASSERT_GE(table->StartFrameThread(&target, &frames, &started), 2);
    std::unique_ptr<WorkerThread> player(started);
    player->postThreadMessage(kThreadMessagePlay);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return areaLit(); }));

    player->postThreadMessage(kThreadMessageQuit);
    ASSERT_TRUE(player->join(5000));
    EXPECT_EQ(frames.playerStop, 1);
    // The preview then hands the area's blocks back; the block and job are gone already.
    releaseAsTheAreaDoes(frames);
    table->FreeBuffer(block, kBufferPluginHeap);
}

// The program discards an area whose capture still runs and that no player has taken.
TEST_F(FlashThreads, AnAreaDiscardedDuringItsCaptureStopsTheJobAndFreesTheBlock)
{
    FlashItemParams params = recordedArea(QStringLiteral("bar.swf"), 40, 5);
    FrameDataResult frames;
    table->BuildFrameData(&frames, &params, &display, &context);
    ASSERT_NE(frames.playerThread, nullptr);
    releaseAsTheAreaDoes(frames);
}

// The editor opens another movie, and the plug-in captures it, while the first one's capture
// still runs on its own thread.
TEST_F(FlashThreads, AnotherMovieOpensWhileACaptureRuns)
{
    FlashItemParams first = recordedArea(QStringLiteral("first.swf"), 40, 5);
    FrameDataResult running;
    table->BuildFrameData(&running, &first, &display, &context);
    ASSERT_NE(running.playerThread, nullptr);

    FlashItemParams second = recordedArea(QStringLiteral("second.swf"), 12, 1);
    second.bRecord = 0;
    second.nIndexFrameCount = 19;
    table->LoadItem(&first, &display, &context, 1);
    static_cast<FlashPage*>(editor)->OpenMovieFile(QString::fromUtf16(second.Path));
    table->LoadItem(nullptr, nullptr, nullptr, 0);
    ItemSendData* sent = table->BuildSendData(&second, &display, &context, 0);
    ASSERT_NE(sent, nullptr);
    // The head and 12 frames of 4 bytes a row, 8 rows, one plane.
    EXPECT_EQ(sent->length, 20 + 12 * 4 * 8);
    FrameDataResult other;
    table->BuildFrameData(&other, &second, &display, &context);
    ASSERT_NE(other.data, nullptr);

    releaseAsTheAreaDoes(running);
    releaseAsTheAreaDoes(other);
}

} // namespace
