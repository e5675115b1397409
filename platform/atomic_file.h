#pragma once

// Writing files so that a failure never destroys what was saved before.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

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

// Files that go onto a disk as one set (an export a controller reads together), so that a disk
// that fills up part-way leaves no part of the new set beside the old one. Each file is written
// whole and onto its disk beside its place first, as writeFileAtomically writes it; only once
// every one is written are they renamed into place, in the order they were added. Files written
// and not put in place are removed, also when the set goes uncommitted.
struct StagedFile; // a file written beside its place (atomic_file.cpp)

class AtomicFileSet
{
public:
    AtomicFileSet();
    ~AtomicFileSet();
    AtomicFileSet(const AtomicFileSet&) = delete;
    AtomicFileSet& operator=(const AtomicFileSet&) = delete;

    // Writes `data` beside `path`; the file at `path` stays as it is until commit(). On failure
    // (the system's reason in the result) nothing of this file is left.
    FileWriteResult add(const QString& path, const QByteArray& data);
    // Puts every file added into place. A rename that fails ends it with the system's reason, and
    // that file and those after it stay as they were: notPlaced() names them.
    FileWriteResult commit();
    const QStringList& notPlaced() const { return m_notPlaced; }

private:
    std::vector<StagedFile> m_staged;
    QStringList m_notPlaced;
};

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
