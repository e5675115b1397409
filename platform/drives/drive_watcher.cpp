#include "platform/drives/drive_watcher.h"

#include "platform/drives/removable_drives.h"

DriveWatcher::DriveWatcher(const DriveService& drives, QObject* parent)
    : QObject(parent)
    , m_drives(drives)
    , m_seen(currentVolumes())
{}

void DriveWatcher::recheck()
{
    const std::map<char, Seen> now = currentVolumes();
    const std::map<char, Seen> before = std::exchange(m_seen, now);
    for (const auto& [letter, seen] : before) {
        const auto still = now.find(letter);
        if (still == now.end() || !(still->second == seen))
            Q_EMIT volumeRemoved(letter);
    }
    for (const auto& [letter, seen] : now) {
        const auto earlier = before.find(letter);
        if (earlier == before.end() || !(earlier->second == seen))
            Q_EMIT volumeArrived(letter);
    }
}

std::map<char, DriveWatcher::Seen> DriveWatcher::currentVolumes() const
{
    std::map<char, Seen> volumes;
    for (const DriveVolume& volume : m_drives.volumes())
        volumes[volume.letter] = {volume.root, volume.deviceNumber};
    return volumes;
}
