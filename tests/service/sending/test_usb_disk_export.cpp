// What the USB-disk export writes into a drive's root and in which order, the size the
// controller's memory allows, the Smart file it makes of a parameter file; the drive list and
// the information panel's text; and lxtool export, which writes a folder as the dialog writes a
// drive.

#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "platform/local_time.h"
#include "service/sending/usb_disk_export.h"
#include "service/sending/usb_drive_list.h"
#include "tests/platform/drive_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using testsupport::FolderDrives;

namespace {

constexpr qint64 kMemory2MB = 2097152;
constexpr int kSmartModel = 37;

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// A Smart parameter file with a 4-byte name and `payload`.
QByteArray paramFile(const QByteArray& payload, char last = char(0xAA))
{
    QByteArray file = QByteArray::fromHex("4C5804000000") + "name";
    return file + payload + last;
}

QByteArray payloadOf(int length)
{
    QByteArray payload;
    for (int i = 0; i < length; ++i)
        payload.append(char(0x40 + i));
    return payload;
}

TEST(UsbDiskExportFiles, AnExportThatFailsPartWayLeavesTheDriveAsItWas)
{
    const UsbDiskExport files{QByteArray(1000, 'i'), 0,
                              ClockFileBytes(QDateTime::currentDateTime()),
                              QByteArray(8192, 's') + "LX"};
    const QMap<QString, QByteArray> earlier{{u"default.lxs"_s, "old image"},
                                            {u"time.lxs"_s, "LXold!"}};
    struct Case
    {
        const char* name;
        QString blocked; // a folder of this name stands where the file goes
        bool fillsUp;    // the disk fills up while the Smart file is written
    };
    const QList<Case> cases = {
        {"all three", {}, false},
        {"image", u"default.lxs"_s, false},
        {"clock file", u"time.lxs"_s, false},
        {"Smart file", u"smart.ss"_s, false},
        {"full at the Smart file", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        for (auto file = earlier.begin(); file != earlier.end(); ++file) {
            if (file.key() != c.blocked) {
                ASSERT_TRUE(testsupport::writeFile(QDir(root.path()).filePath(file.key()), *file));
            }
        }
        if (!c.blocked.isEmpty()) {
            ASSERT_TRUE(QDir(root.path()).mkdir(c.blocked));
        }
        UsbDiskExportResult result;
        {
            std::optional<testsupport::FileSizeLimit> full;
            if (c.fillsUp)
                full.emplace(4096);
            result = WriteUdiskExport(root.path(), files);
        }
        const bool fails = c.fillsUp || !c.blocked.isEmpty();
        EXPECT_EQ(result.failureKey, fails ? u"ExportFileFail"_s : QString());
        EXPECT_EQ(result.detail.isEmpty(), !fails);
        QStringList present = filesIn(root.path());
        present.removeAll(c.blocked);
        // Nothing half-written is left beside them, and a failure changes nothing of the export
        // before.
        if (!fails) {
            EXPECT_EQ(present, (QStringList{u"default.lxs"_s, u"smart.ss"_s, u"time.lxs"_s}));
            EXPECT_EQ(testsupport::readFile(QDir(root.path()).filePath(u"time.lxs"_s)),
                      files.clock);
            continue;
        }
        QStringList before = earlier.keys();
        before.removeAll(c.blocked);
        EXPECT_EQ(present, before);
        for (const QString& name : before)
            EXPECT_EQ(testsupport::readFile(QDir(root.path()).filePath(name)), earlier[name])
                << name.toStdString();
    }
}

TEST(UsbDiskExportFiles, WithoutClockFileAnOldOneGoesAndAnImageMayFillTheMemoryExactly)
{
    QTemporaryDir root;
    ASSERT_TRUE(testsupport::writeFile(QDir(root.path()).filePath(u"time.lxs"_s), "LXold!"));
    ASSERT_TRUE(testsupport::writeFile(QDir(root.path()).filePath(u"default.lxs"_s), "old"));
    const QByteArray full(kMemory2MB, 'x');
    EXPECT_TRUE(WriteUdiskExport(root.path(), {full, 0, {}, std::nullopt}).ok());
    EXPECT_EQ(filesIn(root.path()), QStringList{u"default.lxs"_s});
    EXPECT_EQ(QFileInfo(QDir(root.path()).filePath(u"default.lxs"_s)).size(), kMemory2MB);

    // One byte more is refused before anything is written; an 8 MB controller takes it.
    QTemporaryDir other;
    const QByteArray over(kMemory2MB + 1, 'x');
    EXPECT_EQ(WriteUdiskExport(other.path(), {over, 0, {}, std::nullopt}).failureKey,
              u"OutOfMemory"_s);
    EXPECT_TRUE(filesIn(other.path()).isEmpty());
    EXPECT_TRUE(WriteUdiskExport(other.path(), {over, 1, {}, std::nullopt}).ok());
}

TEST(UsbDiskExportFiles, TheClockFileIsLXAndTheWallClockSecondsBigEndian)
{
    testsupport::ScopedTimeZone zone("<+0530>-5:30");
    const QByteArray bytes = ClockFileBytes(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(bytes, QByteArray::fromHex("4C5865937D25"));
}

TEST(UsbDiskExportFiles, TheSmartFileIsAValidPayloadAsChosenOrTheSettingsFilePatched)
{
    QTemporaryDir folder;
    const auto file = [&](const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    };
    const QString valid = file("valid.ss", paramFile(payloadOf(24)));
    const QString thirty = file("thirty.ss", paramFile(payloadOf(19)));
    const QString noEnd = file("noend.ss", paramFile(payloadOf(24), 'x'));
    const QString short21 = file("short.ss", paramFile(payloadOf(21)));
    QByteArray wrapping = paramFile(payloadOf(24));
    qToLittleEndian<quint32>(0xFFFFFFF9u, wrapping.data() + 2);
    const QString wraps = file("wraps.ss", wrapping);
    const SmartPatch patch{3, 2, 1, 0, 1, 4096};
    const QByteArray patched = QByteArray::fromHex("0302010001") + payloadOf(24).mid(5, 13) +
                               QByteArray::fromHex("00100000") + payloadOf(24).mid(22) + "LX";

    struct Case
    {
        const char* name;
        QString chosen;
        QString settings;
        std::optional<QByteArray> smart;
    };
    const QList<Case> cases = {
        {"chosen as it is", valid, {}, payloadOf(24) + "LX"},
        {"chosen, short payloads too", short21, {}, payloadOf(21) + "LX"},
        {"chosen file of 30 bytes", thirty, valid, std::nullopt},
        {"chosen without 0xAA", noEnd, valid, std::nullopt},
        {"chosen file missing", folder.filePath(u"none.ss"_s), valid, std::nullopt},
        {"chosen folder", folder.path(), {}, std::nullopt},
        {"settings patched", {}, valid, patched},
        {"settings too short to patch", {}, short21, std::nullopt},
        {"settings with a count that wraps", {}, wraps, std::nullopt},
        {"none", {}, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmartExportFile({c.chosen, c.settings, patch}), c.smart) << c.name;
}

class DriveListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::loadEnglishTexts();
        drives.plug(FolderDrives::makeVolume('C', folder.path(), DriveType::Fixed));
        drives.plug(FolderDrives::makeVolume('D', folder.path(), DriveType::CdRom, u"DISC"_s));
        drives.plug(FolderDrives::makeVolume('E', folder.path(), DriveType::Removable, u"DATA"_s));
        DriveVolume usbDisk = FolderDrives::makeVolume('F', folder.path(), DriveType::Fixed);
        usbDisk.usbBus = true;
        drives.plug(usbDisk);
        DriveVolume noMedium = FolderDrives::makeVolume('G', folder.path(), DriveType::Removable);
        noMedium.ready = false;
        drives.plug(noMedium);
        drives.plug(FolderDrives::makeVolume('N', folder.path(), DriveType::Remote, u"SHARE"_s));
        drives.plug(FolderDrives::makeVolume('R', folder.path(), DriveType::RamDisk, u"RAM"_s));
    }

    QTemporaryDir folder;
    FolderDrives drives;
};

TEST_F(DriveListTest, RemovableAndUsbVolumesAreListedFixedOnesOnRequestNeverTheOthers)
{
    const auto texts = [this](bool showFixed) {
        QStringList texts;
        for (const DriveListEntry& entry : ListedDrives(drives, showFixed))
            texts.append(entry.text + u'=' + QChar::fromLatin1(entry.letter));
        return texts;
    };
    EXPECT_EQ(texts(false), (QStringList{u"DATA(E:)=E"_s, u"Removable disk(F:)=F"_s}));
    EXPECT_EQ(texts(true),
              (QStringList{u"Local disk(C:)=C"_s, u"DATA(E:)=E"_s, u"Removable disk(F:)=F"_s}));
    EXPECT_EQ(ListedDrives(drives, false).first().root, folder.path());

    // A volume that arrives is named in the other form, whatever its type.
    EXPECT_EQ(ArrivedDriveEntry(drives, 'E')->text, u"DATA:(E)"_s);
    EXPECT_EQ(ArrivedDriveEntry(drives, 'C')->text, u"Removable disk:(C)"_s);
    EXPECT_EQ(ArrivedDriveEntry(drives, 'D')->text, u"DISC:(D)"_s);
    EXPECT_FALSE(ArrivedDriveEntry(drives, 'G'));
    EXPECT_FALSE(ArrivedDriveEntry(drives, 'Q'));
}

TEST_F(DriveListTest, ThePanelShowsSpaceFileSizeAndTheScreenAsItsModelDescribesIt)
{
    ScreenInfo screen;
    screen.cardType = 24;
    screen.width = 256;
    screen.color = 1;
    screen.dataPolarity = 1;
    screen.outputEnablePolarity = 1;
    screen.scanMode = 5;
    const DriveSpace space{8000000000, 536870912};
    EXPECT_EQ(
        DriveInfoText(space, 1006, u"Screen-1"_s, screen, {}),
        u"Total space:\t\t7.45GB\nFree space:\t\t0.50GB\nFile size:\t\t1006b\n"
        u"Screen-1  Model:  Tarnis-124  Width:256  Height:32  Screen colour: Two colours  \n"
        u"  Data polarity: Positive\nOE polarity: Low active\nScan mode: 1/4 scan, type 5\n"_s);

    // A Smart model takes its polarities from the Smart settings and shows no scan mode; a
    // colour type the list lacks shows no colour.
    screen.cardType = kSmartModel;
    screen.color = 3;
    EXPECT_EQ(DriveInfoText({}, 0, u"S"_s, screen, {0, 7}),
              u"Total space:\t\t0.00GB\nFree space:\t\t0.00GB\nFile size:\t\t0b\n"
              u"S  Model:  Tarnis-137  Width:256  Height:32    "
              u"Data polarity: Negative\nOE polarity: High active\n"_s);
}

class LxtoolExport : public ::testing::Test
{
protected:
    // A saved screen of `cardType` with bordered programs: an image of several kilobytes
    // without any item plug-in.
    QString saveProject(int cardType)
    {
        CProjectDocument doc;
        CScreen* screen = doc.AddScreen();
        screen->cardType = cardType;
        testsupport::borderPrograms(doc, 0, 3);
        const QString path = folder.filePath(u"screen.lx3"_s);
        screen->SetFilePath(path);
        EXPECT_TRUE(doc.SaveAllScreens().ok());
        return path;
    }

    QString drive(const char* name)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(LxtoolExport, WritesTheImageLxtoolCompilesTheClockFileAndTheChosenSmartFile)
{
    const QString project = saveProject(kSmartModel);
    const QString image = folder.filePath(u"image.bin"_s);
    ASSERT_EQ(
        testsupport::runLxtool({u"image"_s, project, u"--image-id"_s, u"4660"_s, u"-o"_s, image})
            .exitCode,
        0);
    const QString chosen = folder.filePath(u"chosen.ss"_s);
    ASSERT_TRUE(testsupport::writeFile(chosen, paramFile(payloadOf(24))));

    const QString root = drive("stick");
    const qint64 before = LocalTimeToTimeT(QDate::currentDate().year(), 1, 1, 0, 0, 0);
    const testsupport::ToolRun run = testsupport::runLxtool(
        {u"export"_s, project, u"--to"_s, root, u"--image-id"_s, u"4660"_s, u"--smart"_s, chosen});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(testsupport::readFile(QDir(root).filePath(u"default.lxs"_s)),
              testsupport::readFile(image));
    // The header, three program headers and their border planes.
    EXPECT_EQ(testsupport::readFile(image).size(), 200 + 3 * (80 + 288) + 2);
    const QByteArray clock = testsupport::readFile(QDir(root).filePath(u"time.lxs"_s));
    ASSERT_EQ(clock.size(), 6);
    EXPECT_TRUE(clock.startsWith("LX"));
    EXPECT_GE(qFromBigEndian<quint32>(clock.constData() + 2), quint32(before));
    EXPECT_EQ(testsupport::readFile(QDir(root).filePath(u"smart.ss"_s)), payloadOf(24) + "LX");

    // Again without the clock file: the old one goes; a chosen file that is none gives no
    // Smart file, and the export still succeeds.
    ASSERT_TRUE(testsupport::writeFile(chosen, paramFile(payloadOf(24), 'x')));
    ASSERT_TRUE(QFile::remove(QDir(root).filePath(u"smart.ss"_s)));
    const testsupport::ToolRun again = testsupport::runLxtool(
        {u"export"_s, project, u"--to"_s, root, u"--no-time"_s, u"--smart"_s, chosen});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(filesIn(root), QStringList{u"default.lxs"_s});
}

TEST_F(LxtoolExport, ADiskThatFillsUpPartWayKeepsTheExportBefore)
{
    const QString project = saveProject(kSmartModel);
    const QString chosen = folder.filePath(u"chosen.ss"_s);
    ASSERT_TRUE(testsupport::writeFile(chosen, paramFile(QByteArray(8192, 'p'))));
    const QString root = drive("stick");
    ASSERT_EQ(
        testsupport::runLxtool({u"export"_s, project, u"--to"_s, root, u"--image-id"_s, u"1"_s})
            .exitCode,
        0);
    const QByteArray image = testsupport::readFile(QDir(root).filePath(u"default.lxs"_s));
    const QByteArray clock = testsupport::readFile(QDir(root).filePath(u"time.lxs"_s));

    // The image and the clock file fit; the Smart file does not.
    testsupport::ToolRun run;
    {
        const testsupport::FileSizeLimit full(4096);
        run = testsupport::runLxtool({u"export"_s, project, u"--to"_s, root, u"--image-id"_s,
                                      u"4660"_s, u"--smart"_s, chosen});
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("[ExportFileFail]")) << run.err.toStdString();
    EXPECT_EQ(filesIn(root), (QStringList{u"default.lxs"_s, u"time.lxs"_s}));
    EXPECT_EQ(testsupport::readFile(QDir(root).filePath(u"default.lxs"_s)), image);
    EXPECT_EQ(testsupport::readFile(QDir(root).filePath(u"time.lxs"_s)), clock);
}

TEST_F(LxtoolExport, RefusesUsageErrorsAndFolders)
{
    const QString project = saveProject(24);
    struct Case
    {
        QStringList arguments;
        int exitCode;
    };
    const QList<Case> cases = {
        {{u"export"_s, project}, 2},
        {{u"export"_s, project, u"--to"_s, drive("a"), u"--time"_s, u"--no-time"_s}, 2},
        {{u"export"_s, u"--to"_s, drive("b")}, 2},
        {{u"export"_s, project, u"--to"_s, folder.filePath(u"none"_s)}, 1},
        {{u"export"_s, folder.filePath(u"none.lx3"_s), u"--to"_s, drive("c")}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testsupport::runLxtool(c.arguments).exitCode, c.exitCode)
            << c.arguments.join(u' ').toStdString();
    EXPECT_TRUE(filesIn(drive("a")).isEmpty());
}

} // namespace
