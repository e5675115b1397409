// The wizard's Smart settings step in the program, over the main frame's own host, against a
// simulated Smart controller on loopback: a settings file sent from the step reaches the
// controller in its pieces and comes back through the query, the acknowledgements and a missing
// one end in their status texts, and a new name reaches the controller's search answer.

#include "comm/comm_config.h"
#include "comm/device_records.h"
#include "controls/buttons/menu_button.h"
#include "controls/colour_label.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "params/smart/smart_file_list.h"
#include "params/smart/smart_file_picker.h"
#include "params/smart/smart_param_block.h"
#include "params/smart/smart_settings.h"
#include "params/smart/smart_settings_page.h"
#include "params/smart/smart_settings_page_rules.h"
#include "params/wizard/screen_param_wizard.h"
#include "protocol/packet_type.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/commands/windows/params_windows.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"
#include "tests/comm/sim_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::processEventsUntil;

namespace {

constexpr int kSmartModel = 37;
constexpr int kUserKey = 1025;
const QString kController = u"SMART-1"_s;
// Long enough for the controller's answers on loopback; the page's own waits are shortened to
// this for the tests that end in a time-out.
constexpr int kAnswerWait_ms = 10000;
constexpr int kShortWait_ms = 3000;

// 1500 bytes, two pieces of a send: a header of settings other than a fresh record's, then a
// point table that differs from piece to piece.
QByteArray twoPieceBlock()
{
    CSmartSettings settings;
    settings.clockIndex = 3;
    settings.colorType = 1;
    settings.channelOrder[0] = 2;
    settings.channelOrder[1] = 1;
    settings.moduleWidth = 40;
    settings.moduleHeight = 32;
    settings.litRows = 4;
    settings.lineCycles = 2048;
    QByteArray block = SmartBlockHeader(settings, kUserKey);
    for (int i = int(block.size()); i < 1500; ++i)
        block.append(char(i * 11 + i / 1000));
    return block;
}

// How the controller is reached: the two reply families answer the page differently.
struct Medium
{
    const char* name;
    int screenMedium;
    const char* queryCode; // as the simulator reports it
};

const Medium kMedia[] = {
    {"net", kMediumEthernet, "0x19"},
    {"serial", kMediumSerial, "0x11"},
};

// A main frame whose library reaches only one simulated Smart controller, found by the frame's
// own search, a settings file of the user's, and a screen bound to the controller.
class SmartSettingsInTheProgram : public testing::TestWithParam<Medium>
{
protected:
    // `verbose`: the simulator reports every request it answers.
    void start(bool verbose = false)
    {
        simulator = std::make_unique<testsupport::SimulatorProcess>(
            QStringList{u"medium=%1,model=Tarnis-137,id=%2,name=Hall"_s.arg(
                QString::fromLatin1(GetParam().name), kController)},
            verbose ? QStringList{u"--verbose"_s} : QStringList{});
        ASSERT_TRUE(simulator->ready());
        ASSERT_TRUE(saveCommConfig(commConfigPath(), simulator->commConfig()));
        fixture = std::make_unique<testsupport::AppWithFrame>();
        CLumexaApp& app = fixture->app();
        app.comm().SetMainWnd(&frame());
        // A serial controller is known once the serial search found it, as at start-up.
        if (GetParam().screenMedium == kMediumSerial)
            app.comm().BeginPortThread(frame().logPane());
        theSmartSettings() = CSmartSettings();
        theFPGAFileList() = CSmartFileList(folder.filePath(u"app"_s), folder.filePath(u"user"_s));
        ASSERT_TRUE(theFPGAFileList()
                        .SaveNew(twoPieceBlock(), u"Hall modules"_s, kUserKey, kFpgaUserFolder)
                        .saved);
        ASSERT_TRUE(processEventsUntil(
            [&] {
                return !app.devices().networkDevices().empty() ||
                       !app.devices().portDevices().empty();
            },
            20000));
        CScreen* screen = testsupport::addSelectedScreen(app, GetParam().screenMedium, kSmartModel);
        screen->deviceId = kController;
    }
    void TearDown() override
    {
        wizard.reset();
        fixture.reset();
        QFile::remove(commConfigPath());
        theSmartSettings() = CSmartSettings();
        theFPGAFileList() = CSmartFileList(QString(), QString());
    }

    CMainFrame& frame() { return fixture->frame(); }
    CSmartSettingsPage& page() { return *wizard->smartSettingsPage(); }

    // The wizard on the screen, as the screen parameter command opens it: its Smart step asks
    // the chosen controller at once. Waits for the answer to be applied.
    void openWizard()
    {
        wizard = std::make_unique<CScreenParamWizard>(frame().commands().params().host(), 0, 0,
                                                      &frame());
        ASSERT_EQ(page().deviceList()->currentText(), kController);
        waitForTheQuerysAnswer();
    }
    // The controller's block unlocks Smart-setting, rename and send.
    void waitForTheQuerysAnswer()
    {
        ASSERT_FALSE(page().wizardButton()->isEnabled());
        ASSERT_TRUE(
            processEventsUntil([&] { return page().wizardButton()->isEnabled(); }, kAnswerWait_ms))
            << "the query's answer did not reach the page";
    }
    // The user drops the settings tree and double-clicks the file.
    void chooseSettingsFile(int key)
    {
        page().settingsButton()->click();
        page().settingsTree()->SelectItemByData(key);
        page().settingsTree()->OnChosen();
        ASSERT_TRUE(processEventsUntil([&] { return page().selectedKey() == key; }));
    }
    bool statusEndsWith(QStringView key)
    {
        return page().statusLine()->text().endsWith(languageText(key));
    }
    bool waitForStatus(QStringView key, int timeout_ms = kAnswerWait_ms)
    {
        return processEventsUntil([&] { return statusEndsWith(key); }, timeout_ms);
    }

    QTemporaryDir folder;
    std::unique_ptr<testsupport::SimulatorProcess> simulator;
    std::unique_ptr<testsupport::AppWithFrame> fixture;
    std::unique_ptr<CScreenParamWizard> wizard;
};

// What the user sees of the record on the page.
struct PageShows
{
    int clock;
    int dataPolarity;
    int oePolarity;
    bool use138;
    QString scan;
    QString refreshRate;
    QString settingsName;

    explicit PageShows(CSmartSettingsPage& page)
        : clock(page.clockList()->currentIndex())
        , dataPolarity(page.dataPolarityList()->currentIndex())
        , oePolarity(page.oePolarityList()->currentIndex())
        , use138(page.use138Check()->isChecked())
        , scan(page.scanLabel()->text())
        , refreshRate(page.refreshRateLabel()->text())
        , settingsName(page.settingsButton()->text())
    {}
    bool operator==(const PageShows&) const = default;
};

void expectSameSettings(const CSmartSettings& actual, const CSmartSettings& expected)
{
    EXPECT_EQ(actual.clockIndex, expected.clockIndex);
    EXPECT_EQ(actual.colorType, expected.colorType);
    EXPECT_EQ(actual.dataPolarity, expected.dataPolarity);
    EXPECT_EQ(actual.oePolarity, expected.oePolarity);
    EXPECT_EQ(actual.use138, expected.use138);
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(actual.channelOrder[channel], expected.channelOrder[channel]) << channel;
    EXPECT_EQ(actual.moduleWidth, expected.moduleWidth);
    EXPECT_EQ(actual.moduleHeight, expected.moduleHeight);
    EXPECT_EQ(actual.litRows, expected.litRows);
    EXPECT_EQ(actual.lineCycles, expected.lineCycles);
}

TEST_P(SmartSettingsInTheProgram, SentFileArrivesPatchedAndComesBackThroughTheQuery)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openWizard());
    // A card that was sent nothing answers with fresh settings.
    EXPECT_EQ(theSmartSettings().moduleWidth, 16);
    EXPECT_EQ(page().selectedKey(), 0);

    ASSERT_NO_FATAL_FAILURE(chooseSettingsFile(kUserKey));
    EXPECT_EQ(theSmartSettings().moduleWidth, 40);
    // The user changes what the page offers before sending.
    page().clockList()->setCurrentIndex(9);
    page().OnClockChanged(9);
    page().dataPolarityList()->setCurrentIndex(1);
    page().OnDataPolarityChanged(1);
    page().use138Check()->click();
    ASSERT_TRUE(page().sendButton()->isEnabled());
    page().sendButton()->click();
    EXPECT_FALSE(page().sendButton()->isEnabled());

    // Both pieces acknowledged.
    ASSERT_TRUE(waitForStatus(u"SetScreenParam")) << page().statusLine()->text().toStdString();
    EXPECT_TRUE(page().sendButton()->isEnabled());
    const std::optional<QByteArray> sent = SmartSendPayload(twoPieceBlock(), theSmartSettings());
    ASSERT_TRUE(sent);
    EXPECT_EQ(std::uint8_t(sent->at(0)), 9);
    EXPECT_EQ(std::uint8_t(sent->at(4)), 0);
    EXPECT_EQ(simulator->savedFile(1, u"smart"_s), *sent);
    EXPECT_EQ(theFPGAFileList().ReadData(theFPGAFileList().IndexOfKey(kUserKey)), twoPieceBlock())
        << "the stored file is not changed by a send";
    CSmartSettings expected;
    ASSERT_TRUE(ApplyParameterBlock(expected, *sent));
    const PageShows afterSend(page());

    // Changed again without sending, then the controller chosen anew: its block wins.
    page().clockList()->setCurrentIndex(0);
    page().OnClockChanged(0);
    page().deviceList()->setCurrentIndex(0);
    page().OnDeviceChanged(0);
    page().deviceList()->setCurrentIndex(1);
    page().OnDeviceChanged(1);
    ASSERT_NO_FATAL_FAILURE(waitForTheQuerysAnswer());
    expectSameSettings(theSmartSettings(), expected);
    EXPECT_EQ(PageShows(page()), afterSend);
    EXPECT_EQ(page().selectedKey(), kUserKey);

    // The page opened afresh on fresh settings shows the controller's.
    wizard.reset();
    theSmartSettings() = CSmartSettings();
    ASSERT_NO_FATAL_FAILURE(openWizard());
    expectSameSettings(theSmartSettings(), expected);
    const PageShows reopened(page());
    EXPECT_EQ(reopened, afterSend);
    EXPECT_EQ(reopened.clock, 9);
    EXPECT_EQ(reopened.dataPolarity, 1);
    EXPECT_FALSE(reopened.use138);
    EXPECT_EQ(reopened.scan, u"1/8"_s);
    EXPECT_EQ(reopened.refreshRate, u"%1Hz"_s.arg(ComputeRefreshRate(expected)));
    EXPECT_EQ(reopened.settingsName, u"Hall modules"_s);
}

TEST_P(SmartSettingsInTheProgram, MissingAcknowledgementEndsInTheTimeOut)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    ASSERT_NO_FATAL_FAILURE(openWizard());
    // The page holds the frame's polling: the query was the last request before the send. The
    // controller never answers the second piece, the third request from now.
    ASSERT_TRUE(simulator->waitForLine(u"request 1 code=%1"_s.arg(GetParam().queryCode)));
    const int answered = simulator->countLines(u"request 1 "_s);
    ASSERT_TRUE(simulator->command(u"fault 1 withhold=%1"_s.arg(answered + 3)));
    page().setWaits(kShortWait_ms, kShortWait_ms);
    ASSERT_NO_FATAL_FAILURE(chooseSettingsFile(kUserKey));
    page().sendButton()->click();
    EXPECT_FALSE(page().sendButton()->isEnabled());
    ASSERT_TRUE(waitForStatus(u"SendTimeOut")) << page().statusLine()->text().toStdString();
    EXPECT_TRUE(page().sendButton()->isEnabled());
    EXPECT_EQ(page().pendingBlocks(), 1);
    EXPECT_EQ(simulator->countLines(u"withheld 1 "_s), 1);
}

// A refused piece is not an acknowledgement: the send ends at once with the controller's reason,
// never with "SetScreenParam".
TEST_P(SmartSettingsInTheProgram, RefusedPieceEndsTheSendWithTheControllersReason)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openWizard());
    const QString pieceCode = GetParam().screenMedium == kMediumSerial ? u"0x10"_s : u"0x18"_s;
    ASSERT_TRUE(simulator->command(u"fault 1 error=%1:3:2"_s.arg(pieceCode)));
    ASSERT_NO_FATAL_FAILURE(chooseSettingsFile(kUserKey));
    page().sendButton()->click();
    ASSERT_TRUE(
        processEventsUntil([&] { return page().sendButton()->isEnabled(); }, kAnswerWait_ms));
    EXPECT_EQ(page().pendingBlocks(), 0);
    EXPECT_FALSE(page().hasTimer(CSmartSettingsPage::kSendTimer));
    EXPECT_FALSE(statusEndsWith(u"SetScreenParam")) << page().statusLine()->text().toStdString();
}

TEST_P(SmartSettingsInTheProgram, NewNameReachesTheSearchAnswer)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openWizard());
    EXPECT_EQ(page().deviceNameEdit()->text(), u"Hall"_s);
    page().deviceNameEdit()->setText(u"Gate é"_s);
    page().setWaits(kShortWait_ms, kShortWait_ms);
    page().renameButton()->click();
    ASSERT_TRUE(waitForStatus(u"SuccessfullyModified"))
        << page().statusLine()->text().toStdString();
    EXPECT_TRUE(simulator->waitForLine(u"smart 1 renamed Gate é"_s));
    // The answer came: the rename's time-out says nothing when it ends.
    ASSERT_TRUE(processEventsUntil(
        [&] { return !page().hasTimer(CSmartSettingsPage::kRenameTimer); }, kAnswerWait_ms));
    EXPECT_TRUE(statusEndsWith(u"SuccessfullyModified"));

    // The controller's own search answer carries the new name; the network is searched anew here
    // (the serial line stays the program's).
    if (GetParam().screenMedium != kMediumEthernet)
        return;
    testsupport::MessageRecorder searcher;
    fixture->app().comm().searchNetworkAgain(&searcher);
    ASSERT_TRUE(searcher.waitForCount(WM_DEVICE_EVENT, 1)) << searcher.describe();
    const std::vector<WindowMessage> found = searcher.withId(WM_DEVICE_EVENT);
    const auto* card = std::any_cast<CNetworkDevice>(&found[0].payload);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->cardName, u"Gate é"_s);
}

INSTANTIATE_TEST_SUITE_P(Media, SmartSettingsInTheProgram, testing::ValuesIn(kMedia),
                         [](const testing::TestParamInfo<Medium>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
