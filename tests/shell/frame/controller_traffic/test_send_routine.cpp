// The send routine's checks before anything leaves, and the menu commands that call it, against a
// recorder of what the main frame hands to the communication library. The fake item plug-ins
// give the areas their bytes.

#include "controls/log/log_line.h"
#include "controls/log/log_pane_list.h"
#include "model/project/controller_models.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "protocol/command_packets.h"
#include "service/sending/screen_send.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/model/project/project_support.h"
#include "tests/shell/shell_test_support.h"

#include <QAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct RoutinePacket
{
    PacketType packet;
    std::optional<bool> firmware;
};

class SendRoutineTest : public ::testing::Test
{
protected:
    SendRoutineTest()
    {
        app().SetPacketSender([this](const PacketType& packet, std::optional<bool> firmware) {
            if (packet.data != MakeCmdPacket11())
                sent.push_back({packet, firmware});
        });
        screen = testsupport::addSelectedScreen(app(), kMediumEthernet);
        testsupport::placeArea(*screen->GetProgram(0), 1, 0, 0, 32, 16);
        scribelet.setSendData(QByteArray(100, 'a'));
    }

    CLumexaApp& app() { return fixture.app(); }
    CMainFrame& frame() { return fixture.frame(); }
    SendRoutine& routine() { return frame().activity().sendRoutine(); }
    std::vector<testsupport::RecordingPrompts::Told>& told() { return fixture.prompts().told; }
    QStringList logTexts()
    {
        QStringList texts;
        const LogListModel* model = frame().logPane()->logList()->lineModel();
        for (int i = 0; i < model->rowCount(); ++i)
            texts.append(model->line(i).text);
        return texts;
    }
    bool compiled()
    {
        const std::vector<std::string> calls = fakeplugins::calls();
        return std::any_of(calls.begin(), calls.end(), [](const std::string& call) {
            return call.find("BuildSendData") != std::string::npos;
        });
    }

    testsupport::AppWithFrame fixture{fakeplugins::pluginFolder()};
    fakeplugins::FakeItemControl scribelet{u"Scribelet"_s};
    CScreen* screen = nullptr;
    std::vector<RoutinePacket> sent;
};

TEST_F(SendRoutineTest, RefusalsBeforeTheImageIsBuiltSendAndCompileNothing)
{
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        bool silent;
        QString told; // empty: nothing is said
        QString lead; // the name that stands before the text
    };
    const Case cases[] = {
        {"no program ticked",
         [this] { screen->GetProgram(0)->ProgramCheck = 0; },
         false,
         u"Noarea"_s,
         {}},
        {"overlapping areas",
         [this] { testsupport::placeArea(*screen->GetProgram(0), 1, 31, 15, 8, 8); }, false,
         u"ContainOverlappingRegions"_s, u"Program-1"_s},
        {"serial, no controller",
         [this] { screen->communicationType = kMediumSerial; },
         false,
         u"SerialPortIsClosed"_s,
         {}},
        {"serial, no controller, silent",
         [this] { screen->communicationType = kMediumSerial; },
         true,
         {},
         {}},
        {"relay without its address",
         [this] {
             screen->communicationType = kMediumRelay;
             screen->controllerAddress.clear();
         },
         false,
         u"Relevance"_s,
         {}},
        {"USB disk",
         [this] { screen->communicationType = kMediumUsbDisk; },
         false,
         u"NoControllerConnection"_s,
         {}},
        {"nothing selected",
         [this] { frame().SetSelectedItem({}); },
         true,
         u"PleaseSelectAFile"_s,
         {}},
    };
    for (const Case& c : cases) {
        testsupport::RecordingPrompts& prompts = fixture.prompts();
        prompts.told.clear();
        fakeplugins::clearCalls();
        screen = testsupport::addSelectedScreen(app(), kMediumEthernet);
        testsupport::placeArea(*screen->GetProgram(0), 1, 0, 0, 32, 16);
        c.arrange();
        EXPECT_FALSE(routine().SendFile(SendRoutine::kSendScreen, {}, nullptr, c.silent)) << c.what;
        EXPECT_TRUE(sent.empty()) << c.what;
        EXPECT_FALSE(frame().activity().isBusy()) << c.what;
        EXPECT_FALSE(compiled()) << c.what;
        ASSERT_EQ(prompts.told.size(), c.told.isEmpty() ? 0u : 1u) << c.what;
        if (!c.told.isEmpty()) {
            EXPECT_EQ(prompts.told[0].key, c.told) << c.what;
            EXPECT_EQ(prompts.told[0].lead, c.lead) << c.what;
            EXPECT_EQ(prompts.told[0].detail, QString()) << c.what;
        }
    }
}

// Programs without an area or a border would clear the sign: the user is asked first, and No
// sends and compiles nothing.
TEST_F(SendRoutineTest, AScreenWhoseProgramsShowNothingIsSentOnlyWhenTheUserSaysSo)
{
    std::vector<QString>& asked = fixture.prompts().asked;
    CScreen* bordered = testsupport::addSelectedScreen(app(), kMediumEthernet);
    bordered->GetProgram(0)->BorderType = 1;
    EXPECT_TRUE(routine().SendFile(SendRoutine::kSendScreen));
    EXPECT_TRUE(asked.empty());
    routine().EndTransfer(false);
    frame().activity().EndDeviceOperation();
    sent.clear();

    testsupport::addSelectedScreen(app(), kMediumEthernet);
    fakeplugins::clearCalls();
    EXPECT_FALSE(routine().SendFile(SendRoutine::kSendScreen));
    EXPECT_EQ(asked, std::vector<QString>{u"SendEmptyScreen"_s});
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(compiled());
    EXPECT_FALSE(frame().activity().isBusy());

    fixture.prompts().answerYes = true;
    EXPECT_TRUE(routine().SendFile(SendRoutine::kSendScreen));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SendRoutineTest, FramesOneByteOverTwoMegabytesNeedTheLargeMemory)
{
    constexpr qint64 kFrameBytes = 2097153;
    // The frames of a dialect-3 transfer add 28 bytes each to the image: find the area's bytes
    // that make them total one byte more than 2 MB.
    const auto totalFor = [&](int content) {
        scribelet.setSendData(QByteArray(content, 'c'));
        screen->programMemory = 1;
        return PrepareScreenSend(*screen, {}, DialectEthernet).series.totalBytes;
    };
    const int guess = 2039500;
    const int content = guess + int(kFrameBytes - totalFor(guess));
    ASSERT_EQ(totalFor(content), kFrameBytes);

    screen->programMemory = 0;
    EXPECT_FALSE(routine().SendFile(SendRoutine::kSendScreen));
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(told().size(), 1u);
    EXPECT_EQ(told()[0].key, u"OutOfMemory"_s);
    // The size is logged all the same.
    EXPECT_TRUE(logTexts().last().endsWith(u"Screen-1:File size:2048KB"_s))
        << logTexts().last().toStdString();

    screen->programMemory = 1;
    EXPECT_TRUE(routine().SendFile(SendRoutine::kSendScreen));
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(told().size(), 1u);
    EXPECT_TRUE(logTexts().last().endsWith(u"Screen-1:File size:2048KB"_s));
}

TEST_F(SendRoutineTest, SecondRequestWhileATransferRunsIsIgnored)
{
    ASSERT_TRUE(routine().SendFile(SendRoutine::kSendScreen));
    ASSERT_EQ(sent.size(), 1u);
    // The data frame left the queue as it went out; the header and the block wait.
    EXPECT_EQ(routine().queuedCount(), 3u);
    for (const int operation :
         {SendRoutine::kSendScreen, SendRoutine::kSetClock, SendRoutine::kReadBack}) {
        EXPECT_FALSE(routine().SendFile(operation)) << operation;
    }
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(routine().queuedCount(), 3u);
    EXPECT_TRUE(told().empty());
}

QByteArray firmwareFile(int type, int size)
{
    QByteArray file(size, 'f');
    file[0] = 'L';
    file[1] = 'X';
    file[18] = char(type);
    return file;
}

TEST_F(SendRoutineTest, MalformedFirmwareIsRefusedBeforeAnythingIsSent)
{
    constexpr int kSmartModel = 37;
    struct Case
    {
        const char* what;
        QByteArray file;
    };
    QByteArray partBOutside = firmwareFile(kSmartModel, 200);
    partBOutside.replace(20, 8, QByteArray::fromHex("00000000000000C9"));
    const Case cases[] = {
        {"20 bytes", firmwareFile(24, 20)},
        {"no LX", QByteArray(100, 'f')},
        {"a Smart model's file of 21 bytes", firmwareFile(kSmartModel, 21)},
        {"a Smart model's file of 49 bytes", firmwareFile(kSmartModel, 49)},
        {"part B outside the file", partBOutside},
    };
    for (const Case& c : cases) {
        told().clear();
        EXPECT_FALSE(routine().SendFile(SendRoutine::kFirmware, c.file)) << c.what;
        ASSERT_EQ(told().size(), 1u) << c.what;
        EXPECT_EQ(told()[0].key, u"FirmwareFileMalformed"_s) << c.what;
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(frame().activity().isBusy());

    // A well-formed file goes out with the flag of a firmware transfer, and its first frame stays
    // queued until the controller acknowledges it.
    ASSERT_TRUE(routine().SendFile(SendRoutine::kFirmware, firmwareFile(24, 2020)));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].firmware, std::optional<bool>(true));
    EXPECT_EQ(routine().queuedCount(), 5u);
}

TEST_F(SendRoutineTest, MenuCommandsReachTheRoutine)
{
    const auto run = [&](unsigned id) {
        QAction* action = frame().commands().action(id);
        ASSERT_TRUE(frame().commands().enabledNow(id)) << id;
        action->setEnabled(true);
        action->trigger();
    };
    // Clearing the display waits for the user's yes.
    run(32793);
    ASSERT_EQ(fixture.prompts().asked.size(), 1u);
    EXPECT_EQ(fixture.prompts().asked[0], u"DeleteThisData"_s);
    EXPECT_TRUE(sent.empty());
    fixture.prompts().answerYes = true;
    run(32793);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].packet.data, MakeCmdPacket12A3(DialectEthernet));
    frame().activity().EndDeviceOperation();

    run(32790);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].packet.data, MakeCmdPacket04(DialectEthernet));
    frame().activity().EndDeviceOperation();

    run(32791);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(uchar(sent[2].packet.data.at(2)), 8);
    // While it runs the send command is greyed.
    EXPECT_FALSE(frame().commands().enabledNow(32791));
}

} // namespace
