#include "sim_session.h"

#include <QTimer>

#include <algorithm>

SimSession::SimSession(SimController& controller, Send send, EventLog log)
    : m_controller(controller)
    , m_send(std::move(send))
    , m_log(std::move(log))
{}

void SimSession::receive(const LinkFrame& frame, const SimPeer& peer)
{
    if (frame.type == LinkType::Search) {
        if (m_controller.speaks(frame.dialect))
            answer(encodeLinkFrame(LinkFrame{LinkType::SearchAnswer, frame.sequence, frame.dialect,
                                             m_controller.searchAnswer()}),
                   peer);
        return;
    }
    if (frame.type != LinkType::Request)
        return;
    if (const Remembered* earlier = recall(peer, frame)) {
        m_log(QStringLiteral("repeat %1 seq=%2").arg(m_controller.setup().id).arg(frame.sequence));
        if (!earlier->wire.isEmpty() && !m_controller.faults().randomDrop())
            answer(earlier->wire, peer);
        return;
    }
    answerRequest(frame, peer);
}

void SimSession::answerRequest(const LinkFrame& frame, const SimPeer& peer)
{
    const int id = m_controller.setup().id;
    const int request = ++m_requests;
    const std::optional<SimController::Answer> reply =
        m_controller.request(frame.dialect, frame.content);
    FaultDecider& faults = m_controller.faults();
    if (!reply || faults.withholds(request)) {
        if (reply)
            m_log(QStringLiteral("withheld %1 request=%2 seq=%3")
                      .arg(id)
                      .arg(request)
                      .arg(frame.sequence));
        remember(peer, frame, {});
        return;
    }
    const QByteArray wire =
        encodeLinkFrame(LinkFrame{reply->type, frame.sequence, frame.dialect, reply->content});
    remember(peer, frame, wire);
    switch (faults.fateOf(request)) {
    case ReplyFate::Drop:
        m_log(QStringLiteral("dropped %1 request=%2 seq=%3")
                  .arg(id)
                  .arg(request)
                  .arg(frame.sequence));
        break;
    case ReplyFate::Corrupt: {
        m_log(QStringLiteral("corrupted %1 request=%2 seq=%3")
                  .arg(id)
                  .arg(request)
                  .arg(frame.sequence));
        QByteArray damaged = wire;
        damaged[damaged.size() - 2] = char(damaged[damaged.size() - 2] ^ 0x5A);
        answer(damaged, peer);
        break;
    }
    case ReplyFate::Send:
        answer(wire, peer);
        break;
    }
    const int vanishAfter = faults.vanishAfter();
    if (++m_answered == vanishAfter && m_vanish)
        m_vanish();
}

void SimSession::remember(const SimPeer& peer, const LinkFrame& frame, const QByteArray& wire)
{
    Recent& recent = m_recent[peer.key()];
    recent.sequences[recent.next] = frame.sequence;
    recent.requests[recent.next] = Remembered{frame.content, wire};
    recent.next = (recent.next + 1) % Recent::Size;
    recent.count = std::min(recent.count + 1, Recent::Size);
}

const SimSession::Remembered* SimSession::recall(const SimPeer& peer, const LinkFrame& frame) const
{
    const auto recent = m_recent.find(peer.key());
    if (recent == m_recent.end())
        return nullptr;
    const Recent& earlier = recent->second;
    for (std::size_t i = 0; i < earlier.count; ++i) {
        // A resend carries the same number and the same bytes; a number that another run of the
        // library happened to use before counts only with the same bytes.
        if (earlier.sequences[i] == frame.sequence && earlier.requests[i].request == frame.content)
            return &earlier.requests[i];
    }
    return nullptr;
}

void SimSession::answer(const QByteArray& wire, const SimPeer& peer)
{
    const int delay_ms = m_controller.faults().delay_ms();
    if (delay_ms <= 0) {
        m_send(wire, peer);
        return;
    }
    // The timer runs on the session's own thread, whichever thread read the request; sending is
    // safe from either.
    QMetaObject::invokeMethod(
        this,
        [this, wire, peer, delay_ms] {
            QTimer::singleShot(delay_ms, this, [this, wire, peer] { m_send(wire, peer); });
        },
        Qt::QueuedConnection);
}
