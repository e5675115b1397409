// The Linux drive service over a made-up system: a mount list, a sysfs tree and a udev label
// folder in a temporary folder, with mount points that are real folders, and udisks2 played by a
// stand-in on a D-Bus connection of its own.

#include "platform/drives/drive_helpers.h"
#include "platform/drives/linux_drive_service.h"
#include "platform/drives/udisks_client.h"
#include "tests/platform/udisks_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

quint32 number(quint32 major, quint32 minor)
{
    return LinuxDriveService::deviceNumber(major, minor);
}

// A made-up system: disks and partitions under sys/devices, linked from sys/dev/block and
// sys/block as the kernel links them; mount points under mnt/.
class MadeUpSystem
{
public:
    MadeUpSystem()
    {
        // A USB stick, removable, with a labelled partition.
        disk(u"pci0000:00/usb1/1-1/host6/target6:0:0/6:0:0:0/block/sdb"_s, 8, 16,
             {{"removable", "1"}});
        partition(u"sdb"_s, u"sdb1"_s, 8, 17);
        // The system disk.
        disk(u"pci0000:00/ata1/host0/target0:0:0/0:0:0:0/block/sda"_s, 8, 0, {{"removable", "0"}});
        partition(u"sda"_s, u"sda1"_s, 8, 1);
        // A USB hard disk that reports fixed, mounted without partitions.
        disk(u"pci0000:00/usb2/2-1/host7/target7:0:0/7:0:0:0/block/sdc"_s, 8, 32,
             {{"removable", "0"}});
        disk(u"pci0000:00/ata2/host1/target1:0:0/1:0:0:0/block/sr0"_s, 11, 0,
             {{"removable", "1"}, {"device/type", "5"}});
        disk(u"platform/mmc/mmc_host/mmc0/mmc0:0001/block/mmcblk0"_s, 179, 0,
             {{"removable", "0"}, {"device/type", "SD"}});
        partition(u"mmcblk0"_s, u"mmcblk0p1"_s, 179, 1);
        // An installed software image (read-only) and a writable disk image.
        disk(u"virtual/block/loop3"_s, 7, 3, {{"removable", "0"}, {"ro", "1"}});
        disk(u"virtual/block/loop4"_s, 7, 4, {{"removable", "0"}, {"ro", "0"}});
        disk(u"virtual/block/zram0"_s, 252, 0, {{"removable", "0"}});
        EXPECT_TRUE(QDir().mkpath(path(u"dev/disk/by-label"_s)));
        EXPECT_TRUE(QFile::link(u"../../sdb1"_s, path(u"dev/disk/by-label/MY\\x20STICK"_s)));
        EXPECT_TRUE(QFile::link(u"../../sda1"_s, path(u"dev/disk/by-label/rootfs"_s)));
    }

    LinuxDrivePlaces places(const QString& busConnection = {}) const
    {
        return {path(u"mountinfo"_s), path(u"sys"_s), path(u"dev"_s), busConnection,
                path(u"mnt/root"_s)};
    }

    QString path(const QString& relative) const { return root.filePath(relative); }

    // A real folder for a mount point.
    QString mountPoint(const QString& name) const
    {
        const QString folder = path(u"mnt/"_s + name);
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }

    // The mount list: one line for each (device, root, folder name, file system, source).
    void mount(const QList<QStringList>& lines) const
    {
        QByteArray text;
        int id = 30;
        for (const QStringList& line : lines) {
            text += QStringLiteral("%1 1 %2 %3 %4 rw - %5 %6 rw\n")
                        .arg(id++)
                        .arg(line[0], line[1], mountPoint(line[2]), line[3], line[4])
                        .toUtf8();
        }
        EXPECT_TRUE(testsupport::writeFile(path(u"mountinfo"_s), text));
    }

private:
    void disk(const QString& devicePath, int major, int minor,
              const QList<std::pair<const char*, const char*>>& files)
    {
        const QString folder = path(u"sys/devices/"_s + devicePath);
        write(folder + u"/dev"_s, QStringLiteral("%1:%2\n").arg(major).arg(minor).toUtf8());
        for (const auto& [name, content] : files)
            write(folder + u'/' + QString::fromLatin1(name), QByteArray(content) + '\n');
        const QString name = QDir(folder).dirName();
        m_folders[name] = folder;
        link(folder, path(QStringLiteral("sys/dev/block/%1:%2").arg(major).arg(minor)));
        link(folder, path(u"sys/block/"_s + name));
    }

    void partition(const QString& diskName, const QString& name, int major, int minor)
    {
        const QString folder = m_folders[diskName] + u'/' + name;
        write(folder + u"/dev"_s, QStringLiteral("%1:%2\n").arg(major).arg(minor).toUtf8());
        write(folder + u"/partition"_s, "1\n");
        link(folder, path(QStringLiteral("sys/dev/block/%1:%2").arg(major).arg(minor)));
    }

    void write(const QString& file, const QByteArray& bytes)
    {
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        EXPECT_TRUE(testsupport::writeFile(file, bytes));
    }

    void link(const QString& target, const QString& name)
    {
        EXPECT_TRUE(QDir().mkpath(QFileInfo(name).path()));
        EXPECT_TRUE(QFile::link(target, name));
    }

    QTemporaryDir folder;
    QDir root{folder.path()};
    QHash<QString, QString> m_folders;
};

const QList<QStringList> kMounts = {
    {u"8:1"_s, u"/"_s, u"root"_s, u"ext4"_s, u"/dev/sda1"_s},
    {u"8:17"_s, u"/"_s, u"stick"_s, u"vfat"_s, u"/dev/sdb1"_s},
    // A folder of the stick bound elsewhere, and the stick mounted a second time.
    {u"8:17"_s, u"/photos"_s, u"bound"_s, u"vfat"_s, u"/dev/sdb1"_s},
    {u"8:17"_s, u"/"_s, u"again"_s, u"vfat"_s, u"/dev/sdb1"_s},
    {u"11:0"_s, u"/"_s, u"cdrom"_s, u"iso9660"_s, u"/dev/sr0"_s},
    {u"7:3"_s, u"/"_s, u"snap"_s, u"squashfs"_s, u"/dev/loop3"_s},
    {u"7:4"_s, u"/"_s, u"image"_s, u"ext2"_s, u"/dev/loop4"_s},
    {u"8:32"_s, u"/"_s, u"usbdisk"_s, u"ext4"_s, u"/dev/sdc"_s},
    {u"179:1"_s, u"/"_s, u"card"_s, u"vfat"_s, u"/dev/mmcblk0p1"_s},
    {u"252:0"_s, u"/"_s, u"zram"_s, u"ext2"_s, u"/dev/zram0"_s},
    // No device, and a device the kernel does not know.
    {u"0:55"_s, u"/"_s, u"share"_s, u"nfs4"_s, u"server:/export"_s},
    {u"0:23"_s, u"/"_s, u"run"_s, u"tmpfs"_s, u"tmpfs"_s},
    {u"9:9"_s, u"/"_s, u"gone"_s, u"ext4"_s, u"/dev/md9"_s},
};

struct Expected
{
    char letter;
    const char* folder;
    DriveType type;
    bool usb;
    const char* label;
    quint32 disk;
};

TEST(LinuxDriveService, VolumesAreTheBlockDevicesMountedWholeTypedBySysfsInMountOrder)
{
    MadeUpSystem system;
    system.mount(kMounts);
    const LinuxDriveService service(system.places());
    const QList<Expected> expected = {
        {'A', "root", DriveType::Fixed, false, "rootfs", number(8, 0)},
        {'B', "stick", DriveType::Removable, true, "MY STICK", number(8, 16)},
        {'C', "cdrom", DriveType::CdRom, false, "", number(11, 0)},
        {'D', "image", DriveType::Fixed, false, "", number(7, 4)},
        {'E', "usbdisk", DriveType::Fixed, true, "", number(8, 32)},
        {'F', "card", DriveType::Removable, false, "", number(179, 0)},
        {'G', "zram", DriveType::RamDisk, false, "", number(252, 0)},
    };
    const QList<DriveVolume> volumes = service.volumes();
    ASSERT_EQ(volumes.size(), expected.size());
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        SCOPED_TRACE(expected[i].folder);
        EXPECT_EQ(volumes[i].letter, expected[i].letter);
        EXPECT_EQ(volumes[i].root, system.path(u"mnt/"_s + QLatin1String(expected[i].folder)));
        EXPECT_EQ(volumes[i].type, expected[i].type);
        EXPECT_EQ(volumes[i].usbBus, expected[i].usb);
        EXPECT_TRUE(volumes[i].ready);
        EXPECT_EQ(volumes[i].label, QString::fromUtf8(expected[i].label));
        EXPECT_EQ(volumes[i].deviceNumber, expected[i].disk);
        // The disk of the root file system is the system's.
        EXPECT_EQ(volumes[i].systemDisk, expected[i].disk == number(8, 0));
    }
    const std::optional<DriveSpace> space = service.space('B');
    ASSERT_TRUE(space);
    EXPECT_GT(space->totalBytes, 0);
    EXPECT_LE(space->freeBytes, space->totalBytes);
    EXPECT_FALSE(service.space('Q'));

    // Disks are every disk sysfs knows, optical drives apart; a disk's node is its number.
    QList<quint32> disks;
    for (const DiskDevice& disk : service.disks(DiskClass::Disk)) {
        EXPECT_EQ(disk.node, disk.deviceNumber);
        disks.append(disk.deviceNumber);
    }
    std::sort(disks.begin(), disks.end());
    EXPECT_EQ(disks, (QList<quint32>{number(7, 3), number(7, 4), number(8, 0), number(8, 16),
                                     number(8, 32), number(179, 0), number(252, 0)}));
    ASSERT_EQ(service.disks(DiskClass::CdRom).size(), 1);
    EXPECT_EQ(service.disks(DiskClass::CdRom).first().deviceNumber, number(11, 0));
}

TEST(LinuxDriveService, AVolumeKeepsItsLetterUntilUnmountedAndANewOneTakesTheFreedLetter)
{
    MadeUpSystem system;
    system.mount(kMounts);
    const LinuxDriveService service(system.places());
    ASSERT_EQ(service.volume('B')->root, system.path(u"mnt/stick"_s));
    // The stick is pulled: its letter is free; plugged in again and mounted elsewhere, it takes
    // the first free letter, while the others keep theirs.
    QList<QStringList> mounts = kMounts;
    mounts.removeIf([](const QStringList& line) { return line[0] == u"8:17"; });
    system.mount(mounts);
    EXPECT_FALSE(service.volume('B'));
    EXPECT_EQ(service.volume('C')->root, system.path(u"mnt/cdrom"_s));
    mounts.append({u"8:17"_s, u"/"_s, u"stick2"_s, u"vfat"_s, u"/dev/sdb1"_s});
    system.mount(mounts);
    EXPECT_EQ(service.volume('B')->root, system.path(u"mnt/stick2"_s));
    EXPECT_EQ(service.volume('F')->root, system.path(u"mnt/card"_s));
    // A mount list that cannot be read has no volumes.
    LinuxDrivePlaces unreadable = system.places();
    unreadable.mountInfo = system.path(u"nothing"_s);
    EXPECT_TRUE(LinuxDriveService(unreadable).volumes().isEmpty());
}

TEST(LinuxDriveService, EjectUnmountsEveryVolumeOfTheDiskThenPowersItsDriveOff)
{
    testsupport::FakeUDisks udisks;
    ASSERT_TRUE(udisks.connected());
    MadeUpSystem system;
    system.mount(kMounts);
    LinuxDriveService service(system.places(udisks.connectionName()));
    const QString blocks = u"/org/freedesktop/UDisks2/block_devices/"_s;
    const QString drive = u"/org/freedesktop/UDisks2/drives/Stick_1234"_s;

    struct Case
    {
        const char* name;
        bool canPowerOff;
        bool ejectable;
        QString refusalName; // of a refused power-off; none when empty
        int attempts;
        QStringList lastCalls; // after the unmount and the drive's name
        RemovalFailure failure = RemovalFailure::None;
    };
    const QString refusal = u"Error powering off drive: device is busy"_s;
    const QStringList powerOff = {drive + u" Get CanPowerOff"_s, drive + u" PowerOff"_s};
    const QList<Case> cases = {
        {"powered off", true, true, {}, 1, powerOff},
        {"a card reader gives its card out",
         false,
         true,
         {},
         1,
         {drive + u" Get CanPowerOff"_s, drive + u" Get Ejectable"_s, drive + u" Eject"_s}},
        {"an internal disk is safe once unmounted",
         false,
         false,
         {},
         1,
         {drive + u" Get CanPowerOff"_s, drive + u" Get Ejectable"_s}},
        // Only a busy device may let go meanwhile; the user's no at the password prompt, a failure
        // and an answer that never came are not asked again.
        {"busy", true, false, u"org.freedesktop.UDisks2.Error.DeviceBusy"_s, kEjectAttempts,
         powerOff, RemovalFailure::Busy},
        {"password prompt dismissed", true, false,
         u"org.freedesktop.UDisks2.Error.NotAuthorizedDismissed"_s, 1, powerOff,
         RemovalFailure::NotAuthorized},
        {"not authorized", true, false, u"org.freedesktop.UDisks2.Error.NotAuthorized"_s, 1,
         powerOff, RemovalFailure::NotAuthorized},
        {"failed", true, false, u"org.freedesktop.UDisks2.Error.Failed"_s, 1, powerOff,
         RemovalFailure::Refused},
        {"no reply", true, false, u"org.freedesktop.DBus.Error.NoReply"_s, 1, powerOff,
         RemovalFailure::ServiceUnreachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FakeUDisks::Answers answers;
        answers.drive = drive;
        answers.canPowerOff = c.canPowerOff;
        answers.ejectable = c.ejectable;
        if (!c.refusalName.isEmpty())
            answers.refused = QStringList{u"PowerOff"_s};
        answers.refusalName = c.refusalName;
        answers.refusal = refusal;
        udisks.setAnswers(answers);
        const QStringList before = udisks.calls();
        DriveRemoval told;
        EXPECT_EQ(EjectRemovableDrive(service, 'B', &told, [](int) {}),
                  c.refusalName.isEmpty() ? 0 : 1);
        // The made-up mount list stays as it is: sdb1 is unmounted once for each of its three
        // mounts, and no more.
        const QString unmount = blocks + u"sdb1 Unmount"_s;
        const QStringList once =
            QStringList{unmount, unmount, unmount, blocks + u"sdb Get Drive"_s} + c.lastCalls;
        QStringList expected;
        for (int attempt = 0; attempt < c.attempts; ++attempt)
            expected += once;
        EXPECT_EQ(udisks.calls().mid(before.size()), expected);
        EXPECT_EQ(told.refusal, c.refusalName.isEmpty() ? QString() : refusal);
        EXPECT_EQ(told.failure, c.failure);
    }
}

TEST(LinuxDriveService, ABlockMountedAgainIsUnmountedUntilNoMountOfItIsLeft)
{
    testsupport::FakeUDisks udisks;
    ASSERT_TRUE(udisks.connected());
    MadeUpSystem system;
    LinuxDriveService service(system.places(udisks.connectionName()));
    const QString unmount = u"/org/freedesktop/UDisks2/block_devices/sdb1 Unmount"_s;
    // The stick is mounted on "stick" and "again", and a folder of it is bound on "bound".
    for (const auto& [takenEachTime, unmounts] : {std::pair{1, 3}, std::pair{2, 2}}) {
        SCOPED_TRACE(takenEachTime);
        QList<QStringList> mounts = kMounts;
        system.mount(mounts);
        testsupport::FakeUDisks::Answers answers;
        answers.onUnmount = [&, takenEachTime](const QString&) {
            for (int taken = 0; taken < takenEachTime; ++taken) {
                const auto last = std::find_if(mounts.rbegin(), mounts.rend(),
                                               [](const auto& line) { return line[0] == u"8:17"; });
                if (last != mounts.rend())
                    mounts.erase(std::next(last).base());
            }
            system.mount(mounts);
        };
        udisks.setAnswers(answers);
        const QStringList before = udisks.calls();
        EXPECT_TRUE(service.removeDisk(number(8, 16)).removed);
        QStringList expected(unmounts, unmount);
        expected.append(u"/org/freedesktop/UDisks2/block_devices/sdb Get Drive"_s);
        EXPECT_EQ(udisks.calls().mid(before.size()), expected);
    }
}

TEST(LinuxDriveService, AnUnansweredPropertyReadEndsTheEjectAfterItsShortTimeOut)
{
    testsupport::FakeUDisks udisks;
    ASSERT_TRUE(udisks.connected());
    MadeUpSystem system;
    system.mount(kMounts);
    LinuxDriveService service(system.places(udisks.connectionName()));
    testsupport::FakeUDisks::Answers answers;
    answers.unanswered = {u"Get"_s};
    udisks.setAnswers(answers);
    QElapsedTimer clock;
    clock.start();
    DriveRemoval refusal;
    EXPECT_EQ(EjectRemovableDrive(service, 'B', &refusal, [](int) {}), 1);
    // Given up once, after the property's time-out (not an action's), and not tried again.
    EXPECT_LT(clock.elapsed(), 2 * UDisksClient::kPropertyTimeout_ms);
    // sdb1's three mounts are each unmounted, then the drive is asked for once.
    QStringList expected(3, u"/org/freedesktop/UDisks2/block_devices/sdb1 Unmount"_s);
    expected.append(u"/org/freedesktop/UDisks2/block_devices/sdb Get Drive"_s);
    EXPECT_EQ(udisks.calls(), expected);
    EXPECT_FALSE(refusal.refusal.isEmpty());
    EXPECT_EQ(refusal.failure, RemovalFailure::ServiceUnreachable);
}

TEST(LinuxDriveService, ARefusedUnmountEndsTheAttemptWithUdisksOwnWords)
{
    testsupport::FakeUDisks udisks;
    ASSERT_TRUE(udisks.connected());
    MadeUpSystem system;
    system.mount(kMounts);
    LinuxDriveService service(system.places(udisks.connectionName()));
    testsupport::FakeUDisks::Answers answers;
    answers.refused = {u"Unmount"_s};
    answers.refusal = u"Error unmounting /dev/sdb1: target is busy"_s;
    udisks.setAnswers(answers);
    const DriveRemoval removal = service.removeDisk(number(8, 16));
    EXPECT_FALSE(removal.removed);
    EXPECT_EQ(removal.refusal, answers.refusal);
    EXPECT_EQ(udisks.calls(),
              QStringList{u"/org/freedesktop/UDisks2/block_devices/sdb1 Unmount"_s});

    // Without udisks2 on the bus the removal fails with the bus's words, and says so.
    LinuxDriveService unreachable(system.places(u"no-such-connection"_s));
    const DriveRemoval lost = unreachable.removeDisk(number(8, 16));
    EXPECT_FALSE(lost.removed);
    EXPECT_FALSE(lost.refusal.isEmpty());
    EXPECT_EQ(lost.failure, RemovalFailure::ServiceUnreachable);
}

TEST(UDisksClientTest, ObjectPathsWriteUnsafeCharactersAsHexadecimal)
{
    EXPECT_EQ(UDisksClient::blockPath(u"sdb1"_s), u"/org/freedesktop/UDisks2/block_devices/sdb1"_s);
    EXPECT_EQ(UDisksClient::blockPath(u"dm-0"_s),
              u"/org/freedesktop/UDisks2/block_devices/dm_2d0"_s);
    EXPECT_EQ(UDisksClient::blockPath(u"nvme0n1p2"_s),
              u"/org/freedesktop/UDisks2/block_devices/nvme0n1p2"_s);
}

} // namespace
