#pragma once

// The removable drives (USB sticks, card readers) that are mounted now, as the folders they are
// mounted on. Commands that look for files a controller wrote to a USB disk ask the service in
// use; a test installs one over temporary folders.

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

// The service the program uses; a StorageDriveService unless a test installed another.
const DriveService& driveService();
// Installs `service` (not owned; nullptr restores the storage service).
void setDriveService(const DriveService* service);
