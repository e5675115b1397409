#include "platform/threads/worker_thread.h"

#include "platform/threads/kept_threads.h"

#include <QDebug>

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
        KeptThreads::instance().keep(std::move(m_thread), m_completion);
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
        // Let go of after the lock: what it holds may be the last reference to large buffers.
        std::vector<std::shared_ptr<const void>> released;
        std::lock_guard lock(completion->mutex);
        completion->done = true;
        released.swap(completion->held);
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
    return KeptThreads::instance().runningCount();
}

bool WorkerThread::joinKeptThreads(int timeout_ms)
{
    return KeptThreads::instance().joinAll(timeout_ms);
}

void WorkerThread::holdUntilEnded(std::shared_ptr<const void> object)
{
    std::lock_guard lock(m_completion->mutex);
    if (m_thread.joinable() && !m_completion->done)
        m_completion->held.push_back(std::move(object));
}

bool WorkerThread::handOverToKeeper()
{
    requestStop();
    if (!m_thread.joinable())
        return false;
    if (!isRunning()) {
        m_thread.join();
        return false;
    }
    KeptThreads::instance().keep(std::move(m_thread), m_completion);
    return true;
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
