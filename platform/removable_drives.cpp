#include "platform/removable_drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <atomic>
#include <optional>

namespace {

std::atomic<const DriveService*> installedService{nullptr};

// Fields of a mount list line before its optional fields, and after the "-" that ends them.
constexpr int kMountPointField = 4;
constexpr int kFieldsBeforeOptional = 6;
constexpr int kSourceAfterSeparator = 2;
constexpr int kOctalEscapeLength = 4; // "\040"

// The list writes space, tab, newline and backslash in a path as a backslash and three octal
// digits.
QString unescapeMountPath(const QByteArray& field)
{
    QByteArray path;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        const int code = field[i] == '\\' && i + kOctalEscapeLength <= field.size()
                             ? field.mid(i + 1, kOctalEscapeLength - 1).toInt(&octal, 8)
                             : 0;
        if (octal) {
            path.append(char(code));
            i += kOctalEscapeLength - 1;
        } else {
            path.append(field[i]);
        }
    }
    return QFile::decodeName(path);
}

std::optional<MountEntry> parseMountLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.simplified().split(' ');
    const qsizetype separator = fields.indexOf("-", kFieldsBeforeOptional);
    if (fields.size() < kFieldsBeforeOptional || separator < 0 ||
        separator + kSourceAfterSeparator >= fields.size()) {
        return std::nullopt;
    }
    return MountEntry{fields[separator + kSourceAfterSeparator],
                      unescapeMountPath(fields[kMountPointField])};
}

// The kernel's folder of a block device ("/dev/sdb1" -> ".../block/sdb/sdb1"); empty for a
// device that is no block device (tmpfs, network shares).
QString sysfsBlockFolder(const QByteArray& device)
{
    if (!device.startsWith("/dev/"))
        return {};
    const QString name = QFileInfo(QString::fromLocal8Bit(device)).fileName();
    return QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
}

bool readsOne(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(1) == "1";
}

bool isRemovableDevice(const QByteArray& device)
{
    const QString folder = sysfsBlockFolder(device);
    if (folder.isEmpty())
        return false;
    if (folder.contains(QStringLiteral("/usb")))
        return true;
    // A partition carries no flag of its own; its disk is the folder above.
    return readsOne(folder + QStringLiteral("/removable")) ||
           readsOne(QFileInfo(folder).path() + QStringLiteral("/removable"));
}

} // namespace

QList<MountEntry> ParseMountInfo(const QByteArray& text)
{
    QList<MountEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        if (std::optional<MountEntry> mount = parseMountLine(line))
            mounts.append(*mount);
    }
    return mounts;
}

QStringList StorageDriveService::removableDriveRoots() const
{
    QFile list(QStringLiteral("/proc/self/mountinfo"));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    QStringList roots;
    // Only a removable drive's folder is asked about its file system: that question waits for
    // the file system, and a network mount that hangs would hang the caller.
    for (const MountEntry& mount : ParseMountInfo(list.readAll())) {
        if (!isRemovableDevice(mount.source))
            continue;
        const QStorageInfo volume(mount.mountPoint);
        if (volume.isValid() && volume.isReady())
            roots.append(mount.mountPoint);
    }
    return roots;
}

const DriveService& driveService()
{
    static const StorageDriveService storageService;
    const DriveService* service = installedService.load();
    return service ? *service : storageService;
}

void setDriveService(const DriveService* service)
{
    installedService.store(service);
}
