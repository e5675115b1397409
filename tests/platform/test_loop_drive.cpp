// The Linux drive service against a real disk image, mounted through a loop device, where the
// machine allows it: root outside a user namespace (scripts/test runs the tests so when it is
// root), a free loop device, the image's formatting tool and the kernel's file system. Elsewhere
// each case is skipped and says why. The FAT image is what a controller reads; the ext2 one runs
// the same checks on kernels built without FAT.
//
// The cases run at once, each in a process of its own, in one mount namespace: every watcher also
// sees the other cases' images come and go, so a case finds its own volume by its folder and its
// label is its own.
//
// The image is unmounted whatever happens: by the eject itself, else by the test's guard (lazily
// when busy); a mount with "-o loop" frees its loop device when unmounted. scripts/test also runs
// the tests in a mount namespace of their own, so that not even a crash leaves a mount behind.

#include "platform/atomic_file.h"
#include "platform/drives/drive_helpers.h"
#include "platform/drives/drive_watcher.h"
#include "platform/drives/linux_drive_service.h"
#include "platform/drives/mount_table.h"
#include "platform/drives/udisks_client.h"
#include "tests/platform/udisks_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 kImageBytes = 16 * 1024 * 1024;
constexpr int kNoticeTimeout_ms = 5000;

struct ImageKind
{
    const char* fileSystem;
    const char* formatter;
    QStringList labelOption; // before the label
};

void PrintTo(const ImageKind& kind, std::ostream* os)
{
    *os << kind.fileSystem;
}

struct LoopToolRun
{
    bool ok = false;
    QString errors;
};

LoopToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    testsupport::startTool(process, program, arguments);
    const bool finished = process.waitForFinished(-1);
    return {finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromLocal8Bit(process.readAllStandardError()).trimmed()};
}

QString findTool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name),
                                          {u"/usr/sbin"_s, u"/sbin"_s, u"/usr/bin"_s, u"/bin"_s});
}

// The mount of `folder` in this process's mount list.
std::optional<MountEntry> mountAt(const QString& folder)
{
    for (const MountEntry& mount :
         ParseMountInfo(testsupport::readFile(u"/proc/self/mountinfo"_s))) {
        if (mount.mountPoint == folder)
            return mount;
    }
    return std::nullopt;
}

class LoopDrive : public ::testing::TestWithParam<ImageKind>
{
protected:
    // Why the image cannot be made and mounted here; empty once it is mounted at `mountPoint`.
    QString mountImage()
    {
        if (::geteuid() != 0)
            return u"mounting a disk image needs root"_s;
        if (!QFileInfo::exists(u"/dev/loop-control"_s))
            return u"this machine has no loop devices"_s;
        const QString formatter = findTool(GetParam().formatter);
        if (formatter.isEmpty())
            return QString::fromLatin1(GetParam().formatter) + u" is not installed"_s;
        const QString image = folder.filePath(u"disk.img"_s);
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(kImageBytes))
            return u"no room for the disk image"_s;
        file.close();
        const LoopToolRun formatted =
            runTool(formatter, GetParam().labelOption + QStringList{label, image});
        if (!formatted.ok)
            return u"the image cannot be formatted: "_s + formatted.errors;
        mountPoint = QDir(folder.filePath(u"mnt"_s)).absolutePath();
        QDir().mkpath(mountPoint);
        mountPoint = QFileInfo(mountPoint).canonicalFilePath();
        const LoopToolRun mounted =
            runTool(u"mount"_s, {u"-o"_s, u"loop"_s, u"-t"_s,
                                 QString::fromLatin1(GetParam().fileSystem), image, mountPoint});
        if (!mounted.ok) {
            return u"the image cannot be mounted here (the root of a user namespace may not mount "
                   u"disks; the kernel may lack the file system): "_s +
                   mounted.errors;
        }
        return {};
    }

    void TearDown() override
    {
        if (mountPoint.isEmpty() || !mountAt(mountPoint))
            return;
        if (::umount2(QFile::encodeName(mountPoint).constData(), 0) != 0)
            ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    }

    QTemporaryDir folder;
    QString mountPoint;
    // Another process's image has another; a process number has at most seven digits, so the
    // label fits FAT's eleven characters.
    const QString label = u"LX"_s + QString::number(::getpid());
};

// The letter among `letters` whose volume is mounted on `folder`; 0 when none is.
char letterOf(const DriveService& service, const QList<char>& letters, const QString& folder)
{
    for (char letter : letters) {
        const std::optional<DriveVolume> volume = service.volume(letter);
        if (volume && volume->root == folder)
            return letter;
    }
    return 0;
}

// The Linux service that runs `afterFirstLook` once, right after its first look at the volumes.
class FirstLookService : public LinuxDriveService
{
public:
    using LinuxDriveService::LinuxDriveService;

    QList<DriveVolume> volumes() const override
    {
        const QList<DriveVolume> seen = LinuxDriveService::volumes();
        if (afterFirstLook)
            std::exchange(afterFirstLook, {})();
        return seen;
    }

    mutable std::function<void()> afterFirstLook;
};

TEST_P(LoopDrive, AMountedImageArrivesWithALetterTakesFilesWholeAndLeavesWhenEjected)
{
    testsupport::FakeUDisks udisks;
    ASSERT_TRUE(udisks.connected());
    LinuxDrivePlaces places;
    places.busConnection = udisks.connectionName();
    FirstLookService service(places);
    // The image is mounted between the watcher's first look and its return: the watcher must
    // still hear of it.
    QString reason = u"the image was not mounted"_s;
    service.afterFirstLook = [&] { reason = mountImage(); };
    QObject parent;
    DriveWatcher* watcher = service.watchVolumes(&parent);
    QList<char> arrived, removed;
    QObject::connect(watcher, &DriveWatcher::volumeArrived, [&](char l) { arrived.append(l); });
    QObject::connect(watcher, &DriveWatcher::volumeRemoved, [&](char l) { removed.append(l); });

    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    const std::optional<MountEntry> mount = mountAt(mountPoint);
    ASSERT_TRUE(mount);

    // The kernel's mount list tells of the mount; nothing polls.
    char letter = 0;
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return (letter = letterOf(service, arrived, mountPoint)) != 0; }, kNoticeTimeout_ms));
    const std::optional<DriveVolume> volume = service.volume(letter);
    ASSERT_TRUE(volume);
    // A loop device is a fixed disk on no USB bus.
    EXPECT_EQ(volume->type, DriveType::Fixed);
    EXPECT_FALSE(volume->usbBus);
    EXPECT_TRUE(volume->ready);
    EXPECT_EQ(volume->deviceNumber, LinuxDriveService::deviceNumber(mount->major, mount->minor));
    // Labels come from udev, which not every machine runs.
    if (QFileInfo::exists(u"/dev/disk/by-label"_s)) {
        EXPECT_EQ(volume->label, label);
    }
    const std::optional<DriveSpace> space = service.space(letter);
    ASSERT_TRUE(space);
    EXPECT_GT(space->totalBytes, kImageBytes / 2);
    EXPECT_LE(space->totalBytes, kImageBytes);
    EXPECT_LE(space->freeBytes, space->totalBytes);

    const QString file = QDir(mountPoint).filePath(u"default.lxs"_s);
    const QByteArray bytes(100000, 'x');
    ASSERT_TRUE(writeFileAtomically(file, bytes));
    ASSERT_TRUE(writeFileAtomically(file, bytes + "HS"));
    EXPECT_TRUE(flushFileSystem(mountPoint));
    EXPECT_EQ(testsupport::readFile(file), bytes + "HS");
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files), QStringList{u"default.lxs"_s});

    // udisks2 unmounts; a loop device belongs to no drive, so nothing is powered off.
    testsupport::FakeUDisks::Answers answers;
    const QByteArray unmountPath = QFile::encodeName(mountPoint);
    answers.onUnmount = [unmountPath](const QString&) { ::umount2(unmountPath.constData(), 0); };
    udisks.setAnswers(answers);
    DriveRemoval refusal;
    EXPECT_EQ(EjectRemovableDrive(service, letter, &refusal, [](int) {}), 0)
        << refusal.refusal.toStdString();
    const QString block =
        UDisksClient::blockPath(QFileInfo(QString::fromLocal8Bit(mount->source)).fileName());
    EXPECT_EQ(udisks.calls(), (QStringList{block + u" Unmount"_s, block + u" Get Drive"_s}));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return removed.contains(letter); },
                                                kNoticeTimeout_ms));
    // Another case's image may take the freed letter at once.
    const std::optional<DriveVolume> after = service.volume(letter);
    EXPECT_TRUE(!after || after->root != mountPoint);
}

INSTANTIATE_TEST_SUITE_P(Images, LoopDrive,
                         ::testing::Values(ImageKind{"vfat", "mkfs.vfat", {u"-n"_s}},
                                           ImageKind{
                                               "ext2", "mkfs.ext2", {u"-q"_s, u"-F"_s, u"-L"_s}}),
                         [](const ::testing::TestParamInfo<ImageKind>& info) {
                             return std::string(info.param.fileSystem);
                         });

} // namespace
