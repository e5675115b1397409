// The operations on drive letters over a drive service of temporary folders: which letters they
// take, which drives they never eject, how often a refused removal is tried; the letters a
// volume keeps while mounted; the notices of volumes that come and go.

#include "platform/drives/drive_helpers.h"
#include "platform/drives/drive_letters.h"
#include "tests/platform/drive_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::FolderDrives;

namespace {

constexpr quint32 kStickDisk = 0x800010;
constexpr quint32 kUsbDisk = 0x800020;
constexpr quint32 kCdDrive = 0xB00000;
constexpr quint32 kRamDisk = 0x10000;

class DriveHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        drives.plug(FolderDrives::makeVolume('E', folder.path(), DriveType::Removable,
                                             QStringLiteral("DATA"), kStickDisk));
        // A hard disk in a USB enclosure that reports itself as fixed.
        DriveVolume usbDisk =
            FolderDrives::makeVolume('F', folder.path(), DriveType::Fixed, {}, kUsbDisk);
        usbDisk.usbBus = true;
        drives.plug(usbDisk);
        drives.plug(FolderDrives::makeVolume('G', folder.path(), DriveType::CdRom, {}, kCdDrive));
        drives.plug(FolderDrives::makeVolume('N', folder.path(), DriveType::Remote, {}, 0));
        drives.plug(FolderDrives::makeVolume('R', folder.path(), DriveType::RamDisk, {}, kRamDisk));
        drives.plug(
            FolderDrives::makeVolume('U', folder.path(), DriveType::Unknown, {}, kStickDisk));
    }

    int eject(char letter)
    {
        return EjectRemovableDrive(drives, letter, &refusal, [this](int ms) { waits.append(ms); });
    }

    QTemporaryDir folder;
    FolderDrives drives;
    DriveRemoval refusal;
    QList<int> waits;
};

TEST_F(DriveHelpers, LettersAreFoldedAndOnlyAToZNameADrive)
{
    struct Case
    {
        char letter;
        char folded;
    };
    for (const Case& c : {Case{'e', 'E'}, Case{'E', 'E'}, Case{'z', 'Z'}, Case{'1', 0},
                          Case{'[', 0}, Case{'{', 0}, Case{'@', 0}, Case{char(0xE5), 0}})
        EXPECT_EQ(FoldDriveLetter(c.letter), c.folded) << int(c.letter);

    EXPECT_TRUE(IsUsbBusDrive(drives, 'f'));
    EXPECT_FALSE(IsUsbBusDrive(drives, 'E'));
    // No volume under that letter, or no letter at all.
    EXPECT_FALSE(IsUsbBusDrive(drives, 'Q'));
    EXPECT_FALSE(IsUsbBusDrive(drives, '&'));

    // '1' and '[' fail without any device being asked; 'e' ejects E.
    EXPECT_EQ(eject('1'), 1);
    EXPECT_EQ(eject('['), 1);
    EXPECT_TRUE(drives.removals.isEmpty());
    EXPECT_EQ(eject('e'), 0);
    EXPECT_EQ(drives.removals, QList<quint32>{kStickDisk + FolderDrives::kNodeOffset});
    EXPECT_FALSE(drives.volume('E'));
    EXPECT_TRUE(waits.isEmpty());
}

TEST_F(DriveHelpers, DisksAreFoundInTheirClassAndOtherDrivesAreNeverEjected)
{
    // A USB hard disk that reports fixed is found among the disks and removed.
    EXPECT_EQ(FindDiskDeviceInstance(drives, kUsbDisk, DriveType::Fixed),
              kUsbDisk + FolderDrives::kNodeOffset);
    EXPECT_EQ(FindDiskDeviceInstance(drives, kCdDrive, DriveType::CdRom),
              kCdDrive + FolderDrives::kNodeOffset);
    // Each class is searched only for its own drive types.
    EXPECT_EQ(FindDiskDeviceInstance(drives, kCdDrive, DriveType::Removable), 0u);
    EXPECT_EQ(FindDiskDeviceInstance(drives, kStickDisk, DriveType::CdRom), 0u);
    EXPECT_EQ(FindDiskDeviceInstance(drives, kRamDisk, DriveType::RamDisk), 0u);
    EXPECT_EQ(FindDiskDeviceInstance(drives, kStickDisk, DriveType::Remote), 0u);

    // A network drive, a RAM disk, a drive of unknown type and a volume without a disk fail
    // before any removal is asked for.
    EXPECT_EQ(eject('N'), 1);
    EXPECT_EQ(eject('R'), 1);
    EXPECT_EQ(eject('U'), 1);
    EXPECT_EQ(eject('Q'), 1);
    EXPECT_EQ(refusal.failure, RemovalFailure::NoDisk);
    EXPECT_TRUE(drives.removals.isEmpty());
    EXPECT_EQ(eject('F'), 0);
    EXPECT_EQ(eject('G'), 0);
    EXPECT_EQ(drives.removals.size(), 2);
}

TEST_F(DriveHelpers, ARefusedRemovalIsTriedThreeTimesWithAPauseAfterEachRefusal)
{
    drives.refusalsLeft = 3;
    drives.refusalText = QStringLiteral("Error unmounting /dev/sdb1: target is busy");
    EXPECT_EQ(eject('E'), 1);
    EXPECT_EQ(drives.removals.size(), 3);
    EXPECT_EQ(waits, (QList<int>{200, 200, 200}));
    EXPECT_EQ(refusal.refusal, drives.refusalText);
    EXPECT_EQ(refusal.failure, RemovalFailure::Busy);
    EXPECT_TRUE(drives.volume('E'));

    // Let go of after two refusals: the third attempt removes it.
    drives.removals.clear();
    waits.clear();
    drives.refusalsLeft = 2;
    EXPECT_EQ(eject('E'), 0);
    EXPECT_EQ(drives.removals.size(), 3);
    EXPECT_EQ(waits, (QList<int>{200, 200}));
    EXPECT_FALSE(drives.volume('E'));
}

TEST_F(DriveHelpers, ARefusalThatDoesNotPassEndsTheEjectAtOnce)
{
    drives.refusalsLeft = 3;
    drives.refusalText = QStringLiteral("Not authorized to perform operation");
    drives.refusalFailure = RemovalFailure::NotAuthorized;
    EXPECT_EQ(eject('E'), 1);
    EXPECT_EQ(drives.removals.size(), 1);
    EXPECT_TRUE(waits.isEmpty());
    EXPECT_EQ(refusal.refusal, drives.refusalText);
    EXPECT_EQ(refusal.failure, RemovalFailure::NotAuthorized);
    EXPECT_TRUE(drives.volume('E'));
}

TEST_F(DriveHelpers, TheFoldersOfReadyRemovableOrUsbVolumesAreWhereControllerFilesAre)
{
    QTemporaryDir notReady;
    DriveVolume sleeping = FolderDrives::makeVolume('H', notReady.path(), DriveType::Removable);
    sleeping.ready = false;
    drives.plug(sleeping);
    // E (removable) and F (on USB), not the CD, the share, the RAM disk or the sleeping card.
    EXPECT_EQ(RemovableDriveRoots(drives), (QStringList{folder.path(), folder.path()}));
}

TEST(DriveLettersTest, AVolumeKeepsItsLetterWhileMountedAndANewOneTakesTheFirstFree)
{
    DriveLetters letters;
    EXPECT_EQ(letters.assign({10, 20, 30}), (QList<char>{'A', 'B', 'C'}));
    // 20 leaves, 40 arrives in its place, 10 and 30 stay where they were.
    EXPECT_EQ(letters.assign({10, 30, 40}), (QList<char>{'A', 'C', 'B'}));
    // A volume listed earlier in mount order than those lettered keeps the order of arrival.
    EXPECT_EQ(letters.assign({50, 10, 30, 40}), (QList<char>{'D', 'A', 'C', 'B'}));

    // Twenty-six letters; a twenty-seventh volume waits for one to be freed.
    QList<quint32> many;
    for (quint32 key = 100; key < 127; ++key)
        many.append(key);
    DriveLetters full;
    const QList<char> given = full.assign(many);
    EXPECT_EQ(given.first(), 'A');
    EXPECT_EQ(given[25], 'Z');
    EXPECT_EQ(given.last(), 0);
    many.removeFirst();
    EXPECT_EQ(full.assign(many).last(), 'A');
}

TEST(DriveWatcherTest, TellsOfEachLetterThatCameOrWentAndOfAVolumeReplaced)
{
    QTemporaryDir first, second;
    FolderDrives drives;
    drives.plug(FolderDrives::makeVolume('E', first.path(), DriveType::Removable));
    // Not made by the service: it hears of changes only when rechecked.
    DriveWatcher watcher(drives, nullptr);
    QStringList heard;
    QObject::connect(&watcher, &DriveWatcher::volumeArrived,
                     [&](char letter) { heard.append(u'+' + QString(QChar::fromLatin1(letter))); });
    QObject::connect(&watcher, &DriveWatcher::volumeRemoved,
                     [&](char letter) { heard.append(u'-' + QString(QChar::fromLatin1(letter))); });

    watcher.recheck();
    EXPECT_TRUE(heard.isEmpty());
    drives.plug(FolderDrives::makeVolume('F', first.path(), DriveType::Removable));
    watcher.recheck();
    EXPECT_EQ(heard, QStringList{u"+F"_s});
    heard.clear();
    // E replaced by another volume between two looks; F unplugged.
    drives.unplug('E');
    drives.unplug('F');
    drives.plug(FolderDrives::makeVolume('E', second.path(), DriveType::Removable));
    watcher.recheck();
    EXPECT_EQ(heard, (QStringList{u"-E"_s, u"-F"_s, u"+E"_s}));
}

} // namespace
