// The USB-disk export dialog over a drive service of temporary folders: the drives it lists and
// follows while open, the files an export writes (the image as lxtool compiles it), the Smart
// file of a Smart model, the refusals, and the eject after a successful export; and how the
// operate menu opens it.

#include "controls/colour_label.h"
#include "editor/editor_events.h"
#include "editor/tree/program_tree.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "params/smart/smart_settings.h"
#include "platform/drives/installed_drive_service.h"
#include "platform/local_time.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/controller_traffic/usb_export_dialog.h"
#include "shell/frame/main_frame.h"
#include "tests/platform/drive_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using testsupport::FolderDrives;

namespace {

constexpr int kExportedImageIdOffset = 16;
constexpr int kSmartModel = 37;
constexpr quint32 kStick = 0x800010;
constexpr unsigned kExportCommand = 32794;

// Prompts that choose a file as the user would.
class ChoosingPrompts : public testsupport::RecordingPrompts
{
public:
    QString chosen;
    // Runs while a question waits for its answer, as the system's events do.
    std::function<void()> whileAsked;
    QString ChooseFileToOpen(QWidget*, const QString&, const QString&) override { return chosen; }
    bool AskYesNo(QWidget* parent, const QString& key, const QString& detail) override
    {
        if (whileAsked)
            whileAsked();
        return RecordingPrompts::AskYesNo(parent, key, detail);
    }
};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class ExportDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::loadEnglishTexts();
        screen = doc.AddScreen();
        testsupport::borderPrograms(doc, 0, 2);
        screen->SetFilePath(folder.filePath(u"screen.lx3"_s));
        ASSERT_TRUE(doc.SaveAllScreens().ok());
    }

    QString drive(const char* name)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    std::unique_ptr<CUsbExportDialog> open()
    {
        ExportDialogInputs inputs;
        inputs.screen = screen;
        inputs.screenName = u"Screen-1"_s;
        inputs.drives = &drives;
        inputs.prompts = &prompts;
        inputs.smart = &smart;
        auto dialog = std::make_unique<CUsbExportDialog>(inputs);
        opened = dialog->OnInitDialog();
        return dialog;
    }

    template<class Widget> static Widget* control(CUsbExportDialog& dialog, const char* name)
    {
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static QStringList entries(CUsbExportDialog& dialog)
    {
        QStringList texts;
        auto* list = control<QComboBox>(dialog, "drives");
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->itemText(i));
        return texts;
    }

    static QString panel(CUsbExportDialog& dialog)
    {
        return control<QLabel>(dialog, "info")->text();
    }

    // The image lxtool compiles from the saved project with the image id of `image`.
    QByteArray lxtoolImage(const QByteArray& image)
    {
        if (image.size() <= kExportedImageIdOffset + 1)
            return {};
        const int id = qFromBigEndian<quint16>(image.constData() + kExportedImageIdOffset);
        const QString out = folder.filePath(u"lxtool.bin"_s);
        const testsupport::ToolRun run =
            testsupport::runLxtool({u"image"_s, screen->GetFilePath(), u"--image-id"_s,
                                    QString::number(id), u"-o"_s, out});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return testsupport::readFile(out);
    }

    QTemporaryDir folder;
    CProjectDocument doc;
    CScreen* screen = nullptr;
    FolderDrives drives;
    ChoosingPrompts prompts;
    CSmartSettings smart;
    bool opened = false;
};

TEST_F(ExportDialog, ListsRemovableAndUsbDrivesAndFollowsThoseThatComeAndGo)
{
    drives.plug(FolderDrives::makeVolume('C', drive("c"), DriveType::Fixed, {}, 1));
    drives.plug(FolderDrives::makeVolume('D', drive("d"), DriveType::CdRom, {}, 2));
    // A USB hard disk that reports fixed, without a label.
    DriveVolume usbDisk = FolderDrives::makeVolume('F', drive("f"), DriveType::Fixed, {}, 3);
    usbDisk.usbBus = true;
    drives.plug(usbDisk, {2147483648, 1073741824});
    drives.plug(FolderDrives::makeVolume('N', drive("n"), DriveType::Remote, u"SHARE"_s));
    const auto dialog = open();
    ASSERT_TRUE(opened);
    EXPECT_EQ(entries(*dialog), QStringList{u"Removable disk(F:)"_s});
    // The first entry is shown: the image and the clock file together.
    const qint64 files = screen->BuildSendData({}).bytes.size() + 6;
    EXPECT_TRUE(panel(*dialog).startsWith(
        u"Total space:\t\t2.00GB\nFree space:\t\t1.00GB\nFile size:\t\t%1b\nScreen-1"_s.arg(files)))
        << panel(*dialog).toStdString();
    control<QCheckBox>(*dialog, "localDisks")->click();
    EXPECT_EQ(entries(*dialog), (QStringList{u"Local disk(C:)"_s, u"Removable disk(F:)"_s}));

    // A stick labelled DATA arrives on E; the selection stays.
    drives.plug(FolderDrives::makeVolume('E', drive("e"), DriveType::Removable, u"DATA"_s, kStick));
    EXPECT_EQ(entries(*dialog),
              (QStringList{u"Local disk(C:)"_s, u"Removable disk(F:)"_s, u"DATA:(E)"_s}));
    EXPECT_EQ(control<QComboBox>(*dialog, "drives")->currentIndex(), 0);
    // The selected drive leaves: the first entry is shown; the last one leaves: the panel empties.
    drives.unplug('C');
    EXPECT_EQ(entries(*dialog), (QStringList{u"Removable disk(F:)"_s, u"DATA:(E)"_s}));
    EXPECT_TRUE(panel(*dialog).startsWith(u"Total space:\t\t2.00GB"_s));
    drives.unplug('F');
    drives.unplug('E');
    EXPECT_TRUE(entries(*dialog).isEmpty());
    EXPECT_TRUE(panel(*dialog).isEmpty());
    // Into an empty list, the arrival is selected and shown.
    drives.plug(FolderDrives::makeVolume('G', drive("g"), DriveType::Removable, {}, kStick));
    EXPECT_EQ(entries(*dialog), QStringList{u"Removable disk:(G)"_s});
    EXPECT_TRUE(panel(*dialog).startsWith(u"Total space:"_s));
}

TEST_F(ExportDialog, ExportWritesTheImageAsLxtoolCompilesItAndTheClockThenYesEjects)
{
    const QString root = drive("e");
    drives.plug(FolderDrives::makeVolume('E', root, DriveType::Removable, u"DATA"_s, kStick));
    const auto dialog = open();
    ASSERT_TRUE(opened);
    prompts.answerYes = true;
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    control<QPushButton>(*dialog, "exportFile")->click();

    EXPECT_EQ(filesIn(root), (QStringList{u"default.lxs"_s, u"time.lxs"_s}));
    const QByteArray image = testsupport::readFile(QDir(root).filePath(u"default.lxs"_s));
    EXPECT_EQ(image, lxtoolImage(image));
    const QByteArray clock = testsupport::readFile(QDir(root).filePath(u"time.lxs"_s));
    ASSERT_EQ(clock.size(), 6);
    EXPECT_TRUE(clock.startsWith("LX"));
    // Local wall-clock seconds, within a day of the UTC count whatever the zone.
    EXPECT_LT(std::abs(qint64(qFromBigEndian<quint32>(clock.constData() + 2)) - before), 86400);
    EXPECT_EQ(prompts.asked, std::vector<QString>{u"ExportSuccess"_s});
    EXPECT_TRUE(prompts.told.empty());

    // Yes ejected the drive: its entry is gone and the panel is empty, in black.
    EXPECT_EQ(drives.removals, QList<quint32>{kStick + FolderDrives::kNodeOffset});
    EXPECT_TRUE(entries(*dialog).isEmpty());
    EXPECT_TRUE(panel(*dialog).isEmpty());
    EXPECT_EQ(control<CColourLabel>(*dialog, "info")->textColour(), QColor(Qt::black));
}

TEST_F(ExportDialog, ARefusedEjectNamesItsCauseWithTheSystemsWordsAndTheDriveStays)
{
    struct Case
    {
        RemovalFailure failure;
        QString refusal;
        int attempts;
        QString key;
    };
    const Case cases[] = {
        {RemovalFailure::Busy, u"Error unmounting /dev/sdb1: target is busy"_s, 3,
         u"PopUdiskfailure"_s},
        {RemovalFailure::ServiceUnreachable, u"Not connected to D-Bus server"_s, 1,
         u"DiskServiceUnreachable"_s},
        {RemovalFailure::NotAuthorized, u"Not authorized to perform operation"_s, 1,
         u"EjectNotAuthorized"_s},
        {RemovalFailure::Refused, u"Error powering off drive: failed"_s, 1, u"EjectFailed"_s},
    };
    drives.plug(FolderDrives::makeVolume('E', drive("e"), DriveType::Removable, u"DATA"_s, kStick));
    const auto dialog = open();
    prompts.answerYes = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        drives.removals.clear();
        prompts.told.clear();
        drives.refusalsLeft = 3;
        drives.refusalText = c.refusal;
        drives.refusalFailure = c.failure;
        control<QPushButton>(*dialog, "exportFile")->click();
        EXPECT_EQ(drives.removals.size(), c.attempts);
        ASSERT_EQ(prompts.told.size(), 1u);
        EXPECT_EQ(prompts.told[0].key, c.key);
        EXPECT_EQ(prompts.told[0].detail, c.refusal);
        EXPECT_EQ(entries(*dialog), QStringList{u"DATA(E:)"_s});
    }
    // The text names the service that could not be reached.
    EXPECT_TRUE(languageText(u"DiskServiceUnreachable").contains(u"udisks2"_s));
}

TEST_F(ExportDialog, WithoutADriveThePanelAndTheExportSaySoAndTheSystemDiskIsNeverOffered)
{
    // The disk of the root file system, fixed or claiming to be removable, is no drive to offer.
    DriveVolume root = FolderDrives::makeVolume('A', drive("root"), DriveType::Fixed, {}, 1);
    root.systemDisk = true;
    drives.plug(root);
    DriveVolume boot = FolderDrives::makeVolume('B', drive("boot"), DriveType::Removable, {}, 1);
    boot.systemDisk = true;
    drives.plug(boot);
    const auto dialog = open();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(entries(*dialog).isEmpty());
    const QString noDrive = languageText(u"NoRemovableDrive");
    EXPECT_EQ(panel(*dialog), noDrive);
    control<QPushButton>(*dialog, "exportFile")->click();
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_EQ(prompts.told[0].key, u"NoRemovableDrive"_s);

    // A fixed disk is offered only among the local disks, and only as one.
    drives.plug(FolderDrives::makeVolume('C', drive("c"), DriveType::Fixed, {}, 2));
    control<QPushButton>(*dialog, "detectDevice")->click();
    EXPECT_EQ(panel(*dialog), noDrive);
    control<QCheckBox>(*dialog, "localDisks")->click();
    EXPECT_EQ(entries(*dialog), QStringList{u"Local disk(C:)"_s});
    EXPECT_TRUE(panel(*dialog).startsWith(u"Total space:"_s));
}

TEST_F(ExportDialog, YesEjectsOnlyTheDriveWrittenToEvenWhenItLeftDuringTheQuestion)
{
    drives.plug(FolderDrives::makeVolume('E', drive("e"), DriveType::Removable, u"DATA"_s, kStick));
    drives.plug(
        FolderDrives::makeVolume('F', drive("f"), DriveType::Removable, u"OTHER"_s, kStick + 1));
    const auto dialog = open();
    ASSERT_EQ(entries(*dialog).size(), 2);
    prompts.answerYes = true;
    prompts.whileAsked = [this] { drives.unplug('E'); };
    control<QPushButton>(*dialog, "exportFile")->click();
    EXPECT_EQ(prompts.asked, std::vector<QString>{u"ExportSuccess"_s});
    EXPECT_TRUE(drives.removals.isEmpty());
    EXPECT_EQ(entries(*dialog), QStringList{u"OTHER(F:)"_s});
}

TEST_F(ExportDialog, TheClockFileHoldsThePickedTimeAsItReadsEvenInADaylightSavingGap)
{
    const testsupport::ScopedTimeZone berlin("Europe/Berlin");
    const QString root = drive("e");
    drives.plug(FolderDrives::makeVolume('E', root, DriveType::Removable, u"DATA"_s, kStick));
    const auto dialog = open();
    control<QDateEdit>(*dialog, "date")->setDate(QDate(2024, 3, 31));
    control<QTimeEdit>(*dialog, "time")->setTime(QTime(2, 30, 0));
    control<QPushButton>(*dialog, "exportFile")->click();
    const QByteArray clock = testsupport::readFile(QDir(root).filePath(u"time.lxs"_s));
    ASSERT_EQ(clock.size(), 6);
    EXPECT_EQ(qint64(qFromBigEndian<quint32>(clock.constData() + 2)),
              LocalTimeToTimeT(2024, 3, 31, 2, 30, 0));
}

TEST_F(ExportDialog, WithoutTheClockAnOldClockFileGoesAndThePanelCountsOnlyTheImage)
{
    const QString root = drive("e");
    ASSERT_TRUE(testsupport::writeFile(QDir(root).filePath(u"time.lxs"_s), "LXold!"));
    drives.plug(FolderDrives::makeVolume('E', root, DriveType::Removable, u"DATA"_s, kStick));
    const auto dialog = open();
    control<QCheckBox>(*dialog, "adjustTime")->click();
    const qint64 image = screen->BuildSendData({}).bytes.size();
    EXPECT_TRUE(panel(*dialog).contains(u"File size:\t\t%1b\n"_s.arg(image)));
    EXPECT_FALSE(control<QPushButton>(*dialog, "getSystemTime")->isEnabled());

    control<QPushButton>(*dialog, "exportFile")->click();
    EXPECT_EQ(filesIn(root), QStringList{u"default.lxs"_s});
    // No: the drive stays where it is.
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(drives.removals.isEmpty());
    EXPECT_EQ(entries(*dialog), QStringList{u"DATA(E:)"_s});
}

TEST_F(ExportDialog, ASmartModelWritesTheSmartFileOfAValidParameterFileOnly)
{
    const QString root = drive("e");
    drives.plug(FolderDrives::makeVolume('E', root, DriveType::Removable, u"DATA"_s, kStick));
    // Not a Smart model: no parameter file to choose, and none written.
    EXPECT_FALSE(control<QCheckBox>(*open(), "exportSettings")->isEnabled());

    screen->cardType = kSmartModel;
    const QByteArray payload(24, 'p');
    const QString settingsFile = folder.filePath(u"fpga.ss"_s);
    ASSERT_TRUE(testsupport::writeFile(settingsFile,
                                       QByteArray::fromHex("4C5800000000") + payload + '\xAA'));
    smart.parameterFile = settingsFile;
    smart.clockIndex = 9;
    smart.lineCycles = 2048;
    const auto dialog = open();
    auto* settings = control<QCheckBox>(*dialog, "exportSettings");
    EXPECT_TRUE(settings->isEnabled());

    // Without a chosen file, the Smart settings' file takes the settings.
    control<QPushButton>(*dialog, "exportFile")->click();
    const QByteArray patched = QByteArray::fromHex("0900FFFF01") + payload.mid(5, 13) +
                               QByteArray::fromHex("00080000") + payload.mid(22);
    EXPECT_EQ(testsupport::readFile(QDir(root).filePath(u"smart.ss"_s)), patched + "LX");

    // A chosen file of 30 bytes is none: no Smart file, which the dialog names, yet the other
    // files are written and the export succeeds. A cancelled choice unticks the box.
    ASSERT_TRUE(QFile::remove(QDir(root).filePath(u"smart.ss"_s)));
    prompts.chosen = folder.filePath(u"thirty.ss"_s);
    ASSERT_TRUE(testsupport::writeFile(prompts.chosen, QByteArray::fromHex("4C5800000000") +
                                                           QByteArray(23, 'p') + '\xAA'));
    settings->click();
    EXPECT_EQ(control<QLabel>(*dialog, "settingsPath")->text(), prompts.chosen);
    control<QPushButton>(*dialog, "exportFile")->click();
    EXPECT_EQ(filesIn(root), (QStringList{u"default.lxs"_s, u"time.lxs"_s}));
    EXPECT_EQ(prompts.asked.back(), u"ExportSuccess"_s);
    ASSERT_FALSE(prompts.told.empty());
    EXPECT_EQ(prompts.told.back().key, u"SmartFileNotExported"_s);
    EXPECT_EQ(prompts.told.back().detail, prompts.chosen);
    settings->click();
    prompts.chosen.clear();
    settings->click();
    EXPECT_FALSE(settings->isChecked());
    EXPECT_TRUE(control<QLabel>(*dialog, "settingsPath")->text().isEmpty());
}

TEST_F(ExportDialog, AScreenTheControllerCannotHoldIsRefusedAtOpeningAndNoScreenAtExport)
{
    // A Memory setting without memory: every program passes it.
    screen->programMemory = 2;
    open();
    EXPECT_FALSE(opened);
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_EQ(prompts.told[0].key, u"OutOfMemory"_s);

    prompts.told.clear();
    drives.plug(FolderDrives::makeVolume('E', drive("e"), DriveType::Removable, {}, kStick));
    screen = nullptr;
    const auto dialog = open();
    EXPECT_TRUE(opened);
    control<QPushButton>(*dialog, "exportFile")->click();
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_EQ(prompts.told[0].key, u"PleaseSelectAFile"_s);
    EXPECT_TRUE(filesIn(folder.filePath(u"e"_s)).isEmpty());
}

TEST(ExportCommands, TheMenuOpensTheDialogOnceItsChecksPass)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    FolderDrives drives;
    setDriveService(&drives);
    // Nothing selected yet.
    Q_EMIT frame.editorEvents().frameCommandRequested(kExportCommand);
    EXPECT_TRUE(fixture.prompts().told.empty());
    CScreen* screen = testsupport::addSelectedScreen(fixture.app(), 3);
    frame.fileView()->SelectItem({0, -1, -1});

    ASSERT_TRUE(frame.commands().enabledNow(kExportCommand));
    QString title;
    testsupport::onNextModalWindow([&](QWidget* window) {
        title = window->windowTitle();
        window->close();
    });
    Q_EMIT frame.editorEvents().frameCommandRequested(kExportCommand);
    EXPECT_EQ(title, u"Export to USB Disk"_s);

    // The menu's own checks: no program ticked.
    screen->GetProgram(0)->ProgramCheck = 0;
    Q_EMIT frame.editorEvents().frameCommandRequested(kExportCommand);
    ASSERT_FALSE(fixture.prompts().told.empty());
    EXPECT_EQ(fixture.prompts().told.back().key, u"Noarea"_s);
    setDriveService(nullptr);
}

} // namespace
