#pragma once

// The plausible link headers that a stream reader has seen behind the frame it waits for and whose
// own frames have not arrived whole yet, as offsets into the reader's buffer, taken out in the
// order their frames end once the buffer holds them. Most come in that order already (a later
// header claiming a later end) and queue; the others wait in a heap. Four bytes a header, so that
// a burst of headers holds less memory than its own bytes.

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

class WaitingLinkHeaders
{
public:
    // An offset into the reader's buffer; the buffer never holds 4 GB.
    using Offset = std::uint32_t;

    // Keeps the header at `offset` of `buffer`, whose length field says where its frame ends.
    void keep(QByteArrayView buffer, Offset offset);
    // The header whose frame ends first, taken out, once `buffer` holds that frame's last byte.
    std::optional<Offset> takeArrived(QByteArrayView buffer);
    // The first `removed` bytes of the buffer have gone: the headers among them are dropped, the
    // others move with their bytes. `buffer` is what is left.
    void dropFront(QByteArrayView buffer, Offset removed);

private:
    std::vector<Offset> m_inOrder; // by frame end from m_front on
    std::size_t m_front = 0;
    std::vector<Offset> m_outOfOrder; // a heap, the frame that ends first on top
};
