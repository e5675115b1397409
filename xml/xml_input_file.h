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
    // Reads the rest of the file into `bytes`, piece by piece: `onPiece` (when given) sees the
    // bytes read so far after each piece, while the newest are still in the cache. False when the
    // read fails or the file grew past the limit.
    bool readAll(XmlFileBytes& bytes,
                 const std::function<void(QByteArrayView readSoFar)>& onPiece = {});
    // False when closing fails (a write-back error of the file system shows here).
    bool close();

private:
    void fail(int error);

    XmlResultLog& m_log;
    int m_fd = -1;
    qint64 m_limit = 0;
    qint64 m_size = 0; // when the file was opened
};
