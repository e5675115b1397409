#include "tools/controller-sim/places/sim_session.h"

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// Writes `bytes` over `buffer` in the memory it holds already, when that is large enough and
// nobody else holds it (a delayed answer keeps its own bytes).
void overwrite(QByteArray& buffer, QByteArrayView bytes)
{
    buffer.resize(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(buffer.data(), bytes.data(), std::size_t(bytes.size()));
}

} // namespace

SimSession::SimSession(SimController& controller, Send send, EventLog log)
    : m_controller(controller)
    , m_send(std::move(send))
    , m_log(std::move(log))
{}

void SimSession::receive(LinkFrame& frame, const SimPeer& peer)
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
    Recent& recent = m_recent[peer.key()];
    if (const Remembered* earlier = recall(recent, frame)) {
        m_log(QStringLiteral("repeat %1 seq=%2").arg(m_controller.setup().id).arg(frame.sequence));
        if (!earlier->wire.isEmpty() && !m_controller.faults().randomDrop())
            answer(earlier->wire, peer);
        return;
    }
    answerRequest(frame, peer, recent);
}

void SimSession::answerRequest(LinkFrame& frame, const SimPeer& peer, Recent& recent)
{
    const int id = m_controller.setup().id;
    const int request = ++m_requests;
    const std::optional<SimController::Answer> reply =
        m_controller.request(frame.dialect, frame.content);
    FaultDecider& faults = m_controller.faults();
    Remembered& remembered = remember(recent, frame);
    if (!reply || faults.withholds(request)) {
        if (reply)
            m_log(QStringLiteral("withheld %1 request=%2 seq=%3")
                      .arg(id)
                      .arg(request)
                      .arg(frame.sequence));
        return;
    }
    overwrite(remembered.wire, encodeLinkFrame(LinkFrame{reply->type, frame.sequence, frame.dialect,
                                                         reply->content}));
    const QByteArray& wire = remembered.wire;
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

SimSession::Remembered& SimSession::remember(Recent& recent, LinkFrame& frame)
{
    Remembered& slot = recent.requests[recent.next];
    recent.sequences[recent.next] = frame.sequence;
    // The slot keeps the request's memory; the frame takes the slot's, for the next request.
    slot.request.swap(frame.content);
    slot.wire.resize(0);
    recent.next = (recent.next + 1) % Recent::Size;
    recent.count = std::min(recent.count + 1, Recent::Size);
    return slot;
}

const SimSession::Remembered* SimSession::recall(const Recent& recent, const LinkFrame& frame)
{
    // Nearly every request is new: one pass over all the numbers, with no branch per slot, which
    // the compiler does several numbers at a time, mostly says so at once.
    bool numberSeen = false;
    for (const std::uint32_t sequence : recent.sequences)
        numberSeen |= sequence == frame.sequence;
    if (!numberSeen)
        return nullptr;
    for (std::size_t i = 0; i < recent.count; ++i) {
        // A resend carries the same number and the same bytes; a number that another run of the
        // library happened to use before counts only with the same bytes.
        if (recent.sequences[i] == frame.sequence && recent.requests[i].request == frame.content)
            return &recent.requests[i];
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
