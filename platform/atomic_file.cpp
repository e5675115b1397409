#include "platform/atomic_file.h"

#include "platform/small_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A file written beside the one it is to replace: the names of both, and the path it was given.
struct StagedFile
{
    QString path;
    QString target;
    QByteArray targetName;
    QByteArray temporary;
};

namespace {

constexpr int kTemporaryNameTries = 100;

FileWriteResult failure(int error)
{
    return {false, QString::fromLocal8Bit(std::strerror(error))};
}

// The file a write to `path` replaces: a link's target (the link stays a link), else the path.
QString finalPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// A new file beside `target`, named after it, with the permissions a new file gets; its
// descriptor and name, -1 when none can be made.
int createTemporary(const QString& target, QByteArray& name)
{
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        name = QFile::encodeName(target) + '.' +
               QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const QByteArray& data)
{
    const char* next = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// Writes the temporary file whole and onto the disk; errno tells why when it cannot.
bool fillTemporary(int fd, const QByteArray& data, const struct stat* previous)
{
    // The file keeps the permissions of the one it replaces where the file system keeps any (a
    // FAT disk refuses them, and the file is written all the same).
    if (previous)
        (void)::fchmod(fd, previous->st_mode & 07777);
    return writeAll(fd, data) && ::fsync(fd) == 0;
}

// Makes the rename itself durable; a failure here leaves the new file in place and is not one of
// the write.
void syncFolderOf(const QString& target)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes `data` whole and onto its disk into a new file beside the one `path` names; the file at
// `path` stays as it is.
FileWriteResult writeBeside(const QString& path, const QByteArray& data, StagedFile& staged)
{
    staged.path = path;
    staged.target = finalPath(path);
    staged.targetName = QFile::encodeName(staged.target);
    struct stat previous = {};
    const bool replaces = ::stat(staged.targetName.constData(), &previous) == 0;
    if (replaces && S_ISDIR(previous.st_mode))
        return failure(EISDIR);
    if (replaces && !S_ISREG(previous.st_mode))
        return failure(EINVAL);

    const int fd = createTemporary(staged.target, staged.temporary);
    if (fd < 0)
        return failure(errno);
    bool written = fillTemporary(fd, data, replaces ? &previous : nullptr);
    int error = errno;
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(staged.temporary.constData());
        return failure(error);
    }
    return {true, {}};
}

// Renames the file written beside its place over it; on failure the written file goes.
FileWriteResult putInPlace(const StagedFile& staged)
{
    if (::rename(staged.temporary.constData(), staged.targetName.constData()) != 0) {
        const int error = errno;
        ::unlink(staged.temporary.constData());
        return failure(error);
    }
    syncFolderOf(staged.target);
    return {true, {}};
}

} // namespace

FileWriteResult writeFileAtomically(const QString& path, const QByteArray& data)
{
    StagedFile staged;
    const FileWriteResult written = writeBeside(path, data, staged);
    return written ? putInPlace(staged) : written;
}

AtomicFileSet::AtomicFileSet() = default;

AtomicFileSet::~AtomicFileSet()
{
    for (const StagedFile& staged : m_staged)
        ::unlink(staged.temporary.constData());
}

FileWriteResult AtomicFileSet::add(const QString& path, const QByteArray& data)
{
    StagedFile staged;
    const FileWriteResult written = writeBeside(path, data, staged);
    if (written)
        m_staged.push_back(std::move(staged));
    return written;
}

FileWriteResult AtomicFileSet::commit()
{
    std::vector<StagedFile> staged;
    staged.swap(m_staged);
    FileWriteResult result{true, {}};
    for (const StagedFile& file : staged) {
        // After a failed rename the files after it are not put in place either.
        if (result)
            result = putInPlace(file);
        else
            ::unlink(file.temporary.constData());
        if (!result)
            m_notPlaced.append(file.path);
    }
    return result;
}

FileWriteResult writeFileUnderFreeName(const QString& folder,
                                       const std::function<QString(int)>& nameOf, int largestNumber,
                                       const QByteArray& data, QString& fileName)
{
    const QDir place(folder);
    for (int number = 1; number <= largestNumber; ++number) {
        const QString candidate = nameOf(number);
        const QString path = place.filePath(candidate);
        const QFileInfo there(path);
        if (there.exists() || there.isSymLink()) {
            // A file larger than `data` cannot hold it: it is not read.
            const SmallFileRead held = readSmallRegularFile(path, data.size());
            if (!held || held.bytes != data)
                continue;
            fileName = candidate;
            return {true, {}};
        }
        const FileWriteResult written = writeFileAtomically(path, data);
        if (written)
            fileName = candidate;
        return written;
    }
    return failure(EEXIST);
}

FileWriteResult flushFileSystem(const QString& folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failure(errno);
    const bool flushed = ::syncfs(fd) == 0;
    const int error = errno;
    ::close(fd);
    return flushed ? FileWriteResult{true, {}} : failure(error);
}
