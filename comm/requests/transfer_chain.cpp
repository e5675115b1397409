#include "comm/requests/transfer_chain.h"

#include "protocol/command_frame.h"

#include <utility>

namespace {

constexpr int kFirstFamilyAccepted = 1;
constexpr int kSecondFamilyAccepted = 0;
constexpr qsizetype CacheLineBytes = 64;

} // namespace

TransferChain::TransferChain(QList<QByteArray> frames)
    : m_frames(std::move(frames))
{}

std::optional<QByteArray> TransferChain::takeNext()
{
    std::lock_guard lock(m_mutex);
    if (m_cancelled || m_next >= m_frames.size())
        return std::nullopt;
    // The chain keeps its frames until it is cancelled or let go, so that the program's thread
    // that ends the transfer releases them, not the link's thread one by one: releasing memory
    // another thread allocated contends with that thread's own allocations.
    const QByteArray& next = m_frames[m_next++];
    // The frame after it goes out a round trip from now, once this one is accepted: it is read
    // into the processor's cache meanwhile. Many transfers side by side, each with frames of its
    // own, would otherwise have every frame read from memory just when it is sent.
    if (m_next < m_frames.size()) {
        const QByteArray& after = m_frames[m_next];
        for (qsizetype offset = 0; offset < after.size(); offset += CacheLineBytes)
            __builtin_prefetch(after.constData() + offset);
    }
    return next;
}

bool TransferChain::hasNext() const
{
    std::lock_guard lock(m_mutex);
    return !m_cancelled && m_next < m_frames.size();
}

void TransferChain::cancel()
{
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    m_frames.clear();
}

bool acceptsFrame(int dialect, const FrameFields& reply)
{
    return reply.w1 == (isSequencedDialect(dialect) ? kFirstFamilyAccepted : kSecondFamilyAccepted);
}

std::optional<OutgoingRequest> nextInChain(const OutgoingRequest& answered,
                                           const FrameFields& reply)
{
    if (!answered.chain || !acceptsFrame(answered.route.dialect, reply))
        return std::nullopt;
    std::optional<QByteArray> frame = answered.chain->takeNext();
    if (!frame)
        return std::nullopt;
    const std::optional<ReplyEcho> echo = expectedEcho(answered.route.dialect, *frame);
    if (!echo) {
        // A frame no reply could answer: the transfer stops here, and the program's time-out
        // ends it, as for a frame handed over on its own.
        answered.chain->cancel();
        return std::nullopt;
    }
    OutgoingRequest next = answered;
    next.sequence = 0;
    next.frame = std::move(*frame);
    next.echo = *echo;
    return next;
}
