#pragma once

// XmlInputFile: a file read piece by piece for the XML text reader. What fails is added to the
// result log as "file_error" with the system's text and error number.

#include <QByteArray>
#include <QString>

class XmlResultLog;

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
    // The size of the file when it was opened.
    qint64 size() const { return m_size; }
    // Appends up to `count` more bytes to `bytes`; fewer only at the end of the file. False when
    // the read fails.
    bool read(QByteArray& bytes, qsizetype count);
    bool atEnd() const { return m_atEnd; }
    // False when closing fails (a write-back error of the file system shows here).
    bool close();

private:
    void fail(int error);

    XmlResultLog& m_log;
    int m_fd = -1;
    qint64 m_limit = 0;
    qint64 m_size = 0;
    qint64 m_read = 0;
    bool m_atEnd = false;
};
