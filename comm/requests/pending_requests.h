#pragma once

// The requests a link has sent and not yet seen answered, with their resends. A request is sent
// again, with the same link sequence number, each time its interval passes without an answer,
// at most the configured number of times; one interval after the last send it is forgotten
// without a message (the program's own time-out decides then).

#include "comm/requests/outgoing_request.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>
#include <unordered_map>

// `Wire`: how the link keeps the link frame, the encoded bytes or their envelope
// (comm/frames/link_frame.h).
template<class Target, class Wire = QByteArray> struct PendingRequest
{
    OutgoingRequest request;
    Wire wire; // the link frame, sent again unchanged
    Target target;
    int resendsLeft = 0;
    int interval_ms = 0;
    qint64 due_ms = 0;       // the next resend, or the end of the wait after the last one
    bool answerEach = false; // every controller's answer counts, until the wait ends
};

template<class Target, class Wire = QByteArray> class PendingRequests
{
public:
    using Request = PendingRequest<Target, Wire>;

    PendingRequests() { m_clock.start(); }

    qint64 now_ms() const { return m_clock.elapsed(); }

    void add(Request request)
    {
        request.due_ms = now_ms() + request.interval_ms;
        const std::uint32_t sequence = request.request.sequence;
        m_requests.insert_or_assign(sequence, std::move(request));
    }

    Request* find(std::uint32_t sequence)
    {
        auto found = m_requests.find(sequence);
        return found == m_requests.end() ? nullptr : &found->second;
    }

    bool contains(std::uint32_t sequence) const { return m_requests.count(sequence) != 0; }
    void remove(std::uint32_t sequence) { m_requests.erase(sequence); }
    bool empty() const { return m_requests.empty(); }

    // Calls resend(request) for each request that is due and has resends left; calls
    // expire(request) for each due request without any, and forgets it unless expire says it
    // stays (it is looked at again one interval later).
    template<class Resend, class Expire> void service(Resend resend, Expire expire)
    {
        const qint64 now = now_ms();
        for (auto it = m_requests.begin(); it != m_requests.end();) {
            Request& request = it->second;
            if (request.due_ms > now) {
                ++it;
            } else if (request.resendsLeft > 0) {
                --request.resendsLeft;
                request.due_ms = now + request.interval_ms;
                resend(request);
                ++it;
            } else if (expire(request)) {
                request.due_ms = now + request.interval_ms;
                ++it;
            } else {
                it = m_requests.erase(it);
            }
        }
    }
    template<class Resend> void service(Resend resend)
    {
        service(resend, [](const Request&) { return false; });
    }

    // Calls visit(request) for every request.
    template<class Visit> void forEach(Visit visit)
    {
        for (auto& entry : m_requests)
            visit(entry.second);
    }

    // Forgets every request whose target `matches`.
    template<class Matches> void removeIf(Matches matches)
    {
        std::erase_if(m_requests, [&](const auto& entry) { return matches(entry.second.target); });
    }

private:
    QElapsedTimer m_clock;
    std::unordered_map<std::uint32_t, Request> m_requests;
};
