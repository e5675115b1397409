#pragma once

// Threads that outlived the WorkerThread that started them (worker_thread.h). Detaching them would
// leave threads that may run plug-in code with nobody to wait for them; the process keeps each one
// until it has ended and joins it then, so that every thread of the program is joined.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Set by a thread when its body has returned; shared by the thread and whoever waits for it.
struct ThreadCompletion
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    // What the body may still write into: let go by the thread as soon as its body has returned.
    std::vector<std::shared_ptr<const void>> held;
};

class KeptThreads
{
public:
    // The one keeper of the process.
    static KeptThreads& instance();

    // Takes `thread`, whose body sets `completion` when it returns; threads kept earlier that have
    // ended are joined first.
    void keep(std::thread thread, std::shared_ptr<ThreadCompletion> completion);
    // Kept threads still running; those that have ended are joined first.
    int runningCount();
    // Waits up to `timeout_ms` for every kept thread to end and joins those that did; true when
    // none is left.
    bool joinAll(int timeout_ms);

private:
    struct Kept
    {
        std::thread thread;
        std::shared_ptr<ThreadCompletion> completion;
    };

    void joinEnded();

    std::mutex m_mutex;
    std::vector<Kept> m_kept;
};
