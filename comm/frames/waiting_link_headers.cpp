#include "comm/frames/waiting_link_headers.h"

#include "comm/frames/link_frame.h"

#include <algorithm>

namespace {

// Puts the header whose frame ends first on top of a heap of offsets into `buffer`.
struct FrameEndsLater
{
    QByteArrayView buffer;
    bool operator()(WaitingLinkHeaders::Offset a, WaitingLinkHeaders::Offset b) const
    {
        return linkFrameEnd(buffer, a) > linkFrameEnd(buffer, b);
    }
};

} // namespace

void WaitingLinkHeaders::keep(QByteArrayView buffer, Offset offset)
{
    if (m_front == m_inOrder.size() ||
        linkFrameEnd(buffer, m_inOrder.back()) <= linkFrameEnd(buffer, offset)) {
        m_inOrder.push_back(offset);
        return;
    }
    m_outOfOrder.push_back(offset);
    std::push_heap(m_outOfOrder.begin(), m_outOfOrder.end(), FrameEndsLater{buffer});
}

std::optional<WaitingLinkHeaders::Offset> WaitingLinkHeaders::takeArrived(QByteArrayView buffer)
{
    const bool queued = m_front < m_inOrder.size();
    if (!queued && m_outOfOrder.empty())
        return std::nullopt;
    const bool fromQueue =
        queued && (m_outOfOrder.empty() || linkFrameEnd(buffer, m_inOrder[m_front]) <=
                                               linkFrameEnd(buffer, m_outOfOrder.front()));
    const Offset first = fromQueue ? m_inOrder[m_front] : m_outOfOrder.front();
    if (linkFrameEnd(buffer, first) > buffer.size())
        return std::nullopt;
    if (!fromQueue) {
        std::pop_heap(m_outOfOrder.begin(), m_outOfOrder.end(), FrameEndsLater{buffer});
        m_outOfOrder.pop_back();
    } else if (++m_front * 2 > m_inOrder.size()) {
        // The taken part goes once it is the larger, so each header is moved at most once.
        m_inOrder.erase(m_inOrder.begin(), m_inOrder.begin() + qsizetype(m_front));
        m_front = 0;
    }
    return first;
}

void WaitingLinkHeaders::dropFront(QByteArrayView buffer, Offset removed)
{
    m_inOrder.erase(m_inOrder.begin(), m_inOrder.begin() + qsizetype(m_front));
    m_front = 0;
    for (std::vector<Offset>* headers : {&m_inOrder, &m_outOfOrder}) {
        std::erase_if(*headers, [removed](Offset header) { return header < removed; });
        for (Offset& header : *headers)
            header -= removed;
    }
    std::make_heap(m_outOfOrder.begin(), m_outOfOrder.end(), FrameEndsLater{buffer});
}
