#include "platform/drives/linux_drive_service.h"

#include "platform/drives/drive_watcher.h"
#include "platform/drives/mount_table.h"
#include "platform/drives/udisks_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSocketNotifier>

#include <algorithm>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr int kMinorBits = 20;
constexpr quint32 kMinorMask = (1u << kMinorBits) - 1;
// The SCSI peripheral type of an optical drive.
constexpr auto kScsiOpticalType = "5";
constexpr auto kSdCardType = "SD";
constexpr int kLabelEscapeLength = 4; // "\x20"

// The first line of a small sysfs file; empty when it cannot be read.
QByteArray readFirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readLine().trimmed();
}

// A sysfs "dev" file ("8:16") as one device number; 0 when it cannot be read.
quint32 readDeviceNumber(const QString& folder)
{
    const auto device = ParseDeviceNumbers(readFirstLine(folder + QStringLiteral("/dev")));
    return device ? LinuxDriveService::deviceNumber(device->first, device->second) : 0;
}

// What sysfs says of a whole disk.
struct DiskFacts
{
    QString name; // the kernel's name: "sdb", "mmcblk0", "sr0"
    quint32 number = 0;
    DriveType type = DriveType::Fixed;
    bool usbBus = false;
    bool readOnlyImage = false;
};

DriveType diskType(const QString& folder, const QString& name)
{
    const QByteArray deviceType = readFirstLine(folder + QStringLiteral("/device/type"));
    if (name.startsWith(u"sr") || deviceType == kScsiOpticalType)
        return DriveType::CdRom;
    if (name.startsWith(u"ram") || name.startsWith(u"zram"))
        return DriveType::RamDisk;
    // A card slot's disk stays while cards come and go, so the kernel does not mark it removable.
    if (readFirstLine(folder + QStringLiteral("/removable")) == "1" ||
        (name.startsWith(u"mmcblk") && deviceType == kSdCardType))
        return DriveType::Removable;
    return DriveType::Fixed;
}

// `folder`: the disk's canonical sysfs folder.
DiskFacts diskFacts(const QString& folder)
{
    DiskFacts facts;
    facts.name = QFileInfo(folder).fileName();
    facts.number = readDeviceNumber(folder);
    facts.type = diskType(folder, facts.name);
    facts.usbBus = folder.contains(QStringLiteral("/usb"));
    facts.readOnlyImage =
        facts.name.startsWith(u"loop") && readFirstLine(folder + QStringLiteral("/ro")) == "1";
    return facts;
}

// Every disk the kernel knows now (sysfs's block folder), with a device number.
QList<DiskFacts> presentDisks(const QString& sys)
{
    QList<DiskFacts> disks;
    const QDir block(sys + QStringLiteral("/block"));
    for (const QFileInfo& entry : block.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        DiskFacts facts = diskFacts(entry.canonicalFilePath());
        if (facts.number != 0)
            disks.append(std::move(facts));
    }
    return disks;
}

// udev writes characters that are unsafe in a file name as "\xNN".
QString decodeLabel(const QString& entry)
{
    QByteArray label;
    const QByteArray raw = QFile::encodeName(entry);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        bool hex = false;
        const int code = raw.mid(i, 2) == "\\x" && i + kLabelEscapeLength <= raw.size()
                             ? raw.mid(i + 2, 2).toInt(&hex, 16)
                             : 0;
        if (hex) {
            label.append(char(code));
            i += kLabelEscapeLength - 1;
        } else {
            label.append(raw[i]);
        }
    }
    return QString::fromUtf8(label);
}

QString labelOf(const QString& devFolder, const QString& blockName)
{
    const QDir labels(devFolder + QStringLiteral("/disk/by-label"));
    for (const QFileInfo& entry :
         labels.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(entry.symLinkTarget()).fileName() == blockName)
            return decodeLabel(entry.fileName());
    }
    return {};
}

std::optional<struct statvfs> fileSystemFacts(const QString& root)
{
    struct statvfs facts = {};
    if (::statvfs(QFile::encodeName(root).constData(), &facts) != 0)
        return std::nullopt;
    return facts;
}

// Rechecks whenever the kernel's mount list changes: its file then reports an exceptional
// condition to the next poll, once for each change since it was opened or last polled.
class MountListWatcher : public DriveWatcher
{
public:
    // Takes `fd`, the mount list opened before the first look at the volumes (which DriveWatcher
    // takes): a mount between that look and the first poll is then still reported.
    MountListWatcher(const DriveService& drives, int fd, QObject* parent)
        : DriveWatcher(drives, parent)
        , m_fd(fd)
    {
        if (m_fd < 0)
            return;
        m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Exception, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &DriveWatcher::recheck);
    }
    ~MountListWatcher() override
    {
        delete m_notifier;
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace

// A block device mounted whole, with the disk that carries it.
struct LinuxDriveService::MountedBlock
{
    QString name; // the kernel's name of the mounted block: "sdb1", or "sdb" without partitions
    quint32 number = 0;
    QString root;
    DiskFacts disk;
};

LinuxDriveService::LinuxDriveService(LinuxDrivePlaces places)
    : m_places(std::move(places))
{}

quint32 LinuxDriveService::deviceNumber(quint32 major, quint32 minor)
{
    return major << kMinorBits | (minor & kMinorMask);
}

QList<LinuxDriveService::MountedBlock> LinuxDriveService::mountedBlocks() const
{
    QFile list(m_places.mountInfo);
    if (!list.open(QIODevice::ReadOnly))
        return {};
    QList<MountedBlock> blocks;
    QSet<quint32> seen;
    for (const MountEntry& mount : ParseMountInfo(list.readAll())) {
        // A file system without a device (0) or a folder of one mounted elsewhere is no volume.
        const quint32 number = deviceNumber(mount.major, mount.minor);
        if (mount.major == 0 || mount.root != u"/" || seen.contains(number))
            continue;
        const QString folder =
            QFileInfo(m_places.sys +
                      QStringLiteral("/dev/block/%1:%2").arg(mount.major).arg(mount.minor))
                .canonicalFilePath();
        if (folder.isEmpty())
            continue;
        seen.insert(number);
        // A partition's disk is the folder above it.
        const bool partition = QFileInfo::exists(folder + QStringLiteral("/partition"));
        blocks.append({QFileInfo(folder).fileName(), number, mount.mountPoint,
                       diskFacts(partition ? QFileInfo(folder).path() : folder)});
    }
    return blocks;
}

int LinuxDriveService::mountCount(quint32 number) const
{
    QFile list(m_places.mountInfo);
    if (!list.open(QIODevice::ReadOnly))
        return 0;
    const QList<MountEntry> mounts = ParseMountInfo(list.readAll());
    return int(std::count_if(mounts.begin(), mounts.end(), [number](const MountEntry& mount) {
        return deviceNumber(mount.major, mount.minor) == number;
    }));
}

quint32 LinuxDriveService::systemDiskNumber(const QList<MountedBlock>& blocks) const
{
    QFile list(m_places.mountInfo);
    if (!list.open(QIODevice::ReadOnly))
        return 0;
    // A later mount on the same folder hides the one before.
    quint32 rootBlock = 0;
    for (const MountEntry& mount : ParseMountInfo(list.readAll())) {
        if (mount.mountPoint == m_places.rootFolder)
            rootBlock = deviceNumber(mount.major, mount.minor);
    }
    for (const MountedBlock& block : blocks) {
        if (block.number == rootBlock)
            return block.disk.number;
    }
    return 0;
}

// Unmounts until no mount of the block is left, but no more often than it was mounted at first:
// a mount that stays although udisks2 said it went ends the loop all the same.
DriveRemoval LinuxDriveService::unmountAll(const UDisksClient& udisks,
                                           const MountedBlock& block) const
{
    for (int left = mountCount(block.number); left > 0;
         left = std::min(left - 1, mountCount(block.number))) {
        if (const DriveRemoval unmounted = udisks.unmount(block.name); !unmounted.removed)
            return unmounted;
    }
    return {true, {}};
}

QList<DriveVolume> LinuxDriveService::volumes() const
{
    QList<MountedBlock> blocks = mountedBlocks();
    blocks.removeIf([](const MountedBlock& block) { return block.disk.readOnlyImage; });
    QList<quint32> keys;
    for (const MountedBlock& block : blocks)
        keys.append(block.number);
    const QList<char> letters = m_letters.assign(keys);
    const quint32 systemDisk = systemDiskNumber(blocks);

    QList<DriveVolume> volumes;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (letters[i] == 0)
            continue;
        const MountedBlock& block = blocks[i];
        DriveVolume volume;
        volume.letter = letters[i];
        volume.root = block.root;
        volume.type = block.disk.type;
        volume.usbBus = block.disk.usbBus;
        volume.ready = fileSystemFacts(block.root).has_value();
        volume.label = volume.ready ? labelOf(m_places.dev, block.name) : QString();
        volume.deviceNumber = block.disk.number;
        volume.systemDisk = systemDisk != 0 && block.disk.number == systemDisk;
        volumes.append(volume);
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const DriveVolume& a, const DriveVolume& b) { return a.letter < b.letter; });
    return volumes;
}

std::optional<DriveSpace> LinuxDriveService::space(char letter) const
{
    const std::optional<DriveVolume> found = volume(letter);
    const auto facts = found ? fileSystemFacts(found->root) : std::nullopt;
    if (!facts)
        return std::nullopt;
    return DriveSpace{qint64(facts->f_blocks) * qint64(facts->f_frsize),
                      qint64(facts->f_bfree) * qint64(facts->f_frsize)};
}

QList<DiskDevice> LinuxDriveService::disks(DiskClass diskClass) const
{
    QList<DiskDevice> disks;
    for (const DiskFacts& disk : presentDisks(m_places.sys)) {
        const bool optical = disk.type == DriveType::CdRom;
        if (optical == (diskClass == DiskClass::CdRom))
            disks.append({disk.number, disk.number});
    }
    return disks;
}

DriveRemoval LinuxDriveService::removeDisk(quint32 node)
{
    const UDisksClient udisks(m_places.busConnection);
    for (const MountedBlock& block : mountedBlocks()) {
        if (block.disk.number != node)
            continue;
        if (const DriveRemoval unmounted = unmountAll(udisks, block); !unmounted.removed)
            return unmounted;
    }
    const QList<DiskFacts> present = presentDisks(m_places.sys);
    const auto disk = std::find_if(present.begin(), present.end(),
                                   [node](const DiskFacts& facts) { return facts.number == node; });
    // The disk went meanwhile: it is as removed as it can be.
    if (disk == present.end())
        return {true, {}};
    return udisks.powerOff(disk->name);
}

DriveWatcher* LinuxDriveService::watchVolumes(QObject* parent)
{
    const int fd = ::open(QFile::encodeName(m_places.mountInfo).constData(), O_RDONLY | O_CLOEXEC);
    return new MountListWatcher(*this, fd, parent);
}
