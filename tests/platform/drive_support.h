#pragma once

// A drive service over temporary folders: each volume a test plugs in is a folder with a letter,
// a drive type and a label; removals can be refused a number of times with a text. Plugging,
// unplugging and removals tell the watchers, as mounting and unmounting does on the system.

#include "platform/drives/drive_watcher.h"
#include "platform/drives/removable_drives.h"

#include <QPointer>

namespace testsupport {

class FolderDrives : public DriveService
{
public:
    // The node of a volume's disk: its device number with this added, so that a caller that
    // confuses the two is caught.
    static constexpr quint32 kNodeOffset = 0x1000;

    // A ready volume: letter, folder, type, label and disk; on no USB bus.
    static DriveVolume makeVolume(char letter, const QString& root, DriveType type,
                                  const QString& label = {}, quint32 deviceNumber = 0);

    void plug(const DriveVolume& volume, DriveSpace space = {});
    void unplug(char letter);

    QList<DriveVolume> volumes() const override;
    std::optional<DriveSpace> space(char letter) const override;
    QList<DiskDevice> disks(DiskClass diskClass) const override;
    DriveRemoval removeDisk(quint32 node) override;
    DriveWatcher* watchVolumes(QObject* parent) override;

    // The next `refusalsLeft` removals are refused with `refusalText`, for `refusalFailure`.
    int refusalsLeft = 0;
    QString refusalText;
    RemovalFailure refusalFailure = RemovalFailure::Busy;
    // Every node a removal was asked for, in order.
    QList<quint32> removals;

private:
    struct Plugged
    {
        DriveVolume volume;
        DriveSpace space;
    };
    void tellWatchers();

    QList<Plugged> m_plugged;
    QList<QPointer<DriveWatcher>> m_watchers;
};

} // namespace testsupport
