#pragma once

// A small file system of a test's own (tmpfs) that the test can fill up or make read-only, to see
// what a save does on a full or read-only disk. It is mounted where the machine allows it: as root
// in the mount namespace that scripts/test gives the tests; elsewhere problem() says why not and
// the test skips. It is unmounted when the object goes.

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class ScratchFileSystem
{
public:
    explicit ScratchFileSystem(qint64 bytes);
    ~ScratchFileSystem();
    ScratchFileSystem(const ScratchFileSystem&) = delete;
    ScratchFileSystem& operator=(const ScratchFileSystem&) = delete;

    // Why the file system could not be mounted; empty once it is.
    const QString& problem() const { return m_problem; }
    // Its root folder.
    const QString& path() const { return m_mountPoint; }

    // Takes space with a filler file (".filler") until at most `bytes` are free, in whole pages;
    // 0 leaves none. False when it cannot.
    bool leaveFree(qint64 bytes);
    // Gives the filler's space back.
    void releaseFiller();
    qint64 freeBytes() const;
    // Remounts the file system read-only or writable again.
    bool setReadOnly(bool readOnly);

private:
    QByteArray fillerName() const;

    QTemporaryDir m_folder;
    QString m_mountPoint;
    QString m_problem;
};

} // namespace testsupport
