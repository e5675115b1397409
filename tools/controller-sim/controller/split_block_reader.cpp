#include "tools/controller-sim/controller/split_block_reader.h"

#include <algorithm>

void SplitBlockReader::reset()
{
    m_start.clear();
    m_block = QByteArray(BlockBytes, char(0));
    m_size = 0;
}

void SplitBlockReader::append(QByteArrayView bytes)
{
    const qint64 at = m_size;
    m_size += bytes.size();
    if (at < StartBytes)
        m_start.append(bytes.first(std::min<qint64>(bytes.size(), StartBytes - at)));
    const qint64 begin = offset();
    if (begin + BlockBytes > StartBytes)
        copyRange(bytes, at, begin, m_block);
}

QByteArray SplitBlockReader::block() const
{
    const qint64 begin = offset();
    if (begin == 0 || begin + BlockBytes > m_size)
        return {};
    if (begin + BlockBytes <= StartBytes)
        return m_start.mid(begin, BlockBytes);
    return m_block;
}

qint64 SplitBlockReader::offset() const
{
    if (m_start.size() < OffsetAt + OffsetBytes)
        return 0;
    qint64 offset = 0;
    for (qint64 i = OffsetAt; i < OffsetAt + OffsetBytes; ++i)
        offset = offset * 256 + std::uint8_t(m_start[i]);
    return offset;
}

void SplitBlockReader::copyRange(QByteArrayView bytes, qint64 at, qint64 begin, QByteArray& into)
{
    const qint64 first = std::max(at, begin);
    const qint64 end = std::min(at + bytes.size(), begin + into.size());
    for (qint64 i = first; i < end; ++i)
        into[i - begin] = bytes[i - at];
}
