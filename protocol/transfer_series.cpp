#include "protocol/transfer_series.h"

#include "protocol/command_frame.h"
#include "protocol/command_packets.h"
#include "protocol/frame_bytes.h"
#include "protocol/sequence_number.h"

#include <QDateTime>

#include <algorithm>

namespace {

constexpr int MaxWordValue = 0xFFFF;

int blocksOf(qsizetype length)
{
    return int((length + TransferBlockSize - 1) / TransferBlockSize);
}

QByteArrayView blockOf(QByteArrayView data, int index)
{
    const qsizetype at = qsizetype(index) * TransferBlockSize;
    return data.sliced(at, std::min<qsizetype>(TransferBlockSize, data.size() - at));
}

// Collects the frames of a series; one frame that cannot be built spoils the whole series.
class SeriesBuilder
{
public:
    explicit SeriesBuilder(int dialect)
        : m_dialect(dialect)
    {}

    void add(std::uint8_t code, std::uint16_t w1, std::uint16_t w2, std::uint16_t w0,
             QByteArrayView payload = {})
    {
        const QByteArray frame = MakeCommandPacket(m_dialect, code, w1, w2, w0, payload);
        if (frame.isEmpty())
            m_failed = true;
        m_series.totalBytes += frame.size();
        m_series.frames.append(frame);
    }

    TransferSeries finish(int blockCount)
    {
        if (m_failed)
            return {};
        m_series.blockCount = blockCount;
        return std::move(m_series);
    }

private:
    int m_dialect = 0;
    bool m_failed = false;
    TransferSeries m_series;
};

QByteArray bigEndianLength(qsizetype length)
{
    QByteArray bytes;
    appendBigEndian32(bytes, std::uint32_t(length));
    return bytes;
}

QByteArray littleEndianUtcSeconds()
{
    const auto seconds = std::uint32_t(QDateTime::currentSecsSinceEpoch());
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char(seconds >> shift));
    return bytes;
}

// The controller undoes this with the transfer identifier of frames 0xEE and 0xEC.
QByteArray scrambled(QByteArray data, std::uint16_t identifier)
{
    const auto key = char(((identifier & 0x0F) << 4) | ((identifier >> 10) & 0x0F));
    for (char& byte : data)
        byte = char(byte ^ key);
    return data;
}

} // namespace

TransferSeries MakeDataTransferPackets(int dialect, const QByteArray& image, int headerLength)
{
    if (headerLength < 0 || image.size() < qsizetype(headerLength) + 2)
        return {};
    // The header and the blocks are read from the image where they lie; each is copied once,
    // into its frame.
    const QByteArrayView header = QByteArrayView(image).first(headerLength);
    const QByteArrayView body = QByteArrayView(image).sliced(headerLength);
    const int blocks = blocksOf(body.size());
    if (blocks >= MaxWordValue) // dialects 1/3 close with blocks + 1
        return {};
    const std::uint16_t identifier = NextSequenceNumber();
    SeriesBuilder series(dialect);
    if (isZeroTailDialect(dialect)) {
        series.add(8, identifier, blocks, 0);
        series.add(9, identifier, 0, 0, header);
        for (int i = 1; i <= blocks; ++i)
            series.add(10, identifier, i, 0, blockOf(body, i - 1));
        series.add(15, identifier, blocks + 1, 0);
    } else if (isSequencedDialect(dialect)) {
        series.add(0x0F, blocks, DefaultW2, identifier);
        series.add(0x0A, 0, DefaultW2, identifier, header);
        for (int i = 1; i <= blocks; ++i)
            series.add(0x0B, i, DefaultW2, identifier, blockOf(body, i - 1));
    } else {
        return {};
    }
    return series.finish(blocks);
}

TransferSeries MakeFileTransferPackets(int dialect, const QByteArray& partA,
                                       const QByteArray& partB, std::uint8_t fileType,
                                       std::uint8_t byte19)
{
    const int blocksA = blocksOf(partA.size());
    const int blocksB = blocksOf(partB.size());
    if (blocksA + blocksB > MaxWordValue)
        return {};
    const std::uint16_t identifier = NextSequenceNumber();
    SeriesBuilder series(dialect);
    if (isZeroTailDialect(dialect)) {
        series.add(0x0B, fileType, blocksB, 0, littleEndianUtcSeconds());
        series.add(0x0C, fileType, blocksA, 0, bigEndianLength(partA.size()));
        int index = 0;
        for (int i = 0; i < blocksA; ++i)
            series.add(0x0D, fileType, index++, 0, blockOf(partA, i));
        for (int i = 0; i < blocksB; ++i)
            series.add(0x0D, fileType, index++, 0, blockOf(partB, i));
        series.add(0x10, fileType, blocksA + blocksB, 0);
    } else if (isSequencedDialect(dialect)) {
        series.add(0xEE, fileType, std::uint16_t(byte19 << 8), identifier);
        series.add(0xEC, blocksA, blocksB, identifier, bigEndianLength(partA.size()));
        const QByteArray keyedA = scrambled(partA, identifier);
        const QByteArray keyedB = scrambled(partB, identifier);
        int index = 1;
        for (int i = 0; i < blocksA; ++i)
            series.add(0xED, index++, 0, identifier, blockOf(keyedA, i));
        for (int i = 0; i < blocksB; ++i)
            series.add(0xED, index++, 1, identifier, blockOf(keyedB, i));
    } else {
        return {};
    }
    return series.finish(blocksA + blocksB);
}
