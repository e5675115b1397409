// Arbitrary bytes as a firmware or FPGA file the user picks for a download, of one part and of
// two, in both dialect families, and cut into the frames of its transfer. What must hold besides
// "no crash, no hang":
//   - the parts lie inside the file: together they are never longer than the file after its
//     header, and a one-part file has no part B;
//   - both parts are the file's own bytes where its header words put them: part A the body's
//     start, part B at its offset (scrambled in the dialects that want it);
//   - a series, when one is built, holds a frame for every 1000 bytes of both parts.

#include "protocol/command_frame.h"
#include "protocol/firmware_file.h"
#include "protocol/transfer_series.h"
#include "tests/fuzz/fuzz_check.h"

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The bytes at `offset` of `length`, as the controller takes them in `dialect`.
QByteArray partAt(const QByteArray& file, qint64 offset, qint64 length, std::uint8_t fileType,
                  int dialect)
{
    QByteArray part = file.mid(offset, length);
    if (isZeroTailDialect(dialect)) {
        for (char& byte : part)
            byte = char(byte ^ std::uint8_t(fileType * 16));
    }
    return part;
}

qsizetype blocksOf(qsizetype length)
{
    return (length + TransferBlockSize - 1) / TransferBlockSize;
}

void checkSplit(const QByteArray& file, bool twoParts, int dialect)
{
    const auto parts = SplitFirmwareFile(file, twoParts, dialect);
    if (!parts)
        return;
    const int header = twoParts ? kTwoPartFirmwareHeaderLength : kFirmwareHeaderLength;
    check(parts->partA.size() + parts->partB.size() <= file.size() - header,
          "the parts are longer than the file");
    check(twoParts || parts->partB.isEmpty(), "a one-part file has a part B");
    const qint64 offsetB = twoParts ? qFromBigEndian<std::uint32_t>(file.constData() + 20) : 0;
    const qint64 lengthB = twoParts ? qFromBigEndian<std::uint32_t>(file.constData() + 24) : 0;
    const qint64 body = file.size() - header;
    check(parts->partA == partAt(file, header, body - lengthB, parts->fileType, dialect),
          "part A is not the body's start");
    check(parts->partB == partAt(file, header + offsetB, lengthB, parts->fileType, dialect),
          "part B is not where the header words put it");
    const TransferSeries series = MakeFileTransferPackets(dialect, parts->partA, parts->partB,
                                                          parts->fileType, parts->byte19);
    if (series.frames.isEmpty())
        return;
    const qsizetype blocks = blocksOf(parts->partA.size()) + blocksOf(parts->partB.size());
    check(series.frames.size() >= blocks + 2, "a block of the file has no frame");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const bool twoParts : {false, true}) {
        checkSplit(file, twoParts, DialectSerial);
        checkSplit(file, twoParts, DialectEthernet);
    }
    return 0;
}
