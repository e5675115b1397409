#pragma once

// The kernel's mount list (/proc/self/mountinfo) as records. Reading the list touches no mounted
// file system, so a hung network mount cannot block whoever reads it.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// One line of the list.
struct MountEntry
{
    QByteArray source;  // as written: a device path, "server:/share", "tmpfs", ...
    QString mountPoint; // the folder it is mounted on
    // The device of the mounted file system; major 0 for one without a device.
    quint32 major = 0;
    quint32 minor = 0;
    // The folder of the file system seen at the mount point: "/" when all of it is.
    QString root;
    QByteArray fileSystem; // "vfat", "ext4", "nfs4", ...
    bool operator==(const MountEntry&) const = default;
};

// The mounts of a mount list's text, in its order; malformed lines are left out.
QList<MountEntry> ParseMountInfo(const QByteArray& text);

// A device written as the kernel writes it ("8:17", in the list and in sysfs) as its major and
// minor numbers; nullopt for anything else.
std::optional<std::pair<quint32, quint32>> ParseDeviceNumbers(const QByteArray& text);
