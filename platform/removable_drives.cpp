#include "platform/removable_drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <atomic>

namespace {

std::atomic<const DriveService*> installedService{nullptr};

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

QStringList StorageDriveService::removableDriveRoots() const
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && isRemovableDevice(volume.device()))
            roots.append(volume.rootPath());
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
