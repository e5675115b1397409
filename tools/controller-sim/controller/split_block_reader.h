#pragma once

// Finds the split-screen block of a screen image while the image streams past, so that a
// controller that keeps no image still knows the layout of the last screen it was sent. A
// cross-shaped screen's image keeps at byte 51 (4 bytes, big-endian) where its 24-byte block
// lies; a normal screen's keeps 0 there. The reader keeps the image's first bytes, which hold that
// place (and a block that starts before its end), and then only the block's bytes as they pass.

#include <QByteArray>
#include <QByteArrayView>

class SplitBlockReader
{
public:
    // Forgets the image before: the next bytes begin a new one.
    void reset();
    // The image's next bytes.
    void append(QByteArrayView bytes);
    // The block of the image so far, taken as a whole image: empty for a normal screen's image,
    // or one whose block lies outside it.
    QByteArray block() const;

private:
    static constexpr qint64 OffsetAt = 51;
    static constexpr qint64 OffsetBytes = 4;
    static constexpr qint64 BlockBytes = 24;
    // Enough to hold the offset and a block that begins at or before the offset's last byte.
    static constexpr qint64 StartBytes = OffsetAt + OffsetBytes + BlockBytes;

    // The block's offset, once the image is long enough to tell it; 0 for none.
    qint64 offset() const;
    // Copies what of `bytes`, which begin at image byte `at`, falls into [begin, begin + size)
    // into `into`, which holds that range.
    static void copyRange(QByteArrayView bytes, qint64 at, qint64 begin, QByteArray& into);

    QByteArray m_start; // the image's first bytes, up to the end of a block at the latest offset
    QByteArray m_block = QByteArray(BlockBytes, char(0)); // its bytes, when it ends after m_start
    qint64 m_size = 0;                                    // bytes of the image so far
};
