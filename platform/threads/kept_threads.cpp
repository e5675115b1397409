#include "platform/threads/kept_threads.h"

#include <algorithm>
#include <chrono>
#include <iterator>

KeptThreads& KeptThreads::instance()
{
    // Never destroyed: a kept thread may still run when the process ends, and destroying its
    // joinable std::thread at exit would abort the program instead of letting it end.
    static KeptThreads* const keeper = new KeptThreads;
    return *keeper;
}

void KeptThreads::keep(std::thread thread, std::shared_ptr<ThreadCompletion> completion)
{
    // Joining the ended ones at each hand-over keeps the list to the threads still running.
    joinEnded();
    std::lock_guard lock(m_mutex);
    m_kept.push_back({std::move(thread), std::move(completion)});
}

void KeptThreads::joinEnded()
{
    std::vector<Kept> ended;
    {
        std::lock_guard lock(m_mutex);
        const auto firstEnded = std::stable_partition(m_kept.begin(), m_kept.end(), [](Kept& kept) {
            std::lock_guard completionLock(kept.completion->mutex);
            return !kept.completion->done;
        });
        std::move(firstEnded, m_kept.end(), std::back_inserter(ended));
        m_kept.erase(firstEnded, m_kept.end());
    }
    // Outside the lock: a thread that has ended its body still lets go of what the body held
    // before it exits, and a hand-over from another thread need not wait for that.
    for (Kept& kept : ended)
        kept.thread.join();
}

int KeptThreads::runningCount()
{
    joinEnded();
    std::lock_guard lock(m_mutex);
    return int(m_kept.size());
}

bool KeptThreads::joinAll(int timeout_ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::vector<std::shared_ptr<ThreadCompletion>> running;
    {
        std::lock_guard lock(m_mutex);
        for (const Kept& kept : m_kept)
            running.push_back(kept.completion);
    }
    for (const auto& completion : running) {
        std::unique_lock lock(completion->mutex);
        completion->ended.wait_until(lock, deadline, [&] { return completion->done; });
    }
    return runningCount() == 0;
}
