#pragma once

// A thread of the library with an event loop of its own, on which one link object (the network
// side or the serial side) lives: it is made, used and destroyed on that thread. Calls reach it
// as queued calls; the thread ends when the LinkThread is destroyed.

#include <QThread>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

template<class Link> class LinkThread : public QThread
{
public:
    using Factory = std::function<std::unique_ptr<Link>()>;

    explicit LinkThread(Factory make)
        : m_make(std::move(make))
    {}

    ~LinkThread() override
    {
        // The thread ends its event loop through Qt's own signalling, which ThreadSanitizer cannot
        // see; taking the lock that run() takes once the loop ended orders everything this
        // thread did with the link before the link's end, where the tools see it.
        {
            std::lock_guard lock(m_mutex);
        }
        quit();
        wait();
    }

    // Starts the thread and returns once its link exists.
    void startLink()
    {
        start();
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return m_created; });
    }

    // The link, for the calls it takes from any thread; valid from startLink() until the
    // LinkThread is destroyed.
    Link& link() { return *m_link; }

    // Runs `call(link)` later on the link's thread; nothing once the link is gone.
    template<class Call> void post(Call call)
    {
        std::lock_guard lock(m_mutex);
        if (!m_link)
            return;
        Link* link = m_link;
        // The call travels in Qt's event queue, whose locks ThreadSanitizer cannot see: holding
        // this lock while it is queued, and taking it before it runs, orders the handover where
        // the tools see it, for one uncontended lock.
        std::lock_guard handover(handoverMutex());
        QMetaObject::invokeMethod(
            link,
            [link, call = std::move(call)]() mutable {
                handoverMutex().lock();
                handoverMutex().unlock();
                call(*link);
            },
            Qt::QueuedConnection);
    }

protected:
    void run() override
    {
        std::unique_ptr<Link> link = m_make();
        {
            std::lock_guard lock(m_mutex);
            m_link = link.get();
            m_created = true;
        }
        m_ready.notify_all();
        exec();
        {
            std::lock_guard lock(m_mutex);
            m_link = nullptr;
        }
        // Destroying the link drops the calls still queued for it.
        link.reset();
    }

private:
    static std::mutex& handoverMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    Factory m_make;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    Link* m_link = nullptr;
    bool m_created = false;
};
