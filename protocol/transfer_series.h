#pragma once

// The two multi-frame series: the data transfer that carries a compiled screen image and the file
// transfer that carries a firmware or FPGA file. Both cut their data into blocks of 1000 bytes
// (the last one the remainder) and number the transfer with an identifier drawn like a sequence
// number (sequence_number.h). A series is built whole or not at all: any input it cannot carry
// gives an empty queue, never a partial one.

#include <QByteArray>
#include <QList>

#include <cstdint>

// The frames of a transfer in the order they are sent.
using FrameQueue = QList<QByteArray>;

constexpr int TransferBlockSize = 1000;

struct TransferSeries
{
    FrameQueue frames;
    // Blocks of data in the series (the screen image's body, or both parts of a file): the
    // progress maximum of the transfer.
    int blockCount = 0;
    // Bytes of all frames together.
    qint64 totalBytes = 0;
};

// The frames that carry `image`, whose first `headerLength` bytes are its header.
//   Dialects 1/3: 8 (W1 identifier, W2 blocks), 9 (W1 identifier, W2 0, the header), one 10 per
//   block (W1 identifier, W2 1, 2, ...), 15 (W1 identifier, W2 blocks + 1).
//   Dialects 0/2: 0x0F (W0 identifier, W1 blocks), 0x0A (W0 identifier, W1 0, the header), one
//   0x0B per block (W0 identifier, W1 1, 2, ...); no closing frame.
// Empty for another dialect, for an image shorter than headerLength + 2 bytes, and for one of
// more than 65534 blocks (frame 15 counts blocks + 1 in a 16-bit word; far beyond any image a
// controller takes).
TransferSeries MakeDataTransferPackets(int dialect, const QByteArray& image, int headerLength);

// The frames that carry the two parts of a firmware or FPGA file (in dialects 1/3 already
// transformed by the caller). `fileType` is the file's controller type (byte 18), `byte19` the
// code after it.
//   Dialects 1/3, W1 = fileType throughout: 0x0B (W2 blocks of B, the current UTC seconds as
//   4 bytes little-endian), 0x0C (W2 blocks of A, the length of A as 4 bytes), one 0x0D per block
//   of A and then of B (W2 0, 1, ...), 0x10 (W2 blocks of A + B).
//   Dialects 0/2: 0xEE (W0 identifier, W1 fileType, W2 byte19 x 256), 0xEC (W0 identifier,
//   W1 blocks of A, W2 blocks of B, the length of A as 4 bytes), one 0xED per block of A (W1 1, 2,
//   ..., W2 0) and then of B (W1 continuing, W2 1); every byte of A and B is combined by
//   exclusive-or with a key taken from the identifier. No closing frame.
// Empty for another dialect and for parts with more blocks than the block numbers can count.
TransferSeries MakeFileTransferPackets(int dialect, const QByteArray& partA,
                                       const QByteArray& partB, std::uint8_t fileType,
                                       std::uint8_t byte19);
