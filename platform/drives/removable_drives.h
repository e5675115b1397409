#pragma once

// The drives a screen is exported to and a controller's files are read from, behind one service:
// the volumes mounted now, each under a drive letter, their space, the disks that carry them, the
// removal of a disk, and notices of volumes that come and go. The program uses the Linux service
// (linux_drive_service.h); a test installs one over temporary folders (installed_drive_service.h).
//
// The drive letter is how the user tells drives apart in the export dialog: the service gives
// each volume a letter from A to Z and keeps it while the volume stays mounted. The operations the
// export needs on letters (is it a USB drive, which disk, eject it) are drive_helpers.h.
//
// The service belongs to the user-interface thread.

#include <QList>
#include <QString>

#include <optional>

class DriveWatcher;
class QObject;

// What kind of drive a volume is on; the numbers are those the export's rules name.
enum class DriveType {
    Unknown = 0,
    NoRootFolder = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

struct DriveVolume
{
    char letter = 0; // 'A' to 'Z'
    QString root;    // the folder the volume is mounted on
    DriveType type = DriveType::Unknown;
    bool usbBus = false;      // its disk is reached over USB, whatever type the disk reports
    bool ready = false;       // its file system answers: its label and space can be read
    QString label;            // empty when the volume has none
    quint32 deviceNumber = 0; // the disk that carries the volume; 0 when none can be named
    // Its disk holds the system's root file system: no place to export to, whatever it reports.
    bool systemDisk = false;
};

struct DriveSpace
{
    qint64 totalBytes = 0;
    qint64 freeBytes = 0; // all free bytes, also those kept for the system
};

// Disks are looked for among the disks or among the optical drives.
enum class DiskClass { Disk, CdRom };

struct DiskDevice
{
    quint32 node = 0;         // what the service removes; never 0
    quint32 deviceNumber = 0; // as DriveVolume::deviceNumber names it
};

// Why a disk was not removed; the export names the cause to the user.
enum class RemovalFailure {
    None,
    // A program has a file of the drive open: it may let go by itself, so another attempt is
    // worth it.
    Busy,
    // The system's disk service cannot be reached, or did not answer in time.
    ServiceUnreachable,
    // The user dismissed the password prompt, or the system's policy forbids it.
    NotAuthorized,
    // The drive has no disk that could be removed.
    NoDisk,
    // Any other refusal; its words say why.
    Refused,
};

// One attempt to remove a disk.
struct DriveRemoval
{
    bool removed = false;
    QString refusal; // the system's own words on why not
    RemovalFailure failure = RemovalFailure::None;
    // Only a busy device is asked again: a refusal by the user or the system, or a service that
    // does not answer, would only be refused again.
    bool passing() const { return failure == RemovalFailure::Busy; }
};

class DriveService
{
public:
    virtual ~DriveService() = default;

    // The volumes with a letter, in letter order.
    virtual QList<DriveVolume> volumes() const = 0;
    // The space of the volume with that letter; nullopt when there is none or it does not answer.
    virtual std::optional<DriveSpace> space(char letter) const = 0;
    // The disks present of one class.
    virtual QList<DiskDevice> disks(DiskClass diskClass) const = 0;
    // Takes every volume of the disk `node` off the system and the disk off its bus, so that it
    // can be pulled out. A refusal leaves what was already done.
    virtual DriveRemoval removeDisk(quint32 node) = 0;
    // A watcher, owned by `parent`, that tells of volumes that arrive and leave from now on.
    virtual DriveWatcher* watchVolumes(QObject* parent) = 0;

    // The volume with letter `letter` (exactly, no folding); nullopt when none has it.
    std::optional<DriveVolume> volume(char letter) const;
};
