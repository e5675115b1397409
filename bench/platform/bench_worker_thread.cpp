// How long a worker takes to end after a stop request, for each way a worker waits, and how long
// a thread message takes from post to the worker. A worker must end well within 20 ms of a stop;
// the times are reported per stop (manual timing: from the request to the end of the join). The
// message's round trip is wall-clock time: it spans two threads.

#include "platform/threads/worker_thread.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The body of each way of waiting; every wait is far longer than any run of the benchmark.
void waitInBody(ThreadQueue& queue, int kind)
{
    switch (kind) {
    case 0:
        queue.getMessage();
        break;
    case 1:
        queue.waitMessage(60000);
        break;
    case 2:
        queue.sleepFor(60000);
        break;
    default:
        queue.setPaused(true);
        queue.waitWhilePaused();
        break;
    }
}

void BM_StopToEnd(benchmark::State& state)
{
    const int kind = int(state.range(0));
    double worst_ms = 0;
    int over20 = 0;
    for (auto _ : state) {
        std::atomic<bool> waiting{false};
        WorkerThread worker([&](ThreadQueue& queue) {
            waiting = true;
            waitInBody(queue, kind);
        });
        worker.start();
        while (!waiting)
            std::this_thread::yield();
        // Give the body time to block in its wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const Clock::time_point asked = Clock::now();
        worker.requestStop();
        if (!worker.join(1000))
            state.SkipWithError("the worker did not stop within a second");
        const std::chrono::duration<double> taken = Clock::now() - asked;
        state.SetIterationTime(taken.count());
        worst_ms = std::max(worst_ms, taken.count() * 1000);
        if (taken.count() > 0.020)
            ++over20;
    }
    state.counters["worst_ms"] = worst_ms;
    state.counters["over_20ms"] = over20;
}
BENCHMARK(BM_StopToEnd)
    ->ArgName("wait")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_ThreadMessageRoundTrip(benchmark::State& state)
{
    std::atomic<std::uint64_t> received{0};
    WorkerThread worker([&](ThreadQueue& queue) {
        while (auto message = queue.getMessage())
            received.store(message->wParam);
    });
    worker.start();
    std::uint64_t sent = 0;
    for (auto _ : state) {
        worker.postThreadMessage(kThreadMessagePlay, ++sent);
        while (received.load() != sent)
            std::this_thread::yield();
    }
    worker.requestStop();
    worker.join(1000);
}
BENCHMARK(BM_ThreadMessageRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
