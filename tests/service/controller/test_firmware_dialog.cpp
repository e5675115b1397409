// The firmware dialog against the simulator on loopback: the version and date it reads, a file
// it downloads, and a file the send routine refuses.

#include "comm/device_records.h"
#include "controls/log/log_line.h"
#include "controls/log/log_list_box.h"
#include "controls/log/log_list_model.h"
#include "model/project/controller_models.h"
#include "model/settings/language_table.h"
#include "service/controller/firmware_dialog.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Answers the file dialog with one path and notes where it opened.
class ChoosingPrompts : public testsupport::RecordingPrompts
{
public:
    QString ChooseFileToOpen(QWidget*, const QString& start, const QString&) override
    {
        starts.append(start);
        return chosen;
    }
    QString chosen;
    QStringList starts;
};

QList<LogLine> logLines(const CFirmwareDialog& dialog)
{
    QList<LogLine> lines;
    const LogListModel* model = dialog.log()->lineModel();
    for (int i = 0; i < model->rowCount(); ++i)
        lines.append(model->line(i));
    return lines;
}

class FirmwareDialogTest : public ::testing::Test
{
protected:
    explicit FirmwareDialogTest(
        const QString& controller = u"medium=net,model=Tarnis-124,firmware=V2.7b,made=86400"_s)
        : f({controller})
    {
        f.frame().commands().service().SetHost(
            std::make_unique<FrameServiceHost>(f.frame(), prompts, testsupport::shortTimings()));
        f.addScreen(kMediumEthernet);
        f.host().foundCards().push_back(CNetworkDevice{});
    }

    // `bytes` as a file the user chooses.
    void choose(const QByteArray& bytes)
    {
        prompts.chosen = folder.filePath(u"chosen.bin"_s);
        QFile file(prompts.chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    testsupport::ServiceFrame f;
    ChoosingPrompts prompts;
    QTemporaryDir folder;
};

// A controller that never answers the first frame of a download.
class SilentFirmwareControllerTest : public FirmwareDialogTest
{
protected:
    SilentFirmwareControllerTest()
        : FirmwareDialogTest(u"medium=net,model=Tarnis-124,withhold=1"_s)
    {}
};

TEST(FirmwareReplies, VersionAndDateTexts)
{
    EXPECT_EQ(FirmwareVersionText(QByteArray::fromHex("56312e30")), u"V1.0"_s);
    // Every byte is one character, those above 127 too.
    EXPECT_EQ(FirmwareVersionText(QByteArray::fromHex("56e9")), u"V\u00e9"_s);
    // Noon of the first day plus 86400 s, in the local zone; bytes after the fourth are ignored.
    EXPECT_EQ(ManufacturingDateText(QByteArray::fromHex("00015180ff")), u"1970,1,2"_s);
    // Counted from noon: 13 hours later is the next day.
    EXPECT_EQ(ManufacturingDateText(QByteArray::fromHex("0000b6d0")), u"1970,1,2"_s);
    EXPECT_EQ(ManufacturingDateText(QByteArray::fromHex("000151")), std::nullopt);
}

TEST_F(FirmwareDialogTest, VersionThenDateAreReadWithOnePress)
{
    CFirmwareDialog dialog(f.host());
    dialog.versionButton()->click();
    ASSERT_TRUE(
        testsupport::processEventsUntil([&] { return dialog.log()->GetCount() == 2; }, 10000));
    EXPECT_EQ(dialog.log()->GetLineText(0), languageText(u"FirmwareVersion") + u":V2.7b"_s);
    EXPECT_EQ(dialog.log()->GetLineText(1), languageText(u"MFRDate") + u":1970,1,2"_s);
    EXPECT_FALSE(f.frame().activity().isBusy());
    // The open dialog keeps the periodic search off.
    EXPECT_FALSE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));
}

TEST_F(FirmwareDialogTest, FileArrivesWholeWithProgressAndEnd)
{
    QByteArray file("LX" + QByteArray(16, '\0') + char(24) + char(0));
    const QByteArray image = testsupport::patternBytes(3500, 9);
    choose(file + image);
    auto dialog = std::make_unique<CFirmwareDialog>(f.host());
    dialog->updateButton()->click();
    EXPECT_FALSE(dialog->versionButton()->isEnabled());
    EXPECT_TRUE(logLines(*dialog).first().text.endsWith(languageText(u"WaitingForInitialization")));
    EXPECT_EQ(f.simulator()->savedFile(1, u"firmware"_s), image);
    ASSERT_TRUE(
        testsupport::processEventsUntil([&] { return !f.frame().activity().isBusy(); }, 20000));
    EXPECT_TRUE(dialog->versionButton()->isEnabled());
    EXPECT_EQ(dialog->progress()->value(), dialog->progress()->maximum());
    EXPECT_GT(dialog->progress()->maximum(), 4);
    EXPECT_EQ(logLines(*dialog).last().text, f.frame().statusPaneText(2));

    // Once closed, the dialog is told nothing more and the periodic search runs again.
    dialog.reset();
    EXPECT_EQ(f.host().firmwareTransferView(), nullptr);
    EXPECT_TRUE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));
}

TEST_F(FirmwareDialogTest, RefusedFileStartsNothingAndSaysWhy)
{
    QByteArray outside("LX" + QByteArray(16, '\0') + char(37) + char(0) + QByteArray(30, '\0'));
    // A Smart model's file whose part B lies beyond its end.
    qToBigEndian<quint32>(5000, outside.data() + 24);
    struct Case
    {
        const char* what;
        QByteArray file;
    };
    const Case cases[] = {
        {"20 bytes", "LX" + QByteArray(18, '\0')},
        {"no LX", "MZ" + QByteArray(18, '\0') + char(24) + QByteArray(100, 'x')},
        {"part B outside the file", outside + QByteArray(10, 'a')},
    };
    CFirmwareDialog dialog(f.host());
    for (const Case& c : cases) {
        prompts.told.clear();
        choose(c.file);
        dialog.updateButton()->click();
        EXPECT_TRUE(dialog.versionButton()->isEnabled()) << c.what;
        EXPECT_FALSE(f.frame().activity().isBusy()) << c.what;
        EXPECT_FALSE(f.frame().activity().sendRoutine().firmwareRunning()) << c.what;
        const LogLine line = logLines(dialog).last();
        EXPECT_EQ(line.textColour, kLogRed) << c.what;
        EXPECT_FALSE(line.text.endsWith(languageText(u"WaitingForInitialization"))) << c.what;
        ASSERT_EQ(prompts.told.size(), 1u) << c.what;
        EXPECT_EQ(prompts.told[0].key, u"FirmwareFileMalformed"_s) << c.what;
    }
}

TEST_F(SilentFirmwareControllerTest, ClosingDuringADownloadEndsTheDownloadAndItsOperation)
{
    choose("LX" + QByteArray(16, '\0') + char(24) + char(0) + testsupport::patternBytes(3500, 9));
    auto dialog = std::make_unique<CFirmwareDialog>(f.host());
    dialog->updateButton()->click();
    ASSERT_TRUE(f.frame().activity().sendRoutine().firmwareRunning());
    ASSERT_TRUE(f.frame().activity().isBusy());

    // No reply can reach the closed dialog: nothing may wait for one.
    dialog.reset();
    EXPECT_FALSE(f.frame().activity().isBusy());
    EXPECT_FALSE(f.frame().activity().sendRoutine().firmwareRunning());
}

} // namespace
