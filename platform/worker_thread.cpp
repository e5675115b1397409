#include "platform/worker_thread.h"

#include <QDebug>

#include <algorithm>
#include <iterator>
#include <vector>

// Threads that outlived their WorkerThread. Detaching them would leave threads that may run plug-in
// code with nobody to wait for them; the keeper holds each one until it has ended and joins it
// then, so that every thread of the program is joined.
class WorkerThread::Keeper
{
public:
    static Keeper& instance();

    void keep(std::thread thread, std::shared_ptr<Completion> completion);
    int runningCount();
    bool joinAll(int timeout_ms);

private:
    struct Kept
    {
        std::thread thread;
        std::shared_ptr<Completion> completion;
    };

    void joinEnded();

    std::mutex m_mutex;
    std::vector<Kept> m_kept;
};

WorkerThread::Keeper& WorkerThread::Keeper::instance()
{
    // Never destroyed: a kept thread may still run when the process ends, and destroying its
    // joinable std::thread at exit would abort the program instead of letting it end.
    static Keeper* const keeper = new Keeper;
    return *keeper;
}

void WorkerThread::Keeper::keep(std::thread thread, std::shared_ptr<Completion> completion)
{
    // Joining the ended ones at each hand-over keeps the list to the threads still running.
    joinEnded();
    std::lock_guard lock(m_mutex);
    m_kept.push_back({std::move(thread), std::move(completion)});
}

void WorkerThread::Keeper::joinEnded()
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

int WorkerThread::Keeper::runningCount()
{
    joinEnded();
    std::lock_guard lock(m_mutex);
    return int(m_kept.size());
}

bool WorkerThread::Keeper::joinAll(int timeout_ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::vector<std::shared_ptr<Completion>> running;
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

template<class Predicate>
bool ThreadQueue::waitFor(std::unique_lock<std::mutex>& lock, int timeout_ms, Predicate ready)
{
    return m_wake.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                           [&] { return m_stop.load() || ready(); });
}

bool ThreadQueue::post(ThreadMessage message)
{
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(std::move(message));
    }
    m_wake.notify_all();
    return true;
}

std::optional<ThreadMessage> ThreadQueue::getMessage()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] { return m_stop.load() || !m_messages.empty(); });
    if (m_stop.load())
        return std::nullopt;
    ThreadMessage message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}

std::optional<ThreadMessage> ThreadQueue::getMessage(int timeout_ms)
{
    std::unique_lock lock(m_mutex);
    waitFor(lock, timeout_ms, [&] { return !m_messages.empty(); });
    if (m_stop.load() || m_messages.empty())
        return std::nullopt;
    ThreadMessage message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}

std::optional<ThreadMessage> ThreadQueue::peekMessage(bool remove)
{
    std::lock_guard lock(m_mutex);
    if (m_messages.empty())
        return std::nullopt;
    ThreadMessage message = m_messages.front();
    if (remove)
        m_messages.pop_front();
    return message;
}

bool ThreadQueue::waitMessage(int timeout_ms)
{
    std::unique_lock lock(m_mutex);
    waitFor(lock, timeout_ms, [&] { return !m_messages.empty(); });
    return !m_stop.load() && !m_messages.empty();
}

bool ThreadQueue::sleepFor(int timeout_ms)
{
    std::unique_lock lock(m_mutex);
    waitFor(lock, timeout_ms, [] { return false; });
    return !m_stop.load();
}

bool ThreadQueue::waitWhilePaused()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] { return m_stop.load() || !m_paused.load(); });
    return !m_stop.load();
}

void ThreadQueue::requestStop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
}

void ThreadQueue::setPaused(bool paused)
{
    {
        std::lock_guard lock(m_mutex);
        m_paused = paused;
    }
    m_wake.notify_all();
}

WorkerThread::WorkerThread(Body body)
    : m_body(std::move(body))
{}

WorkerThread::~WorkerThread()
{
    requestStop();
    if (!join(kDestructorJoin_ms)) {
        qWarning()
            << "A worker thread did not stop in time; it is kept and joined once it has ended";
        Keeper::instance().keep(std::move(m_thread), m_completion);
    }
}

void WorkerThread::start()
{
    // A worker runs its body once: its completion record and its stop request belong to that run,
    // so a second start would leave a thread that join() cannot see.
    if (m_id != std::thread::id())
        return;
    // The thread holds its own references to the queue and the completion record, so both stay
    // valid when the owner gives up waiting and goes away first.
    m_thread = std::thread([queue = m_queue, completion = m_completion, body = m_body] {
        body(*queue);
        std::lock_guard lock(completion->mutex);
        completion->done = true;
        completion->ended.notify_all();
    });
    m_id = m_thread.get_id();
}

bool WorkerThread::isRunning() const
{
    if (!m_thread.joinable())
        return false;
    std::lock_guard lock(m_completion->mutex);
    return !m_completion->done;
}

bool WorkerThread::postThreadMessage(MessageId id, WPARAM wParam, LPARAM lParam, std::any payload)
{
    return m_queue->post(ThreadMessage{id, wParam, lParam, std::move(payload)});
}

void WorkerThread::pause()
{
    m_queue->setPaused(true);
    postThreadMessage(kThreadMessagePause);
}

void WorkerThread::resume()
{
    m_queue->setPaused(false);
    postThreadMessage(kThreadMessagePlay);
}

void WorkerThread::requestStop()
{
    m_queue->requestStop();
}

int WorkerThread::keptThreadCount()
{
    return Keeper::instance().runningCount();
}

bool WorkerThread::joinKeptThreads(int timeout_ms)
{
    return Keeper::instance().joinAll(timeout_ms);
}

bool WorkerThread::join(int timeout_ms)
{
    if (!m_thread.joinable())
        return true;
    {
        std::unique_lock lock(m_completion->mutex);
        if (!m_completion->ended.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                          [&] { return m_completion->done; }))
            return false;
    }
    m_thread.join();
    return true;
}
