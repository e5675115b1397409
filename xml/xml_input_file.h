#pragma once

// XmlInputFile: a file read whole for the XML text reader, through SmallFile
// (platform/small_file.h): only a regular file of at most the caller's limit is read. What fails
// is added to the result log: "file_error" with the system's text and error number, or
// "file_refused" with the fault of a file that is no regular file or changed while it was read.

#include "platform/small_file.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

class XmlResultLog;

// The largest XML file read, unless its format allows less: no XML file of the system comes near
// it, and offsets into the text are 32-bit.
constexpr qint64 kMaxXmlFileBytes = qint64(512) << 20;

// The bytes of a file. They are char8_t so that UTF-8 text can be scanned where it lies, without
// a copy.
struct XmlFileBytes
{
    std::unique_ptr<char8_t[]> data;
    qsizetype size = 0;
};

class XmlInputFile
{
public:
    // Opens `path` for reading; isOpen() tells whether it could. A file of more than `limit`
    // bytes is refused (EFBIG).
    XmlInputFile(const QString& path, qint64 limit, XmlResultLog& log);

    bool isOpen() const { return m_file.fault() == FileReadFault::None; }
    // The bytes of one half of the file read so far. Called on the second reading thread too,
    // where an exception would end the program: it must not throw.
    using PieceSeen = std::function<void(int half, QByteArrayView halfSoFar)>;
    // Reads the file into `bytes`, piece by piece. A large file is read in two halves at once, the
    // second on a thread of its own; a small one is all half 0. `onPiece` (when given) sees each
    // half's bytes read so far after each piece, while the newest are still in the cache; it is
    // called for the two halves from two threads at once. False when a read fails or the file
    // changed size while it was read.
    bool readAll(XmlFileBytes& bytes, const PieceSeen& onPiece = {});
    // Where half 1 begins in the bytes read; their size when they are all half 0.
    qsizetype secondHalfStart() const { return m_secondHalfStart; }

private:
    // Reads the bytes [from, to) of the file to data + from; the system's error number, or 0
    // when the file ended before `to`, into `error`.
    bool readRange(char8_t* data, qsizetype from, qsizetype to, int half, const PieceSeen& onPiece,
                   int& error) const;
    void logFault(FileReadFault fault, int error);

    XmlResultLog& m_log;
    SmallFile m_file;
    qsizetype m_secondHalfStart = 0;
};
