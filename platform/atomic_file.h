#pragma once

// Writing files so that a failure never destroys what was saved before.

#include <QByteArray>
#include <QString>

#include <functional>

struct FileWriteResult
{
    bool ok = false;
    QString error; // the system's description of what failed; empty on success
    explicit operator bool() const { return ok; }
};

// Writes `data` to a temporary file beside `path` and renames it over `path` only when every
// write, the file's flush to its disk (a full disk often says so only then) and its closing
// succeeded; a link is followed and stays a link. On any failure the previous file stays as it
// was, the temporary file is removed, and the result carries the system's reason. A folder or
// another kind of file at `path` is never replaced.
FileWriteResult writeFileAtomically(const QString& path, const QByteArray& data);

// Writes `data` atomically into `folder` under the first of the names nameOf(1), nameOf(2), ...
// nameOf(largestNumber) that is free or already holds exactly `data` (that file is then left as it
// is), so that a copy never replaces another file. `fileName` receives the name taken; on failure
// the result says why (every name taken, or the system's reason).
FileWriteResult writeFileUnderFreeName(const QString& folder,
                                       const std::function<QString(int)>& nameOf, int largestNumber,
                                       const QByteArray& data, QString& fileName);

// Writes to its disk everything the file system that holds `folder` still caches (files, renames,
// deletions), so that a drive pulled out afterwards holds them whole.
FileWriteResult flushFileSystem(const QString& folder);
