#pragma once

// Reading a file that a user, a project or a setting names (a project, a page, a picture, a movie,
// a parameter file on a USB disk): every such file is read through SmallFile. Only a regular file
// is read, since a named pipe would block the read and a device such as /dev/zero would never end;
// and only up to the size its format allows, which each caller gives as a constant beside the
// format. Opening never blocks, and the checks are made on the opened file itself, so nothing can
// be put in its place between the check and the read. A file that grows or shrinks while it is
// read is refused: what was read is not the file as it is.
//
//     const SmallFileRead read = readSmallRegularFile(path, kLargestPageFile);
//     if (!read)
//         return languageText(read.faultKey());
//     parse(read.bytes);

#include <QByteArray>
#include <QString>

enum class FileReadFault {
    None,
    CannotOpen, // missing, no permission
    NotRegular, // a folder, a device, a named pipe, a socket
    TooLarge,   // more bytes than the caller's format allows
    CannotRead, // a read failed, or the file changed size while it was read
};

// The language key of the text that tells the user why the file was not read.
QString fileReadFaultKey(FileReadFault fault);

class SmallFile
{
public:
    // Opens `path` for reading; fault() tells whether it can be read.
    SmallFile(const QString& path, qint64 largest);
    ~SmallFile();
    SmallFile(const SmallFile&) = delete;
    SmallFile& operator=(const SmallFile&) = delete;

    FileReadFault fault() const { return m_fault; }
    // The system's error number behind CannotOpen or CannotRead; 0 when the file changed size.
    int error() const { return m_error; }
    // The file's size when it was opened.
    qint64 size() const { return m_size; }

    // Reads `count` bytes at `offset` into `data`. Reads of separate ranges may run on several
    // threads at once. False when a read fails (`error` its number) or the file ends before the
    // range does (`error` 0: it shrank).
    bool readRange(char* data, qint64 offset, qint64 count, int& error) const;
    // True when no byte follows size() now; false when the file grew or cannot be read there.
    bool endsAtSize() const;
    // Reads the whole file into `data` (size() bytes); false, with the fault CannotRead, when a
    // read fails or the file changed size.
    bool readWhole(char* data);

private:
    void fail(FileReadFault fault, int error);

    int m_fd = -1;
    qint64 m_size = 0;
    FileReadFault m_fault = FileReadFault::None;
    int m_error = 0;
};

// The bytes of a file read whole through SmallFile.
struct SmallFileRead
{
    QByteArray bytes; // empty unless read
    FileReadFault fault = FileReadFault::None;
    int error = 0; // as SmallFile::error()

    explicit operator bool() const { return fault == FileReadFault::None; }
    QString faultKey() const { return fileReadFaultKey(fault); }
};

// The bytes of the regular file at `path` of at most `largest` bytes.
SmallFileRead readSmallRegularFile(const QString& path, qint64 largest);

// What a read of the file at `path` through readSmallRegularFile would meet, found without reading
// it: the checks of SmallFile, and a file with bytes past its size (one that grows, or a system
// file that gives no size) is CannotRead. `missing` tells a path where nothing is (a file the
// reader handles as it always has) from one that is there but cannot be opened.
struct SmallFileProbe
{
    FileReadFault fault = FileReadFault::None;
    bool missing = false;

    // True when the file is there and a read would refuse it.
    bool refused() const { return fault != FileReadFault::None && !missing; }
};
SmallFileProbe probeSmallRegularFile(const QString& path, qint64 largest);
