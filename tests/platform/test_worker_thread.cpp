#include "platform/threads/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(WorkerThread, DeliversThreadMessagesInOrderWithTheirPayloads)
{
    std::vector<MessageId> seen;
    std::vector<QByteArray> payloads;
    WorkerThread worker([&](ThreadQueue& queue) {
        while (auto message = queue.getMessage()) {
            if (message->id == kThreadMessageQuit)
                return;
            seen.push_back(message->id);
            if (message->payload.has_value())
                payloads.push_back(std::any_cast<QByteArray>(message->payload));
        }
    });
    worker.postThreadMessage(kThreadMessagePause);
    worker.start();
    worker.postThreadMessage(kThreadMessagePlay, 0, 0, QByteArray("frame"));
    worker.postThreadMessage(kThreadMessageQuit);
    ASSERT_TRUE(worker.join(5000));
    EXPECT_EQ(seen, (std::vector<MessageId>{kThreadMessagePause, kThreadMessagePlay}));
    EXPECT_EQ(payloads, (std::vector<QByteArray>{QByteArray("frame")}));
}

TEST(WorkerThread, PeekLeavesOrRemovesTheMessage)
{
    ThreadQueue queue;
    EXPECT_FALSE(queue.peekMessage().has_value());
    queue.post({kThreadMessagePlay, 1, 2, {}});
    EXPECT_EQ(queue.peekMessage(false)->id, kThreadMessagePlay);
    EXPECT_EQ(queue.peekMessage(true)->wParam, 1u);
    EXPECT_FALSE(queue.peekMessage().has_value());
    EXPECT_FALSE(queue.getMessage(1).has_value()); // timed wait with nothing queued
}

// Each body blocks in a different wait without a time-out of its own: only the stop request can
// end it, so a prompt end shows that the request wakes the wait rather than a polling interval.
TEST(WorkerThread, AStopWakesEveryKindOfWaitAtOnce)
{
    const std::vector<std::function<void(ThreadQueue&)>> bodies = {
        [](ThreadQueue& queue) { queue.getMessage(); },
        [](ThreadQueue& queue) { queue.waitMessage(60000); },
        [](ThreadQueue& queue) { queue.sleepFor(60000); },
        [](ThreadQueue& queue) {
            queue.setPaused(true);
            queue.waitWhilePaused();
        },
    };
    for (size_t i = 0; i < bodies.size(); ++i) {
        std::atomic<bool> entered{false};
        WorkerThread worker([&, body = bodies[i]](ThreadQueue& queue) {
            entered = true;
            body(queue);
        });
        worker.start();
        while (!entered)
            std::this_thread::yield();
        const auto asked = std::chrono::steady_clock::now();
        worker.requestStop();
        EXPECT_TRUE(worker.join(1000)) << "body " << i;
        // Every wait is a minute long: ending well within a second means the stop woke it. The
        // bound leaves room for a loaded machine.
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1))
            << "body " << i;
    }
}

TEST(WorkerThread, PauseAndResumeReachTheBody)
{
    std::atomic<int> rounds{0};
    WorkerThread worker([&](ThreadQueue& queue) {
        while (queue.waitWhilePaused()) {
            ++rounds;
            queue.sleepFor(1);
        }
    });
    worker.pause();
    worker.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(rounds.load(), 0);
    worker.resume();
    while (rounds.load() < 3)
        std::this_thread::yield();
    worker.requestStop();
    EXPECT_TRUE(worker.join(1000));
}

TEST(WorkerThread, AJoinThatTimesOutLeavesTheThreadRunningAndItsQueueAlive)
{
    std::atomic<bool> release{false};
    std::atomic<bool> ended{false};
    auto worker = std::make_unique<WorkerThread>([&](ThreadQueue& queue) {
        while (!release)
            std::this_thread::yield();
        queue.post({kThreadMessagePlay, 0, 0, {}}); // the queue outlives the owner
        ended = true;
    });
    worker->start();
    EXPECT_FALSE(worker->join(10));
    EXPECT_TRUE(worker->isRunning());
    release = true;
    EXPECT_TRUE(worker->join(5000));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(worker->isRunning());
}

TEST(WorkerThread, AThreadThatIgnoresItsStopOutlivesItsOwnerAndIsJoinedWhenItEnds)
{
    struct Shared
    {
        std::atomic<bool> release{false};
        std::atomic<bool> ended{false};
    };
    // Held by the thread too: it runs on after this test's WorkerThread has gone.
    auto shared = std::make_shared<Shared>();
    auto worker = std::make_unique<WorkerThread>([shared](ThreadQueue& queue) {
        while (!shared->release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        queue.post({kThreadMessagePlay, 0, 0, {}}); // its queue is still there
        shared->ended = true;
    });
    worker->start();
    const int keptBefore = WorkerThread::keptThreadCount();
    worker.reset();
    EXPECT_EQ(WorkerThread::keptThreadCount(), keptBefore + 1);
    EXPECT_FALSE(shared->ended);

    shared->release = true;
    EXPECT_TRUE(WorkerThread::joinKeptThreads(10000));
    EXPECT_TRUE(shared->ended);
    EXPECT_EQ(WorkerThread::keptThreadCount(), keptBefore);
}

// A preview that gives up on a player hands it over at once and keeps the planes it draws into
// alive until its body has returned; an ended thread drops what it is given to hold at once.
TEST(WorkerThread, AHandedOverThreadKeepsWhatItHoldsUntilItsBodyHasReturned)
{
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto worker = std::make_unique<WorkerThread>([release](ThreadQueue&) {
        while (!*release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    worker->start();
    auto planes = std::make_shared<int>(7);
    const std::weak_ptr<int> watched = planes;
    worker->holdUntilEnded(std::move(planes));
    const int keptBefore = WorkerThread::keptThreadCount();
    EXPECT_TRUE(worker->handOverToKeeper());
    worker.reset(); // nothing left to wait for
    EXPECT_EQ(WorkerThread::keptThreadCount(), keptBefore + 1);
    EXPECT_FALSE(watched.expired());

    *release = true;
    EXPECT_TRUE(WorkerThread::joinKeptThreads(10000));
    EXPECT_TRUE(watched.expired());

    WorkerThread ended([](ThreadQueue&) {});
    ended.start();
    ASSERT_TRUE(ended.join(5000));
    auto late = std::make_shared<int>(8);
    const std::weak_ptr<int> lateWatched = late;
    ended.holdUntilEnded(std::move(late));
    EXPECT_TRUE(lateWatched.expired());
    EXPECT_FALSE(ended.handOverToKeeper());
}

TEST(WorkerThread, RunsItsBodyOnce)
{
    std::atomic<int> runs{0};
    WorkerThread worker([&](ThreadQueue&) { ++runs; });
    worker.start();
    worker.start();
    ASSERT_TRUE(worker.join(5000));
    worker.start();
    EXPECT_TRUE(worker.join(5000));
    EXPECT_FALSE(worker.isRunning());
    EXPECT_EQ(runs.load(), 1);
}

} // namespace
