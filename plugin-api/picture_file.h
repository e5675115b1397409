#pragma once

// A picture file that a user or a project names (a hypertext page, a background picture, a unit
// board's picture), read through the reader of named files (platform/small_file.h) and decoded
// from memory: a named pipe or a device of that name is refused instead of blocking the decoder
// or feeding it without end. The reader decodes as one given the file name would: the name's
// extension is tried first, then the bytes decide.
//
//     PictureFile file(path, kLargestPictureFile);
//     const QImage picture = file.reader().read(); // null when the file was not read

#include "platform/small_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QString>

// No picture for an LED screen comes near this size.
constexpr qint64 kLargestPictureFile = 64 * 1024 * 1024;

class PictureFile
{
public:
    PictureFile(const QString& path, qint64 largest);
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // Why the file was not read; None when its bytes are in the reader.
    FileReadFault fault() const { return m_fault; }
    // The decoder over the file's bytes; it reads nothing when the file was not read.
    QImageReader& reader() { return m_reader; }

private:
    QByteArray m_bytes;
    FileReadFault m_fault = FileReadFault::None;
    QBuffer m_buffer;
    QImageReader m_reader;
};
