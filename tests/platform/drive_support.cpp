#include "tests/platform/drive_support.h"

#include <algorithm>

namespace testsupport {

DriveVolume FolderDrives::makeVolume(char letter, const QString& root, DriveType type,
                                     const QString& label, quint32 deviceNumber)
{
    DriveVolume volume;
    volume.letter = letter;
    volume.root = root;
    volume.type = type;
    volume.ready = true;
    volume.label = label;
    volume.deviceNumber = deviceNumber;
    return volume;
}

void FolderDrives::plug(const DriveVolume& volume, DriveSpace space)
{
    m_plugged.append({volume, space});
    tellWatchers();
}

void FolderDrives::unplug(char letter)
{
    m_plugged.removeIf(
        [letter](const Plugged& plugged) { return plugged.volume.letter == letter; });
    tellWatchers();
}

QList<DriveVolume> FolderDrives::volumes() const
{
    QList<DriveVolume> volumes;
    for (const Plugged& plugged : m_plugged)
        volumes.append(plugged.volume);
    std::sort(volumes.begin(), volumes.end(),
              [](const DriveVolume& a, const DriveVolume& b) { return a.letter < b.letter; });
    return volumes;
}

std::optional<DriveSpace> FolderDrives::space(char letter) const
{
    for (const Plugged& plugged : m_plugged) {
        if (plugged.volume.letter == letter && plugged.volume.ready)
            return plugged.space;
    }
    return std::nullopt;
}

QList<DiskDevice> FolderDrives::disks(DiskClass diskClass) const
{
    QList<DiskDevice> disks;
    for (const Plugged& plugged : m_plugged) {
        const DriveType type = plugged.volume.type;
        const bool disk = type == DriveType::Removable || type == DriveType::Fixed;
        const bool optical = type == DriveType::CdRom;
        const quint32 number = plugged.volume.deviceNumber;
        if (number != 0 &&
            ((diskClass == DiskClass::Disk && disk) || (diskClass == DiskClass::CdRom && optical)))
            disks.append({number + kNodeOffset, number});
    }
    return disks;
}

DriveRemoval FolderDrives::removeDisk(quint32 node)
{
    removals.append(node);
    if (refusalsLeft > 0) {
        --refusalsLeft;
        return {false, refusalText, refusalFailure};
    }
    m_plugged.removeIf([node](const Plugged& plugged) {
        return plugged.volume.deviceNumber + kNodeOffset == node;
    });
    tellWatchers();
    return {true, {}};
}

DriveWatcher* FolderDrives::watchVolumes(QObject* parent)
{
    auto* watcher = new DriveWatcher(*this, parent);
    m_watchers.append(watcher);
    return watcher;
}

void FolderDrives::tellWatchers()
{
    m_watchers.removeAll(nullptr);
    for (const QPointer<DriveWatcher>& watcher : m_watchers)
        watcher->recheck();
}

} // namespace testsupport
