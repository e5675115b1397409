#include "tools/controller-sim/places/sim_session.h"

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// A 64-bit fingerprint of `bytes` that tells a resent request from another request that happens
// to carry the same link number. Two requests that differ in one 8-byte word always differ here
// (each step is a bijection of its lane); other differences collide about once in 2^64. Four
// lanes of words at a time: a general-purpose hash of a kilobyte takes as long as the rest of
// the request's work.
std::uint64_t fingerprint(QByteArrayView bytes)
{
    constexpr std::uint64_t Mix = 0x9E3779B97F4A7C15;
    constexpr qsizetype Lanes = 4;
    constexpr qsizetype WordBytes = sizeof(std::uint64_t);
    std::array<std::uint64_t, Lanes> lanes{1, 2, 3, 4};
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    for (; at + Lanes * WordBytes <= size; at += Lanes * WordBytes) {
        for (qsizetype lane = 0; lane < Lanes; ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + at + lane * WordBytes, WordBytes);
            lanes[std::size_t(lane)] = (lanes[std::size_t(lane)] ^ word) * Mix;
        }
    }
    std::uint64_t result = std::uint64_t(size);
    for (const std::uint64_t lane : lanes)
        result = (result ^ lane) * Mix;
    for (; at < size; ++at)
        result = (result ^ std::uint8_t(data[at])) * Mix;
    return result ^ (result >> 32);
}

} // namespace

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
    Recent& recent = m_recent[peer.key()];
    if (const Remembered* earlier = recall(recent, frame)) {
        m_log(QStringLiteral("repeat %1 seq=%2").arg(m_controller.setup().id).arg(frame.sequence));
        if (!earlier->wire.isEmpty() && !m_controller.faults().randomDrop())
            answer(earlier->wire, peer);
        return;
    }
    answerRequest(frame, peer, recent);
}

void SimSession::answerRequest(const LinkFrame& frame, const SimPeer& peer, Recent& recent)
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
    encodeLinkFrameInto(LinkFrame{reply->type, frame.sequence, frame.dialect, reply->content},
                        remembered.wire);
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

SimSession::Remembered& SimSession::remember(Recent& recent, const LinkFrame& frame)
{
    Remembered& slot = recent.requests[recent.next];
    recent.sequences[recent.next] = frame.sequence;
    slot.requestBytes = frame.content.size();
    slot.requestHash = fingerprint(frame.content);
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
    const std::uint64_t hash = fingerprint(frame.content);
    for (std::size_t i = 0; i < recent.count; ++i) {
        // A resend carries the same number and the same bytes; a number that another run of the
        // library happened to use before counts only with the same bytes.
        const Remembered& earlier = recent.requests[i];
        if (recent.sequences[i] == frame.sequence && earlier.requestBytes == frame.content.size() &&
            earlier.requestHash == hash)
            return &earlier;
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
