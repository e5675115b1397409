#pragma once

// Reading a small file whole, such as a parameter file on a USB disk: only a regular file is
// read, since a named pipe or a device of that name would block the read or never end.

#include <QByteArray>
#include <QString>

#include <optional>

// The bytes of the regular file at `path`; nullopt when there is none, it cannot be read whole,
// or it holds more than `largest` bytes.
std::optional<QByteArray> readSmallRegularFile(const QString& path, qint64 largest);
