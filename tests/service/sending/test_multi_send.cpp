// The multi-screen send window against three simulated controllers on loopback, each reached
// through its own relay address: what each controller saves is the image the screen compiles to,
// a broadcast goes out as one transfer, and one controller's silence stops its row alone.

#include "controls/counting_progress_bar.h"
#include "controls/lists/checked_list.h"
#include "model/image/screen_image.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "service/sending/multi_send.h"
#include "service/sending/multi_send_dialog.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidgetItem>
#include <QtEndian>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::Literals::StringLiterals;
using testsupport::processEventsUntil;

namespace {

constexpr int kImageIdOffset = 16;
constexpr int kPrograms = 12;
constexpr int kTransferEnd = 15;

const QStringList kThreeControllers{u"medium=net"_s, u"medium=net"_s, u"medium=net"_s};

// The image a screen compiles to under the id the controller received: what lxtool writes.
QByteArray expectedImage(CScreen& screen, const QByteArray& received)
{
    if (received.size() <= kImageIdOffset + 1)
        return {};
    const quint16 id = qFromBigEndian<quint16>(received.constData() + kImageIdOffset);
    ScreenImageInputs inputs;
    inputs.imageId = [id] { return id; };
    return screen.BuildSendData(inputs).bytes;
}

// A screen of model `cardType` with several programs (an image of several blocks) reached at
// `address`.
CScreen* addSendableScreen(testsupport::ServiceFrame& f, int medium, const QString& address,
                           int cardType = 24)
{
    CScreen* screen = f.addScreen(medium, cardType, address.toLatin1());
    testsupport::borderPrograms(f.app().document(), f.app().document().GetScreenCount() - 1,
                                kPrograms);
    return screen;
}

CMultiSendDialog* openWindow(testsupport::ServiceFrame& f)
{
    f.frame().commands().service().ShowMultiSend();
    return f.frame().commands().service().multiSendWindow();
}

QString statusOf(CMultiSendDialog* window, int row)
{
    return window->list()->topLevelItem(row)->text(CMultiSendDialog::kStatusColumn);
}

void sendAndWait(testsupport::ServiceFrame& f, CMultiSendDialog* window)
{
    window->OnSend();
    ASSERT_TRUE(window->sending());
    ASSERT_TRUE(f.frame().activity().isBusy());
    ASSERT_TRUE(processEventsUntil([&] { return !window->sending(); }, 30000));
    EXPECT_FALSE(f.frame().activity().isBusy());
}

// The transfer identifiers of the start frames (code 8) each controller received.
std::map<int, std::set<int>> transferIds(testsupport::SimulatorProcess& simulator)
{
    static const QRegularExpression start(u"^request (\\d+) code=0x08 w1=(\\d+)"_s);
    std::map<int, std::set<int>> ids;
    for (const QString& line : simulator.lines()) {
        const QRegularExpressionMatch match = start.match(line);
        if (match.hasMatch())
            ids[match.captured(1).toInt()].insert(match.captured(2).toInt());
    }
    return ids;
}

TEST(MultiSendLists, DirectModeTakesRelayScreensAndBroadcastAddsEthernetOnesUnderTheSourceName)
{
    testsupport::ServiceFrame f;
    // Screen 0 on Ethernet comes first: the source list leaves it out, so its positions and the
    // screens' indexes differ from there on.
    f.addScreen(kMediumEthernet, 24, "127.0.0.1:7001");
    f.addScreen(kMediumRelay, 24, "127.0.0.1:7002");
    f.addScreen(kMediumRelay, 24, {})->controllerAddress.clear();
    f.addScreen(kMediumRelay, 24, "127.0.0.1:7004")->GetProgram(0)->ProgramCheck = 0;
    f.addScreen(kMediumRelay, 24, "127.0.0.1:7005");
    f.addScreen(kMediumSerial, 24, "127.0.0.1:7006");
    const CProjectDocument& document = f.app().document();
    const ScreenNameOf nameOf = [](int screen) { return u"S%1"_s.arg(screen); };

    std::vector<int> sources;
    for (const MultiSendSource& source : multiSendSources(document, nameOf))
        sources.push_back(source.screen);
    EXPECT_EQ(sources, (std::vector<int>{1, 2, 3, 4, 5}));

    const auto direct = multiSendEntries(document, MultiSendMode::DirectConnect, {}, nameOf);
    ASSERT_EQ(direct.size(), 2u);
    EXPECT_EQ(direct[0].screen, 1);
    EXPECT_EQ(direct[0].name, u"S1"_s);
    EXPECT_EQ(direct[1].address, "127.0.0.1:7005");

    const MultiSendSource source{4, u"S4"_s};
    const auto broadcast = multiSendEntries(document, MultiSendMode::Broadcast, source, nameOf);
    ASSERT_EQ(broadcast.size(), 3u);
    EXPECT_EQ(broadcast[0].screen, 0);
    EXPECT_EQ(broadcast[0].address, "127.0.0.1:7001");
    for (const MultiSendEntry& entry : broadcast)
        EXPECT_EQ(entry.name, u"S4"_s);
    EXPECT_TRUE(multiSendEntries(document, MultiSendMode::Broadcast, {}, nameOf).empty());

    // The window keeps each source's screen index beside its position.
    CMultiSendDialog* window = openWindow(f);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->sourceList()->count(), 5);
    EXPECT_EQ(window->sourceList()->itemData(3).toInt(), 4);
    EXPECT_FALSE(window->sourceList()->isEnabled());
    window->modeList()->setCurrentIndex(1);
    EXPECT_TRUE(window->sourceList()->isEnabled());
    EXPECT_EQ(window->list()->topLevelItemCount(), 3);
}

TEST(MultiSendRows, RepliesMoveTheirRowOnAndARefusedEndStillCountsTheRowAsDone)
{
    EXPECT_EQ(decodeMultiSendReply((5 << 8) | 7).row, 5);
    EXPECT_EQ(decodeMultiSendReply((5 << 8) | 7).result, 7);
    EXPECT_EQ(decodeMultiSendReply(LPARAM(-1) << 8).row, -1);

    MultiSendRows rows;
    const MultiSendRow first = multiSendRow(0, {"a", "b"}, "127.0.0.1:1");
    EXPECT_EQ(first.unsent, 1);
    EXPECT_EQ(first.address, "127.0.0.1:1");
    rows.add(first);
    rows.add(multiSendRow(1, {"a"}, "127.0.0.1:2"));
    const MultiSendRow third = multiSendRow(2, {"a", "b", "c"}, "127.0.0.1:3");
    rows.add(third);

    // The library sends the next frame itself; the row only counts it.
    EXPECT_EQ(rows.onReply(8, 0, 0).kind, MultiSendStep::Continue);
    EXPECT_EQ(rows.onReply(10, 0, 0).kind, MultiSendStep::Waiting);
    EXPECT_EQ(first.rest->takeNext(), QByteArray("b"));

    // The controller refuses the closing frame: the row is over, and says why.
    MultiSendStep step = rows.onReply(kTransferEnd, 1, 3);
    EXPECT_EQ(step.kind, MultiSendStep::Completed);
    EXPECT_FALSE(step.success);
    EXPECT_FALSE(step.status.endsWith(languageText(u"FileSendComplete")));
    EXPECT_EQ(rows.completed(), 1);

    // A refusal stops the row and its chain: nothing more of it may go out.
    step = rows.onReply(9, 2, 3);
    EXPECT_EQ(step.kind, MultiSendStep::Failed);
    EXPECT_FALSE(third.rest->takeNext());
    EXPECT_EQ(rows.onReply(10, 2, 0).kind, MultiSendStep::Ignored);
    EXPECT_EQ(rows.onReply(8, 7, 0).kind, MultiSendStep::Ignored);
    EXPECT_EQ(rows.running(), 1);
    EXPECT_TRUE(rows.timeOut(0));
    EXPECT_FALSE(rows.timeOut(0));
    EXPECT_EQ(rows.running(), 0);
}

// A row's frames stay with its chain while the library sends them and go when the row ends, with
// the thread that ends it: the library's thread does not release them one by one.
TEST(MultiSendRows, ARowLetsGoOfItsFramesWhenItEnds)
{
    const QByteArray frame(1000, 'b');
    MultiSendRows rows;
    MultiSendRow row = multiSendRow(0, {QByteArray("a"), frame}, "127.0.0.1:1");
    const std::shared_ptr<TransferChain> chain = row.rest;
    rows.add(std::move(row));
    std::optional<QByteArray> sent = chain->takeNext();
    ASSERT_EQ(sent, frame);
    sent.reset(); // the library is done with it
    EXPECT_FALSE(frame.isDetached());
    EXPECT_EQ(rows.onReply(kTransferEnd, 0, 0).kind, MultiSendStep::Completed);
    EXPECT_TRUE(frame.isDetached());
}

// Rows still running when the send is dropped (a new send, the window going) stop their chains.
TEST(MultiSendRows, ForgettingTheRowsStopsTheirTransfers)
{
    const MultiSendRow row = multiSendRow(0, {"a", "b", "c"}, "127.0.0.1:1");
    {
        MultiSendRows rows;
        rows.add(row);
        rows.clear();
        EXPECT_FALSE(row.rest->takeNext());
    }
    const MultiSendRow kept = multiSendRow(1, {"a", "b"}, "127.0.0.1:2");
    {
        MultiSendRows rows;
        rows.add(kept);
    }
    EXPECT_FALSE(kept.rest->takeNext());
}

// The controllers answer as fast as they can, while the worker still starts the later rows. A row
// is registered on the interface thread in the same step that sends its first frame, before any
// reply can be handled, so even the fastest answer finds its row.
TEST(MultiSendDirect, EachControllerSavesItsOwnScreensImage)
{
    testsupport::ServiceFrame f(kThreeControllers, {u"--busy-poll=2000"_s});
    ASSERT_TRUE(f.simulator()->ready());
    std::vector<CScreen*> screens;
    for (int controller = 1; controller <= 3; ++controller)
        screens.push_back(addSendableScreen(f, kMediumRelay, f.simulator()->place(controller)));
    CMultiSendDialog* window = openWindow(f);
    ASSERT_EQ(window->list()->topLevelItemCount(), 3);

    sendAndWait(f, window);
    for (int controller = 1; controller <= 3; ++controller) {
        const int row = controller - 1;
        EXPECT_TRUE(statusOf(window, row).endsWith(languageText(u"FileSendComplete")))
            << statusOf(window, row).toStdString();
        const QByteArray received = f.simulator()->savedFile(controller, u"image"_s);
        ASSERT_GT(received.size(), 1000) << controller;
        EXPECT_EQ(received, expectedImage(*screens[row], received)) << controller;
    }
}

TEST(MultiSendBroadcast, EveryControllerSavesTheSourceImageFromOneTransfer)
{
    testsupport::ServiceFrame f(kThreeControllers, {u"--verbose"_s});
    ASSERT_TRUE(f.simulator()->ready());
    // A screen on Ethernet first: it is a target only, and the chosen source is screen 2.
    addSendableScreen(f, kMediumEthernet, f.simulator()->place(1));
    addSendableScreen(f, kMediumRelay, f.simulator()->place(2));
    CScreen* source = addSendableScreen(f, kMediumRelay, f.simulator()->place(3));
    CMultiSendDialog* window = openWindow(f);
    window->modeList()->setCurrentIndex(1);
    window->sourceList()->setCurrentIndex(1);
    ASSERT_EQ(window->list()->topLevelItemCount(), 3);
    EXPECT_EQ(window->list()->topLevelItem(0)->text(CMultiSendDialog::kScreenColumn),
              f.host().screenNodeText(2));

    sendAndWait(f, window);
    EXPECT_TRUE(window->sourceList()->isEnabled());
    const QByteArray first = f.simulator()->savedFile(1, u"image"_s);
    ASSERT_GT(first.size(), 1000);
    EXPECT_EQ(first, expectedImage(*source, first));
    for (int controller = 2; controller <= 3; ++controller)
        EXPECT_EQ(f.simulator()->savedFile(controller, u"image"_s), first) << controller;
    const auto ids = transferIds(*f.simulator());
    ASSERT_EQ(ids.size(), 3u);
    for (const auto& [controller, perController] : ids)
        EXPECT_EQ(perController, ids.begin()->second) << controller;
    EXPECT_EQ(ids.begin()->second.size(), 1u);
}

CCountingProgressBar* barOf(CMultiSendDialog* window, int row)
{
    return dynamic_cast<CCountingProgressBar*>(window->list()->itemWidget(
        window->list()->topLevelItem(row), CCheckedList::kProgressColumn));
}

// Two screens: one controller takes its whole image, the other refuses its first block. Each
// bar counts the frames answered and never passes its total; the done row's bar is full and
// green, the refused one's hatched red where it stopped; each status shows whole in its tip.
TEST(MultiSendProgress, EachBarCountsItsFramesAndEndsAsItsTransferDid)
{
    testsupport::ServiceFrame f({u"medium=net"_s, u"medium=net,error=0x0A:1"_s});
    ASSERT_TRUE(f.simulator()->ready());
    for (int controller = 1; controller <= 2; ++controller)
        addSendableScreen(f, kMediumRelay, f.simulator()->place(controller));
    CMultiSendDialog* window = openWindow(f);
    ASSERT_EQ(window->list()->topLevelItemCount(), 2);
    sendAndWait(f, window);

    EXPECT_TRUE(statusOf(window, 0).endsWith(languageText(u"FileSendComplete")));
    CCountingProgressBar* done = barOf(window, 0);
    ASSERT_TRUE(done);
    EXPECT_GT(done->upper(), 2);
    EXPECT_EQ(done->pos(), done->upper());
    EXPECT_EQ(done->outcome(), CCountingProgressBar::Outcome::Succeeded);

    EXPECT_FALSE(statusOf(window, 1).endsWith(languageText(u"FileSendComplete")));
    CCountingProgressBar* refused = barOf(window, 1);
    ASSERT_TRUE(refused);
    EXPECT_LT(refused->pos(), refused->upper());
    EXPECT_EQ(refused->outcome(), CCountingProgressBar::Outcome::Failed);

    CCheckedList* list = window->list();
    for (int row = 0; row < 2; ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        const QString status = item->text(CMultiSendDialog::kStatusColumn);
        EXPECT_EQ(item->toolTip(CMultiSendDialog::kStatusColumn), status) << row;
        const bool fits = list->fontMetrics().horizontalAdvance(status) <
                          list->columnWidth(CMultiSendDialog::kStatusColumn);
        EXPECT_TRUE(fits || list->textElideMode() != Qt::ElideNone) << row;
    }
    // The usual statuses fit their column.
    window->show();
    window->resize(window->minimumSizeHint());
    EXPECT_LT(list->fontMetrics().horizontalAdvance(statusOf(window, 0)),
              list->columnWidth(CMultiSendDialog::kStatusColumn));
}

// Controller 2 never answers its fourth request: its row times out, the frame's operation ends
// at once, and the other rows still finish while no search comes between their frames.
TEST(MultiSendFaults, ASilentControllerTimesOutItsRowAlone)
{
    testsupport::ServiceFrame f({u"medium=net"_s, u"medium=net,withhold=4"_s, u"medium=net"_s});
    ASSERT_TRUE(f.simulator()->ready());
    for (int controller = 1; controller <= 3; ++controller)
        addSendableScreen(f, kMediumRelay, f.simulator()->place(controller));
    CMultiSendDialog* window = openWindow(f);
    window->OnSend();
    window->close();
    EXPECT_TRUE(window->isHidden());
    ASSERT_TRUE(processEventsUntil([&] { return !window->sending(); }, 30000));
    EXPECT_FALSE(f.frame().activity().isBusy());

    EXPECT_TRUE(statusOf(window, 1).endsWith(languageText(u"SendTimeOut")))
        << statusOf(window, 1).toStdString();
    for (int row : {0, 2})
        EXPECT_TRUE(statusOf(window, row).endsWith(languageText(u"FileSendComplete")))
            << row << statusOf(window, row).toStdString();
    EXPECT_TRUE(f.simulator()->waitForLine(u"withheld 2"_s));
    // Closed while sending, it came back at the end; closed now, it goes.
    EXPECT_TRUE(window->isVisible());
    window->close();
    EXPECT_TRUE(
        processEventsUntil([&] { return !f.frame().commands().service().multiSendWindow(); }));
}

// Nobody answers at these ports; the test plays the replies. A refusal on row 0 ends the frame's
// operation, yet the periodic search stays off while row 1 still waits, until its time-out.
TEST(MultiSendFaults, ARefusedRowEndsTheOperationButNoSearchComesBeforeTheOthersEnd)
{
    testsupport::ServiceFrame f;
    addSendableScreen(f, kMediumRelay, u"127.0.0.1:7001"_s);
    addSendableScreen(f, kMediumRelay, u"127.0.0.1:7002"_s);
    CMultiSendDialog* window = openWindow(f);
    window->OnSend();
    const QString sending = languageText(u"SendingData");
    ASSERT_TRUE(processEventsUntil([&] {
        return statusOf(window, 0).endsWith(sending) && statusOf(window, 1).endsWith(sending);
    }));
    EXPECT_FALSE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));

    sendMessage(window, WM_MULTI_SEND_REPLY, 8, (0 << 8) | 3);
    EXPECT_FALSE(f.frame().activity().isBusy());
    EXPECT_FALSE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));
    EXPECT_TRUE(window->sending());

    ASSERT_TRUE(processEventsUntil([&] { return !window->sending(); }, 10000));
    EXPECT_TRUE(statusOf(window, 1).endsWith(languageText(u"SendTimeOut")));
    EXPECT_TRUE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));
}

// The library sends a row's frames itself; a window that goes mid-send takes its transfers with
// it: the controller gets at most the frame already on its way, and no image.
TEST(MultiSendFaults, AWindowThatGoesMidSendStopsItsTransfers)
{
    testsupport::ServiceFrame f({u"medium=net,delay=40"_s}, {u"--verbose"_s});
    ASSERT_TRUE(f.simulator()->ready());
    addSendableScreen(f, kMediumRelay, f.simulator()->place(1));
    CMultiSendDialog* window = openWindow(f);
    window->OnSend();
    CCountingProgressBar* bar = barOf(window, 0);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(processEventsUntil([&] { return bar->pos() >= 1; }));
    ASSERT_GT(bar->upper(), 4);
    delete window;

    const int sent = f.simulator()->countLines(u"request "_s);
    EXPECT_FALSE(f.simulator()->waitForLine(u"saved"_s, 500));
    EXPECT_LE(f.simulator()->countLines(u"request "_s), sent + 1);
    EXPECT_FALSE(f.frame().activity().isBusy());
}

// A one-colour Tarnis-132 and a full-colour Tarnis-137, found by the program's search, each
// reached at the address it claims; both screens are made for the Tarnis-132. In either mode the
// row of the Tarnis-137 is not sent and says why; the Tarnis-132 takes its image.
TEST(MultiSendFit, ARowWhoseControllerDoesNotFitTheImagesScreenIsNotSent)
{
    constexpr int kTarnis132 = 32;
    testsupport::ServiceFrame f(
        {u"medium=net,model=Tarnis-132"_s, u"medium=net,model=Tarnis-137,color=2"_s});
    ASSERT_TRUE(f.simulator()->ready());
    ASSERT_TRUE(processEventsUntil([&] { return f.host().foundCards().size() == 2; }, 20000));
    addSendableScreen(f, kMediumRelay, u"127.0.0.1"_s, kTarnis132);
    addSendableScreen(f, kMediumRelay, u"127.0.0.2"_s, kTarnis132);
    CMultiSendDialog* window = openWindow(f);
    for (const int mode : {0, 1}) {
        window->modeList()->setCurrentIndex(mode);
        ASSERT_EQ(window->list()->topLevelItemCount(), 2) << mode;
        sendAndWait(f, window);
        EXPECT_TRUE(statusOf(window, 0).endsWith(languageText(u"FileSendComplete")))
            << statusOf(window, 0).toStdString();
        EXPECT_TRUE(statusOf(window, 1).endsWith(
            u"The screen was not sent: the controller at 127.0.0.2 is not made for this screen "
            u"(Tarnis-137, 128 X 32, Full colour)."_s))
            << statusOf(window, 1).toStdString();
        EXPECT_EQ(barOf(window, 1)->outcome(), CCountingProgressBar::Outcome::Failed) << mode;
    }
    ASSERT_TRUE(f.simulator()->finish());
    EXPECT_EQ(f.simulator()->countLines(u"saved 1 image"_s), 2);
    EXPECT_EQ(f.simulator()->countLines(u"saved 2 "_s), 0);
}

// A screen whose programs show nothing would clear its sign: the user is asked first, and No
// starts nothing.
TEST(MultiSendWindow, AScreenThatShowsNothingIsSentOnlyWhenTheUserSaysSo)
{
    testsupport::ServiceFrame f;
    f.addScreen(kMediumRelay, 24, "127.0.0.1:7001");
    CMultiSendDialog* window = openWindow(f);
    window->OnSend();
    EXPECT_EQ(f.prompts.asked, std::vector<QString>{u"SendEmptyScreen"_s});
    EXPECT_FALSE(window->sending());
    EXPECT_FALSE(f.frame().activity().isBusy());
}

TEST(MultiSendWindow, OneInstanceAndF12ShowsTheRepeatControls)
{
    testsupport::ServiceFrame f;
    f.addScreen(kMediumRelay, 24, "127.0.0.1:7001");
    CMultiSendDialog* window = openWindow(f);
    EXPECT_EQ(openWindow(f), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->repeatEdit()->isHidden());
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &f12);
    EXPECT_FALSE(window->repeatEdit()->isHidden());
    EXPECT_FALSE(window->startRepeatButton()->isHidden());
    EXPECT_FALSE(window->stopRepeatButton()->isHidden());
}

TEST(MultiSendWindow, TheFrameMayGoWhileASendRuns)
{
    auto f = std::make_unique<testsupport::ServiceFrame>();
    addSendableScreen(*f, kMediumRelay, u"127.0.0.1:7001"_s);
    CMultiSendDialog* window = openWindow(*f);
    window->OnSend();
    ASSERT_TRUE(window->sending());
    // The window ends the frame's operation as it goes, before the frame's parts go.
    f.reset();
}

} // namespace
