#pragma once

// XmlInputFile: a file read whole for the XML text reader. What fails is added to the result log
// as "file_error" with the system's text and error number.

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

class XmlResultLog;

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
    // bytes is refused (EFBIG), also when it grows past the limit while it is read.
    XmlInputFile(const QString& path, qint64 limit, XmlResultLog& log);
    ~XmlInputFile();
    XmlInputFile(const XmlInputFile&) = delete;
    XmlInputFile& operator=(const XmlInputFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // The bytes of one half of the file read so far. Called on the second reading thread too,
    // where an exception would end the program: it must not throw.
    using PieceSeen = std::function<void(int half, QByteArrayView halfSoFar)>;
    // Reads the file into `bytes`, piece by piece. A large regular file is read in two halves at
    // once, the second on a thread of its own; a small one, or one that cannot be read at an
    // offset (a pipe, a device), is all half 0. `onPiece` (when given) sees each half's bytes read
    // so far after each piece, while the newest are still in the cache, also the pieces a file
    // that grew while it was read adds to its last half; it is called for the two halves from two
    // threads at once. False when the read fails or the file grew past the limit.
    bool readAll(XmlFileBytes& bytes, const PieceSeen& onPiece = {});
    // Where half 1 begins in the bytes read; their size when they are all half 0 (also when the
    // file shrank while it was read, and what half 1 had seen was dropped).
    qsizetype secondHalfStart() const { return m_secondHalfStart; }
    // False when closing fails (a write-back error of the file system shows here).
    bool close();

private:
    struct RangeRead
    {
        qsizetype size = 0; // stops short at the end of the file
        int error = 0;
    };
    // Reads the bytes [from, to) of the file to data + from; a file that is not regular is read
    // on from where the last read stopped, which must be `from`.
    RangeRead readRange(char8_t* data, qsizetype from, qsizetype to, int half,
                        const PieceSeen& onPiece) const;
    void fail(int error);

    XmlResultLog& m_log;
    int m_fd = -1;
    qint64 m_limit = 0;
    qint64 m_size = 0; // when the file was opened
    bool m_regular = false; // read at offsets; anything else only in sequence
    qsizetype m_secondHalfStart = 0;
};
