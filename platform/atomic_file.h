#pragma once

// Writing files so that a failure never destroys what was saved before.

#include <QByteArray>
#include <QString>

struct FileWriteResult
{
    bool ok = false;
    QString error; // the system's description of what failed; empty on success
    explicit operator bool() const { return ok; }
};

// Writes `data` to a temporary file beside `path` and renames it over `path` only when every
// byte was written; on any failure the previous file stays as it was.
FileWriteResult writeFileAtomically(const QString& path, const QByteArray& data);

// Writes to its disk everything the file system that holds `folder` still caches (files, renames,
// deletions), so that a drive pulled out afterwards holds them whole.
FileWriteResult flushFileSystem(const QString& folder);
