#pragma once

// UDisksClient: udisks2, the system's storage service, as the drive service asks it over D-Bus to
// unmount a file system and to take a drive off its bus. Blocks are named by the kernel ("sdb1");
// udisks2 names its objects after them. Each call waits for udisks2's answer, on the calling
// thread: a property read gives up after kPropertyTimeout_ms, an unmount, power-off or eject after
// kActionTimeout_ms. An action may let udisks2 ask the user for a password. A refusal carries
// udisks2's own message and its cause (RemovalFailure): a busy device, the user's or the policy's
// no, udisks2 not reached or not answering, or another refusal.

#include "platform/drives/removable_drives.h"

class QDBusMessage;

class UDisksClient
{
public:
    // udisks2 answers a property from what it holds, at once unless it hangs.
    static constexpr int kPropertyTimeout_ms = 5000;
    // An action writes back what is still cached (little: the export flushes its files before it
    // ejects) and may wait while the user types a password at udisks2's prompt. 20 s covers both
    // and is the longest the window may freeze, since a call that times out is not tried again.
    static constexpr int kActionTimeout_ms = 20000;

    // `connectionName`: a D-Bus connection made by name (QDBusConnection); empty for the system
    // bus, on which udisks2 answers.
    explicit UDisksClient(QString connectionName = {});

    // Unmounts the file system of block `blockName`, which writes what is still cached.
    DriveRemoval unmount(const QString& blockName) const;
    // Powers off the drive of disk `diskName`, or ejects its medium when it cannot be powered off;
    // a drive that can do neither (an internal disk), or a disk that belongs to no drive (a loop
    // device), needs nothing further once unmounted.
    DriveRemoval powerOff(const QString& diskName) const;

    // The object path of the block `blockName`.
    static QString blockPath(const QString& blockName);

private:
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments, int timeout_ms) const;
    // Property `name` of `interface` of the object `path`: the reply, its value its one argument.
    QDBusMessage property(const QString& path, const QString& interface, const QString& name) const;

    QString m_connectionName;
};
