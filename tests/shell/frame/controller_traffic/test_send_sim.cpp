// A screen reaches a simulated controller as a new user sends it: a new screen, a program and an
// area made in the program tree, the project saved, the send command given. What the controller
// saved is compared with lxtool's image of the saved project; faults of the controller end in
// their texts, and the program sends again afterwards. lxtool send and the firmware download go
// the same way.

#include "comm/comm_config.h"
#include "controls/log/log_line.h"
#include "controls/log/log_pane_list.h"
#include "editor/editor_events.h"
#include "editor/tree/program_tree.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "platform/atomic_file.h"
#include "service/reply_texts.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"
#include "tests/comm/sim_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using testsupport::processEventsUntil;

namespace {

constexpr unsigned kSendCommand = 32791;
constexpr int kSentImageIdOffset = 16;
// Enough bordered programs for an image of several transfer blocks.
constexpr int kManyBorderedPrograms = 16;
const QString kComplete = u"The file was sent completely."_s;
const QString kTimeOut = u"The controller did not answer in time."_s;

QString lxtoolPath()
{
    return QStringLiteral(LUMEXA_BUILD_DIR "/bin/lxtool");
}

struct LxtoolRun
{
    int exitCode = -1;
    QString output;
    QString errors;
};

LxtoolRun runLxtoolFor(const QStringList& arguments)
{
    QProcess process;
    testsupport::startTool(process, lxtoolPath(), arguments);
    if (!process.waitForFinished(-1))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The image lxtool compiles from the project file, with the image id the controller received.
QByteArray lxtoolImage(const QString& project, const QByteArray& received)
{
    if (received.size() <= kSentImageIdOffset + 1)
        return {};
    const int imageId = qFromBigEndian<quint16>(received.constData() + kSentImageIdOffset);
    QTemporaryDir folder;
    const QString out = folder.filePath(u"image.bin"_s);
    const LxtoolRun run = runLxtoolFor(
        {u"image"_s, project, u"--image-id"_s, QString::number(imageId), u"-o"_s, out});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    return testsupport::readFile(out);
}

// A main frame whose library reaches only the simulated controllers.
class SimulatedSending
{
public:
    // `searchSerial`: the program runs its serial search and holds the serial line from then on.
    SimulatedSending(const QString& controller, int medium, bool searchSerial = true)
        : SimulatedSending(QStringList{controller}, medium, searchSerial)
    {}
    SimulatedSending(const QStringList& controllers, int medium, bool searchSerial = true)
        : m_medium(medium)
        , simulator(controllers)
    {
        EXPECT_TRUE(simulator.ready());
        EXPECT_TRUE(saveCommConfig(commConfigPath(), simulator.commConfig()));
        // The program's own plug-ins, as lxtool loads them: the text area is sent through them.
        fixture = std::make_unique<testsupport::AppWithFrame>(QStringLiteral(SHELL_PLUGIN_DIR));
        app().comm().SetMainWnd(&frame());
        // A serial controller is known once the serial search found it, as at start-up.
        if (medium == kMediumSerial && searchSerial) {
            app().comm().BeginPortThread(frame().logPane());
            EXPECT_TRUE(
                processEventsUntil([&] { return !app().devices().portDevices().empty(); }, 20000));
        }
    }
    ~SimulatedSending() { QFile::remove(commConfigPath()); }

    CLumexaApp& app() { return fixture->app(); }
    CMainFrame& frame() { return fixture->frame(); }
    CProgramTree& tree() { return *frame().fileView(); }

    // What a user makes in the program tree: a screen, its program and one text area; then more
    // programs, all with custom borders, which make the image several blocks long. `setUp` then
    // sets the screen's parameters, and the project is saved.
    CScreen* makeScreen(const std::function<void(CScreen&)>& setUp = {})
    {
        const ItemIndex screenIndex = *tree().AddScreenNode(false);
        CScreen* screen = app().document().AddScreen();
        tree().SelectCurrentNode();
        screen->communicationType = m_medium;
        tree().AddProgramNode(false);
        CProgram* program = app().document().AddProgram(screenIndex.screen);
        tree().SelectCurrentNode();
        program->ProgramCheck = 1;
        tree().AddAreaNode(nullptr, 1);
        app().document().AddArea(screenIndex.screen, 0, 1);
        tree().SelectCurrentNode();
        testsupport::borderPrograms(app().document(), screenIndex.screen, kManyBorderedPrograms);
        if (setUp)
            setUp(*screen);
        frame().saveOpenScreens();
        return screen;
    }

    // The send command, as the program tree's "Send" asks the frame for it; then the wait for
    // the operation's end.
    void send()
    {
        ASSERT_TRUE(frame().commands().enabledNow(kSendCommand));
        Q_EMIT frame().editorEvents().frameCommandRequested(kSendCommand);
        EXPECT_EQ(frame().progressPane()->text(), u"0%"_s);
        testsupport::watchSendToItsEnd(frame());
    }

    // The progress pane after a transfer that failed: the steps reached, said to have failed.
    void expectProgressFailed()
    {
        const QProgressBar* bar = frame().progressPane();
        EXPECT_LT(bar->value(), bar->maximum());
        EXPECT_TRUE(bar->text().startsWith(u"Failed at "_s)) << bar->text().toStdString();
        EXPECT_EQ(bar->palette().color(QPalette::Highlight), kOperationFailureColour);
    }

    LogLine lastLogLine()
    {
        const LogListModel* model = frame().logPane()->logList()->lineModel();
        return model->rowCount() ? model->line(model->rowCount() - 1) : LogLine{};
    }

    // The lines of the log pane that contain `text`.
    std::vector<LogLine> logLinesWith(const QString& text)
    {
        const LogListModel* model = frame().logPane()->logList()->lineModel();
        std::vector<LogLine> lines;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->line(row).text.contains(text))
                lines.push_back(model->line(row));
        }
        return lines;
    }

    // The program's network search, as at start-up, until it found `count` controllers.
    void findNetworkControllers(std::size_t count)
    {
        app().comm().startNetworkSide(frame().logPane());
        EXPECT_TRUE(processEventsUntil(
            [&] { return app().devices().networkDevices().size() == count; }, 20000));
    }

    int m_medium;
    testsupport::SimulatorProcess simulator;
    std::unique_ptr<testsupport::AppWithFrame> fixture;
};

// The last transfer ended well and controller `controller` saved, as its transfer number
// `transfer`, the image lxtool compiles from the saved project.
void expectCompleteAndEqual(SimulatedSending& s, CScreen* screen, int transfer, int controller = 1)
{
    const LogLine line = s.lastLogLine();
    EXPECT_TRUE(line.text.endsWith(kComplete)) << line.text.toStdString();
    EXPECT_EQ(line.textColour, kLogGreen);
    const QProgressBar* bar = s.frame().progressPane();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(bar->text(), u"100%"_s);
    const QByteArray received = s.simulator.savedFile(controller, u"image"_s, transfer);
    ASSERT_GT(received.size(), 3000);
    EXPECT_EQ(received, lxtoolImage(screen->GetFilePath(), received));
}

TEST(SendingAScreen, ArrivesAsLxtoolCompilesItOverTheNetworkAndASerialLine)
{
    struct Case
    {
        QString controller;
        int medium;
    };
    const Case cases[] = {
        {u"medium=net"_s, kMediumEthernet},
        {u"medium=serial,model=Tarnis-124"_s, kMediumSerial},
    };
    for (const Case& c : cases) {
        SimulatedSending s(c.controller, c.medium);
        CScreen* screen = s.makeScreen();
        s.send();
        expectCompleteAndEqual(s, screen, 1);
    }
}

// A one-colour Tarnis-132 and a full-colour Tarnis-137 on the network, each 128 x 32, found by
// the program's search; the screens sent are made for a one-colour 128 x 32 Tarnis-132, which
// claims the address 127.0.0.1.
const QStringList kTwoModels = {u"medium=net,model=Tarnis-132,color=0"_s,
                                u"medium=net,model=Tarnis-137,color=2"_s};
constexpr int kTarnis132 = 32;
constexpr int kTarnis133 = 33;
constexpr int kTarnis137 = 37;

TEST(SendingAScreen, AScreenThatNamesItsControllerReachesItAlone)
{
    SimulatedSending s(kTwoModels, kMediumEthernet);
    s.findNetworkControllers(2);
    CScreen* screen = s.makeScreen([](CScreen& made) {
        made.cardType = kTarnis132;
        made.controllerAddress = "127.0.0.1";
    });
    s.send();
    expectCompleteAndEqual(s, screen, 1);
    // Once the simulator has ended, everything it received is written.
    ASSERT_TRUE(s.simulator.finish());
    EXPECT_EQ(s.simulator.countLines(u"saved 2 "_s), 0);
    EXPECT_TRUE(s.logLinesWith(u"took the image"_s).empty());
}

// A screen made with File > New names no controller (the address every new screen starts with
// is no found controller's): its image goes, addressed, to each found controller that fits it,
// one whole transfer after the other, and never to the controller of another model between them.
TEST(SendingAScreen, ItsImageGoesToEachFoundControllerThatFitsItAndToNoOther)
{
    SimulatedSending s({kTwoModels[0], kTwoModels[1], kTwoModels[0]}, kMediumEthernet);
    s.findNetworkControllers(3);
    CScreen* screen = s.makeScreen([](CScreen& made) { made.cardType = kTarnis132; });
    Q_EMIT s.frame().editorEvents().frameCommandRequested(kSendCommand);
    EXPECT_EQ(s.frame().progressPane()->text(), u"1 of 2 (127.0.0.1): 0%"_s);
    testsupport::watchSendToItsEnd(s.frame());

    const QByteArray received = s.simulator.savedFile(1, u"image"_s);
    ASSERT_GT(received.size(), 3000);
    EXPECT_EQ(received, lxtoolImage(screen->GetFilePath(), received));
    EXPECT_EQ(s.simulator.savedFile(3, u"image"_s), received);
    ASSERT_TRUE(s.simulator.finish());
    EXPECT_EQ(s.simulator.countLines(u"saved 2 "_s), 0);

    // The log names each controller before its transfer; each transfer ends in green.
    const QString sending = u"Sending the image to the controller at "_s;
    const std::vector<LogLine> named = s.logLinesWith(sending);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_TRUE(
        named[0].text.endsWith(sending + u"127.0.0.1 (Tarnis-132, 128 X 32, Single colour)."_s))
        << named[0].text.toStdString();
    EXPECT_TRUE(
        named[1].text.endsWith(sending + u"127.0.0.3 (Tarnis-132, 128 X 32, Single colour)."_s))
        << named[1].text.toStdString();
    const std::vector<LogLine> complete = s.logLinesWith(kComplete);
    ASSERT_EQ(complete.size(), 2u);
    for (const LogLine& line : complete)
        EXPECT_EQ(line.textColour, kLogGreen);
    EXPECT_TRUE(s.logLinesWith(u"took the image"_s).empty());
    EXPECT_EQ(s.frame().progressPane()->text(), u"2 of 2 (127.0.0.3): 100%"_s);
    EXPECT_EQ(s.frame().activity().sendRoutine().progress().state(),
              TransferProgress::State::Succeeded);
}

// Nothing is sent when every controller the image could reach is known not to fit the screen;
// the user is told why, with the screen and the controllers found.
TEST(SendingAScreen, NothingIsSentWhenNoFoundControllerFitsAndTheUserLearnsWhy)
{
    SimulatedSending s(kTwoModels, kMediumEthernet);
    s.findNetworkControllers(2);
    const QString first = u"127.0.0.1: Tarnis-132, 128 X 32, Single colour"_s;
    const QString second = u"127.0.0.2: Tarnis-137, 128 X 32, Full colour"_s;
    struct Case
    {
        const char* what;
        int cardType;
        QByteArray address;
        QString detail;
    };
    const Case cases[] = {
        {"no controller named, none of its model", kTarnis133, "192.168.2.200",
         u"This screen: Tarnis-133, 128 X 32, Single colour\nControllers found:\n"_s + first +
             u'\n' + second},
        {"names the controller of another model", kTarnis132, "127.0.0.2",
         u"This screen: Tarnis-132, 128 X 32, Single colour\nControllers found:\n"_s + second},
    };
    for (const Case& c : cases) {
        s.makeScreen([&](CScreen& made) {
            made.cardType = c.cardType;
            made.controllerAddress = c.address;
        });
        s.fixture->prompts().told.clear();
        Q_EMIT s.frame().editorEvents().frameCommandRequested(kSendCommand);
        EXPECT_FALSE(s.frame().activity().isBusy()) << c.what;
        ASSERT_EQ(s.fixture->prompts().told.size(), 1u) << c.what;
        EXPECT_EQ(s.fixture->prompts().told[0].key, u"NoControllerFitsScreen"_s) << c.what;
        EXPECT_EQ(s.fixture->prompts().told[0].detail, c.detail) << c.what;
    }
    ASSERT_TRUE(s.simulator.finish());
    EXPECT_EQ(s.simulator.countLines(u"saved"_s), 0);
}

// A serial screen is bound to the controller of its model, not to the first one found: also
// after its model changed, as here, once the new screen had been bound to the first.
TEST(SendingAScreen, ASerialScreenReachesTheControllerOfItsModelAlone)
{
    SimulatedSending s({u"medium=serial,model=Tarnis-124"_s, u"medium=serial,model=Tarnis-137"_s},
                       kMediumSerial);
    ASSERT_TRUE(
        processEventsUntil([&] { return s.app().devices().portDevices().size() == 2; }, 20000));
    CScreen* screen = s.makeScreen([](CScreen& made) { made.cardType = kTarnis137; });
    s.send();
    expectCompleteAndEqual(s, screen, 1, 2);
    ASSERT_TRUE(s.simulator.finish());
    EXPECT_EQ(s.simulator.countLines(u"saved 1 "_s), 0);
}

TEST(SendingAScreen, LostRepliesAreMadeUpByResends)
{
    SimulatedSending s(u"medium=net,drop-rate=0.2"_s, kMediumEthernet);
    CScreen* screen = s.makeScreen();
    s.send();
    expectCompleteAndEqual(s, screen, 1);
}

TEST(SendingAScreen, RefusedBlockEndsTheTransferInRedAndTheNextSendArrives)
{
    SimulatedSending s(u"medium=serial,model=Tarnis-124,error=0x0B:6:3"_s, kMediumSerial);
    CScreen* screen = s.makeScreen();
    s.send();
    EXPECT_TRUE(s.lastLogLine().text.endsWith(u"Packet number error."_s))
        << s.lastLogLine().text.toStdString();
    EXPECT_EQ(s.lastLogLine().textColour, kLogRed);
    EXPECT_TRUE(s.frame().statusPaneText(2).endsWith(u"Packet number error."_s));
    s.expectProgressFailed();

    s.send();
    expectCompleteAndEqual(s, screen, 1);
}

TEST(SendingAScreen, UnansweredFrameEndsInTheTimeOutAndTheProgramSendsAgain)
{
    SimulatedSending s(u"medium=net,withhold=3"_s, kMediumEthernet);
    CScreen* screen = s.makeScreen();
    s.send();
    EXPECT_TRUE(s.lastLogLine().text.endsWith(kTimeOut)) << s.lastLogLine().text.toStdString();
    EXPECT_EQ(s.lastLogLine().textColour, kLogRed);
    s.expectProgressFailed();

    s.send();
    expectCompleteAndEqual(s, screen, 1);
}

TEST(SendingAScreen, AStoppedTransferHasTheLibrarySendNothingMore)
{
    // Every reply held back a little, so that the transfer is surely stopped half-way.
    SimulatedSending s(u"medium=net,delay=40"_s, kMediumEthernet);
    s.makeScreen();
    Q_EMIT s.frame().editorEvents().frameCommandRequested(kSendCommand);
    const QProgressBar* bar = s.frame().progressPane();
    ASSERT_TRUE(processEventsUntil([&] { return bar->value() >= 2; }, 10000));
    ASSERT_LT(bar->value() + 2, bar->maximum());
    // The window that takes the replies goes, as a dialog's may: the transfer ends in red.
    s.frame().activity().sendRoutine().StopTransferOf(s.frame().messageHandle());
    EXPECT_TRUE(s.lastLogLine().text.endsWith(u"the transfer stopped."_s))
        << s.lastLogLine().text.toStdString();

    // Had the library gone on by itself, the controller would have the whole image by now.
    const int framesLeft = bar->maximum() - bar->value();
    processEventsUntil([] { return false; }, 40 * framesLeft + 500);
    EXPECT_EQ(s.simulator.countLines(u"saved 1 image"_s), 0);
}

// `lxtool send` of `project` with image id 4660, reaching the simulated controllers.
LxtoolRun sendWithLxtool(SimulatedSending& s, const QString& project)
{
    QTemporaryDir folder;
    const QString config = folder.filePath(u"Comm.ini"_s);
    if (!saveCommConfig(config, s.simulator.commConfig()))
        return {};
    return runLxtoolFor(
        {u"send"_s, project, u"--image-id"_s, u"4660"_s, u"--comm-config"_s, config});
}

TEST(LxtoolSend, SendsTheSavedProjectAndSaysWhetherTheControllerHasIt)
{
    struct Case
    {
        QString controller;
        int exitCode;
        QString lastLine;
    };
    const Case cases[] = {
        {u"medium=net"_s, 0, kComplete},
        {u"medium=serial,model=Tarnis-124"_s, 0, kComplete},
        {u"medium=net,error=0x0A:1"_s, 1, u"The controller could not receive the data."_s},
        {u"medium=net,withhold=2"_s, 1, kTimeOut},
    };
    for (const Case& c : cases) {
        const int medium = c.controller.contains(u"serial") ? kMediumSerial : kMediumEthernet;
        // lxtool runs the serial search itself, on a line the program must leave free.
        SimulatedSending s(c.controller, medium, false);
        const QString project = s.makeScreen()->GetFilePath();
        const LxtoolRun run = sendWithLxtool(s, project);
        const std::string report = QString(run.output + run.errors).toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << report;
        const QStringList lines = run.output.trimmed().split(u'\n');
        EXPECT_TRUE(lines.first().contains(u":File size:"_s)) << report;
        EXPECT_TRUE(lines.last().endsWith(c.lastLine)) << report;
        if (c.exitCode != 0)
            continue;
        const QByteArray received = s.simulator.savedFile(1, u"image"_s);
        ASSERT_GT(received.size(), kSentImageIdOffset + 1);
        EXPECT_EQ(qFromBigEndian<quint16>(received.constData() + kSentImageIdOffset), 4660);
        EXPECT_EQ(received, lxtoolImage(project, received));
    }
}

TEST(LxtoolSend, TheControllerThatAcceptedFirstDecidesAndAContradictionFailsTheTransfer)
{
    // Both controllers are search targets, so an Ethernet screen's frames go to both; controller
    // 2 stands for a host that answers the searches as a controller and forges the replies.
    struct Case
    {
        const char* what;
        QStringList controllers;
        int exitCode;
        bool conflict;
    };
    const QString refusesEverything = u"medium=net,error=8:1,error=9:1,error=10:1,error=15:1"_s;
    const Case cases[] = {
        {"forged acceptances, the controller refuses",
         {u"medium=net,error=8:1"_s, u"medium=net"_s},
         1,
         true},
        {"forged errors, the controller accepts", {u"medium=net"_s, refusesEverything}, 1, true},
        {"two controllers that agree", {u"medium=net"_s, u"medium=net"_s}, 0, false},
    };
    for (const Case& c : cases) {
        SimulatedSending s(c.controllers, kMediumEthernet, false);
        const QString project = s.makeScreen()->GetFilePath();
        const LxtoolRun run = sendWithLxtool(s, project);
        const std::string report = c.what + (": " + QString(run.output + run.errors).toStdString());
        EXPECT_EQ(run.exitCode, c.exitCode) << report;
        const QString first = s.simulator.place(1);
        const QString second = s.simulator.place(2);
        const bool conflictLogged = run.errors.contains(u"reply conflict"_s) &&
                                    run.errors.contains(first) && run.errors.contains(second);
        EXPECT_EQ(conflictLogged, c.conflict) << report;
        EXPECT_FALSE(run.output.contains(kComplete) && c.exitCode != 0) << report;
        if (c.exitCode != 0)
            continue;
        const QByteArray received = s.simulator.savedFile(1, u"image"_s);
        EXPECT_EQ(received, lxtoolImage(project, received)) << report;
        EXPECT_EQ(s.simulator.savedFile(2, u"image"_s), received) << report;
    }
}

TEST(LxtoolSend, CommSettingsThatCannotBeReadAreAUsageError)
{
    // The library's defaults would search the whole network instead.
    QTemporaryDir folder;
    for (const QString& config : {folder.filePath(u"missing.ini"_s), folder.path()}) {
        const LxtoolRun run =
            runLxtoolFor({u"send"_s, folder.filePath(u"any.lx3"_s), u"--comm-config"_s, config});
        EXPECT_EQ(run.exitCode, 2) << config.toStdString();
        EXPECT_TRUE(run.errors.contains(config)) << run.errors.toStdString();
        EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    }
}

// A firmware file for `type`: "LX", the type at 18; a Smart model's file has part B (`partB`)
// after part A (`partA`) behind its 50-byte header.
QByteArray twoPartFirmwareFile(int type, const QByteArray& partA, const QByteArray& partB)
{
    const bool twoParts = GetCardTypeEntry(type).smart;
    QByteArray header(twoParts ? 50 : 20, '\0');
    header[0] = 'L';
    header[1] = 'X';
    header[18] = char(type);
    if (twoParts) {
        qToBigEndian<quint32>(quint32(partA.size()), header.data() + 20);
        qToBigEndian<quint32>(quint32(partB.size()), header.data() + 24);
    }
    return header + partA + partB;
}

TEST(FirmwareDownload, BothPartsArriveInEveryDialect)
{
    struct Case
    {
        QString controller;
        int medium;
        int type;
        QByteArray partB;
    };
    const QByteArray partA = testsupport::patternBytes(2500, 11);
    const Case cases[] = {
        {u"medium=net,model=Tarnis-137"_s, kMediumEthernet, 37, testsupport::patternBytes(1200, 5)},
        {u"medium=serial,model=Tarnis-137"_s, kMediumSerial, 37, testsupport::patternBytes(700, 3)},
        {u"medium=net,model=Tarnis-124"_s, kMediumEthernet, 24, {}},
    };
    for (const Case& c : cases) {
        SimulatedSending s(c.controller, c.medium);
        CScreen* screen = testsupport::addSelectedScreen(s.app(), c.medium, c.type);
        ASSERT_TRUE(s.frame().activity().sendRoutine().SendFile(
            SendRoutine::kFirmware, twoPartFirmwareFile(c.type, partA, c.partB)));
        ASSERT_TRUE(processEventsUntil([&] { return !s.frame().activity().isBusy(); }, 60000));
        EXPECT_EQ(s.simulator.savedFile(1, u"firmware"_s), partA + c.partB) << screen->cardType;
        // A whole download ends well in both families: in the first the controller's answer to
        // the last block ends it, in the second the closing frame's.
        EXPECT_EQ(s.frame().activity().sendRoutine().progress().state(),
                  TransferProgress::State::Succeeded)
            << c.controller.toStdString();
        EXPECT_TRUE(s.frame().statusPaneText(2).endsWith(u"The firmware update has finished."_s))
            << c.controller.toStdString();
    }
}

} // namespace
