#pragma once

// The removable drives (USB sticks, card readers) that are mounted now, as the folders they are
// mounted on. Commands that look for files a controller wrote to a USB disk ask the service in
// use; a test installs one over temporary folders.

#include <QByteArray>
#include <QList>
#include <QStringList>

class DriveService
{
public:
    virtual ~DriveService() = default;
    // The mount folders of the removable drives that are ready, in mount order.
    virtual QStringList removableDriveRoots() const = 0;
};

// Mounted volumes whose block device the kernel marks removable or reaches over USB.
class StorageDriveService : public DriveService
{
public:
    QStringList removableDriveRoots() const override;
};

// One line of the kernel's mount list (/proc/self/mountinfo): the mount source as written (a
// device path, "server:/share", "tmpfs", ...) and the folder it is mounted on.
struct MountEntry
{
    QByteArray source;
    QString mountPoint;
    bool operator==(const MountEntry&) const = default;
};

// The mounts of a mount list's text, in its order; malformed lines are left out. Reading the list
// touches no mounted file system, so a hung network mount cannot block it.
QList<MountEntry> ParseMountInfo(const QByteArray& text);

// The service the program uses; a StorageDriveService unless a test installed another.
const DriveService& driveService();
// Installs `service` (not owned; nullptr restores the storage service).
void setDriveService(const DriveService* service);
