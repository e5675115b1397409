#include "comm/requests/reply_mailbox.h"

#include <QCoreApplication>

#include <cstdint>
#include <deque>

namespace {

// The kept replies of every link on their way to the application's thread, numbered in the order
// they were posted. Each batch goes with one event, which hands its windows the queue up to the
// batch's last reply: a batch reaches its windows where its event stands among the thread's other
// events, as its replies would have one by one. When a handler runs an event loop of its own (a
// message box), the rest of its batch waits until the handler returns, unless a later batch's
// event comes in that loop: that one hands over the replies still waiting before its own, in
// order. Messages posted one by one may then pass the waiting rest; kept replies are the
// acceptances of a chain's frames, and their handlers run no loop of their own.
class KeptDelivery
{
public:
    void post(const std::vector<ReplyMailbox::Reply>& replies, QCoreApplication* application)
    {
        std::lock_guard lock(m_mutex);
        for (const ReplyMailbox::Reply& reply : replies)
            m_queue.push_back(
                Queued{++m_posted, reply.route.window, reply.route.windowAlive,
                       replyMessage(reply.route, reply.fields, reply.echo, reply.address)});
        // Posted under the lock, so that the events stand in the order of the replies they end.
        QMetaObject::invokeMethod(
            application, [this, last = m_posted] { deliverThrough(last); }, Qt::QueuedConnection);
    }

private:
    struct Queued
    {
        std::uint64_t number = 0;
        WindowHandle window = nullptr;
        QPointer<QObject> windowAlive;
        WindowMessage message;
    };

    // On the application's thread.
    void deliverThrough(std::uint64_t last)
    {
        for (;;) {
            Queued next;
            {
                std::lock_guard lock(m_mutex);
                if (m_queue.empty() || m_queue.front().number > last)
                    return;
                next = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // Its window's thread is this one: the handler runs now, as for a posted message.
            if (next.windowAlive)
                sendMessage(next.window, next.message.id, next.message.wParam, next.message.lParam,
                            std::move(next.message.payload));
        }
    }

    std::mutex m_mutex;
    std::deque<Queued> m_queue;
    std::uint64_t m_posted = 0;
};

KeptDelivery& keptDelivery()
{
    // Never destroyed: an event still queued when the process ends may reach it.
    static auto* delivery = new KeptDelivery;
    return *delivery;
}

} // namespace

void ReplyMailbox::keep(Reply reply)
{
    std::lock_guard lock(m_mutex);
    m_kept.push_back(std::move(reply));
}

void ReplyMailbox::post(const Reply& reply)
{
    std::lock_guard lock(m_mutex);
    postKept();
    postReply(reply.route, reply.fields, reply.echo, reply.address);
}

void ReplyMailbox::flush()
{
    std::lock_guard lock(m_mutex);
    postKept();
}

void ReplyMailbox::postKept()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (m_kept.size() > 1 && application) {
        keptDelivery().post(m_kept, application);
    } else {
        for (const Reply& reply : m_kept)
            postReply(reply.route, reply.fields, reply.echo, reply.address);
    }
    m_kept.clear();
}
