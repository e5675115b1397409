#pragma once

// Worker threads with a message queue of their own, as the preview, border, player and sender
// threads use them. Stopping is cooperative: a stop request wakes every wait of the thread at
// once, and the thread's body ends its loop when stopRequested() is true. Nothing is ever killed
// or detached: a thread that does not end in time outlives its WorkerThread, keeps its queue alive,
// and is handed to a keeper of the process that joins it once it has ended.

#include "platform/threads/kept_threads.h"
#include "platform/threads/window_message.h"

#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Thread messages that keep the numbers the preview and player threads are controlled by.
constexpr MessageId kThreadMessageQuit = 0x408;
constexpr MessageId kThreadMessagePlay = 0x41E;
constexpr MessageId kThreadMessagePause = 0x41F;

struct ThreadMessage
{
    MessageId id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::any payload;
};

// The queue and control flags of one worker thread, shared by the thread and its owner.
class ThreadQueue
{
public:
    bool post(ThreadMessage message);

    // Waits for the next message; nullopt once a stop is requested.
    std::optional<ThreadMessage> getMessage();
    // Waits at most `timeout_ms` for the next message; nullopt on time-out or stop.
    std::optional<ThreadMessage> getMessage(int timeout_ms);
    // The next message without waiting; it stays queued unless `remove`.
    std::optional<ThreadMessage> peekMessage(bool remove = true);
    // Waits at most `timeout_ms` until a message is queued; false on time-out or stop.
    bool waitMessage(int timeout_ms);
    // Sleeps `timeout_ms` unless a stop is requested first; false when stopped.
    bool sleepFor(int timeout_ms);
    // Blocks while the thread is paused; false when a stop is requested.
    bool waitWhilePaused();

    void requestStop();
    bool stopRequested() const { return m_stop.load(); }
    void setPaused(bool paused);
    bool paused() const { return m_paused.load(); }

private:
    template<class Predicate>
    bool waitFor(std::unique_lock<std::mutex>& lock, int timeout_ms, Predicate ready);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<ThreadMessage> m_messages;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_paused{false};
};

class WorkerThread
{
public:
    using Body = std::function<void(ThreadQueue&)>;

    explicit WorkerThread(Body body);
    // Requests a stop and waits up to kDestructorJoin_ms; a thread still running is logged and
    // handed to the keeper.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    static constexpr int kDestructorJoin_ms = 1000;

    // Starts the body on a thread of its own; later calls do nothing.
    void start();
    bool isRunning() const;
    std::thread::id id() const { return m_id; }

    bool postThreadMessage(MessageId id, WPARAM wParam = 0, LPARAM lParam = 0,
                           std::any payload = {});
    void pause();
    void resume();
    void requestStop();
    // Waits up to `timeout_ms` for the thread to end; true when it has ended (or never started).
    bool join(int timeout_ms);
    // Keeps `object` alive until the body has returned, also when this WorkerThread has gone by
    // then: the buffers a thread that has not stopped yet may still write into. Let go at once
    // when the body has already returned.
    void holdUntilEnded(std::shared_ptr<const void> object);
    // Requests a stop and, without waiting, hands a thread that is still running to the keeper of
    // the process, which joins it once it has ended; a thread that has ended is joined. True when
    // the thread was still running. The destructor then has nothing left to wait for.
    bool handOverToKeeper();

    ThreadQueue& queue() { return *m_queue; }

    // Threads that outlived their WorkerThread and are still running; those that have ended are
    // joined first.
    static int keptThreadCount();
    // Waits up to `timeout_ms` for every kept thread to end and joins those that did; true when
    // none is left.
    static bool joinKeptThreads(int timeout_ms);

private:
    Body m_body;
    std::shared_ptr<ThreadQueue> m_queue = std::make_shared<ThreadQueue>();
    std::shared_ptr<ThreadCompletion> m_completion = std::make_shared<ThreadCompletion>();
    std::thread m_thread;
    std::thread::id m_id;
};
