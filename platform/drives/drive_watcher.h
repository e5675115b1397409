#pragma once

// DriveWatcher: tells of volumes that arrive and leave while a window is open. Whatever learns of
// a change of the mounts (the Linux service from the kernel's mount list, a test's service when
// it plugs a folder in) calls recheck(); the watcher compares the volumes then with those it saw
// last and tells of each letter that came or went. A letter whose volume was replaced in between
// leaves and arrives again.
//
// Its parent owns it; it runs on the user-interface thread, as the service does.

#include <QObject>

#include <map>

class DriveService;

class DriveWatcher : public QObject
{
    Q_OBJECT

public:
    // Takes the volumes of `drives` now as seen; `drives` must outlive the watcher.
    DriveWatcher(const DriveService& drives, QObject* parent);

    void recheck();

Q_SIGNALS:
    void volumeArrived(char letter);
    void volumeRemoved(char letter);

private:
    struct Seen
    {
        QString root;
        quint32 deviceNumber = 0;
        bool operator==(const Seen&) const = default;
    };
    std::map<char, Seen> currentVolumes() const;

    const DriveService& m_drives;
    std::map<char, Seen> m_seen;
};
