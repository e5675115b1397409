#pragma once

// The replies a link holds back for a moment. While a chained transfer runs, the link sends each
// next frame itself (transfer_chain.h), so nothing waits for the program to hear that a frame was
// accepted: the link keeps those replies while it reads a burst of answers and posts them
// together when the burst ends. They travel to the program's thread as one event, which hands
// them to their windows one after the other, so that the thread and the link are woken once for
// many frames instead of once for each. Every other reply is posted at once, behind the replies
// kept before it: the program hears of every reply, in order, at the place in its event queue
// where it would have heard of them one by one. Safe from any thread.
//
// Kept replies are for windows of the program's user-interface thread (the application's thread),
// where every window that sends a transfer lives.

#include "comm/requests/reply_route.h"

#include <mutex>
#include <vector>

class ReplyMailbox
{
public:
    struct Reply
    {
        ReplyRoute route;
        FrameFields fields;
        ReplyEcho echo;
        QByteArray address; // what postReply() takes for a network read-back
    };

    // Keeps `reply` until the next post() or flush().
    void keep(Reply reply);
    // Posts the replies kept so far, then `reply`.
    void post(const Reply& reply);
    // Posts the replies kept so far.
    void flush();

private:
    // With m_mutex held, which keeps the replies of concurrent callers in order.
    void postKept();

    std::mutex m_mutex;
    std::vector<Reply> m_kept;
};
