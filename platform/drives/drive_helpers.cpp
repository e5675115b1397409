#include "platform/drives/drive_helpers.h"

#include <QThread>

namespace {

constexpr unsigned char kLowerCaseBit = 0x20;

bool isRemovableOrUsb(const DriveVolume& volume)
{
    return volume.type == DriveType::Removable || volume.usbBus;
}

} // namespace

char FoldDriveLetter(char letter)
{
    const char folded = char(static_cast<unsigned char>(letter) & ~kLowerCaseBit);
    return folded >= 'A' && folded <= 'Z' ? folded : char(0);
}

bool IsUsbBusDrive(const DriveService& drives, char letter)
{
    const char folded = FoldDriveLetter(letter);
    if (folded == 0)
        return false;
    const std::optional<DriveVolume> volume = drives.volume(folded);
    return volume && volume->usbBus;
}

quint32 FindDiskDeviceInstance(const DriveService& drives, quint32 deviceNumber, DriveType type)
{
    DiskClass diskClass = DiskClass::Disk;
    if (type == DriveType::CdRom)
        diskClass = DiskClass::CdRom;
    else if (type != DriveType::Removable && type != DriveType::Fixed)
        return 0;
    for (const DiskDevice& disk : drives.disks(diskClass)) {
        if (disk.deviceNumber == deviceNumber)
            return disk.node;
    }
    return 0;
}

int EjectRemovableDrive(DriveService& drives, char letter, DriveRemoval* outcome,
                        const std::function<void(int ms)>& wait)
{
    constexpr int kFailed = 1;
    DriveRemoval ignored;
    DriveRemoval& result = outcome ? *outcome : ignored;
    result = {false, {}, RemovalFailure::NoDisk};
    const char folded = FoldDriveLetter(letter);
    const std::optional<DriveVolume> volume = folded ? drives.volume(folded) : std::nullopt;
    if (!volume || volume->deviceNumber == 0 || int(volume->type) < int(DriveType::Removable))
        return kFailed;
    const quint32 node = FindDiskDeviceInstance(drives, volume->deviceNumber, volume->type);
    if (node == 0)
        return kFailed;
    for (int attempt = 0; attempt < kEjectAttempts; ++attempt) {
        result = drives.removeDisk(node);
        if (result.removed)
            return 0;
        if (!result.passing())
            return kFailed;
        if (wait)
            wait(kEjectRetryWait_ms);
        else
            QThread::msleep(kEjectRetryWait_ms);
    }
    return kFailed;
}

QStringList RemovableDriveRoots(const DriveService& drives)
{
    QStringList roots;
    for (const DriveVolume& volume : drives.volumes()) {
        if (volume.ready && isRemovableOrUsb(volume))
            roots.append(volume.root);
    }
    return roots;
}
