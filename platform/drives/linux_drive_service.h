#pragma once

// The drive service of Linux. Volumes are the block devices mounted whole (the mount list's root
// is "/"), each once, at the first folder it is mounted on, found in the kernel's mount list and
// described by sysfs:
//   - an optical drive (sr*, or a SCSI device of type 5) is a CD-ROM; a RAM disk (ram*, zram*) a
//     RAM disk; a disk the kernel marks removable, or an SD card in a card slot, is removable;
//     every other disk fixed; a disk below a USB controller is on a USB bus;
//   - read-only loop devices (installed software images, mounted disc images) get no letter: a
//     machine may mount dozens of them, and none is a drive to write to;
//   - network shares and file systems without a device get no letter at all;
//   - the volumes of the disk that holds the root file system are marked as the system's disk.
// Letters follow DriveLetters: in mount order at the first look, the first free one for a volume
// mounted later, kept while the volume stays mounted. Labels come from udev's /dev/disk/by-label
// (none where udev does not run); space and readiness from the mounted file system itself, which
// is asked only about the lettered volumes.
//
// Changes are noticed by the kernel's mount list itself: its file signals an exceptional
// condition whenever the mounts change, and the watcher rechecks then; nothing polls.
//
// A disk is removed through udisks2 on the D-Bus system bus: every mounted file system of the
// disk is unmounted (which writes what is still cached), as often as it is mounted, since udisks2
// takes off one mount at a time; then its drive is powered off, or ejected when it cannot be
// powered off; a disk without a drive of its own (a loop device) is done once unmounted. A
// refusal carries udisks2's own message.

#include "platform/drives/drive_letters.h"
#include "platform/drives/removable_drives.h"

class UDisksClient;

// Where the service looks; the system's own places unless a test gives others.
struct LinuxDrivePlaces
{
    QString mountInfo = QStringLiteral("/proc/self/mountinfo");
    QString sys = QStringLiteral("/sys");
    QString dev = QStringLiteral("/dev");
    // The name of the D-Bus connection (QDBusConnection) on which udisks2 answers; empty for the
    // system bus.
    QString busConnection;
    // The folder of the root file system, whose disk is the system's.
    QString rootFolder = QStringLiteral("/");
};

class LinuxDriveService : public DriveService
{
public:
    explicit LinuxDriveService(LinuxDrivePlaces places = {});

    QList<DriveVolume> volumes() const override;
    std::optional<DriveSpace> space(char letter) const override;
    QList<DiskDevice> disks(DiskClass diskClass) const override;
    DriveRemoval removeDisk(quint32 node) override;
    DriveWatcher* watchVolumes(QObject* parent) override;

    // How a device's major and minor numbers make one device number.
    static quint32 deviceNumber(quint32 major, quint32 minor);

private:
    struct MountedBlock;
    QList<MountedBlock> mountedBlocks() const;
    // How many mounts the mount list has of the block `number`, whole or of a folder.
    int mountCount(quint32 number) const;
    // The disk of the block mounted on the root folder; 0 when that is no block of `blocks`.
    quint32 systemDiskNumber(const QList<MountedBlock>& blocks) const;
    DriveRemoval unmountAll(const UDisksClient& udisks, const MountedBlock& block) const;

    LinuxDrivePlaces m_places;
    // Kept between looks, so that a volume keeps its letter while it stays mounted.
    mutable DriveLetters m_letters;
};
