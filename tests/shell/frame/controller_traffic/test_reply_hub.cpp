// The main frame's device operations and the replies that end them, posted as the
// communication library posts them, against a recorder of what the frame hands to the library.

#include "tests/shell/reply_hub_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace replyhubtest;

TEST_F(ReplyHubTest, FirstFamilyTransferSendsFrameAfterFrameUntilFinished)
{
    startImage(DialectSerial);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].firmware, std::optional<bool>(false));
    EXPECT_EQ(sent[0].packet.device, 3);
    EXPECT_EQ(lastSentCode(), 0x0F);
    EXPECT_TRUE(frame().activity().isBusy());
    EXPECT_TRUE(frame().hasTimer(ControllerActivity::kOperationTimeoutTimer));
    EXPECT_FALSE(frame().hasTimer(ControllerActivity::kNetworkPollTimer));
    EXPECT_EQ(operationText(), u"Sending data..."_s);

    post(WM_DEVICE_REPLY, 15, 1);
    // The next frame's operation took over the status text at once.
    EXPECT_EQ(operationText(), u"Sending data..."_s);
    EXPECT_TRUE(logLines().last().text.endsWith(u"The transfer was started."_s));
    EXPECT_EQ(lastSentCode(), 0x0A);
    // One step for each frame the controller accepted; full only once it has the whole file.
    EXPECT_EQ(frame().progressPane()->maximum(), 5);
    EXPECT_EQ(progress(), 1);
    post(WM_DEVICE_REPLY, 10, 1);
    EXPECT_EQ(lastSentCode(), 0x0B);
    // The second accepted block leaves the last one to send.
    for (int block = 1; block <= 2; ++block)
        post(WM_DEVICE_REPLY, 11, 1);
    EXPECT_EQ(sent.size(), 5u);
    EXPECT_EQ(frame().activity().sendRoutine().queuedCount(), 0u);
    EXPECT_EQ(progress(), 4);
    EXPECT_EQ(frame().progressPane()->text(), u"80%"_s);

    const qsizetype linesBefore = logLines().size();
    post(WM_DEVICE_REPLY, 11, 171);
    EXPECT_EQ(operationText(), u"The file was sent completely."_s);
    EXPECT_EQ(operationColour(), kOperationSuccessColour);
    ASSERT_EQ(logLines().size(), linesBefore + 1);
    EXPECT_EQ(logLines().last().text, frame().statusPaneText(2));
    EXPECT_EQ(logLines().last().textColour, kLogGreen);
    EXPECT_EQ(frame().activity().sendRoutine().progressMaximum(), 0);
    EXPECT_EQ(frame().progressPane()->text(), u"100%"_s);
    EXPECT_EQ(sent.size(), 5u);
    EXPECT_FALSE(frame().activity().isBusy());
    EXPECT_TRUE(frame().hasTimer(ControllerActivity::kNetworkPollTimer));
    EXPECT_FALSE(frame().hasTimer(ControllerActivity::kOperationTimeoutTimer));
}

TEST_F(ReplyHubTest, LastFrameAcceptedWithoutCompletionIsToldNotWaitedFor)
{
    startImage(DialectSerial);
    for (const int kind : {15, 10, 11, 11})
        post(WM_DEVICE_REPLY, WPARAM(kind), 1);
    ASSERT_EQ(sent.size(), 5u);
    // The controller accepts the last block as any other: nothing is left to send, and no
    // operation waits for a time-out that must come.
    post(WM_DEVICE_REPLY, 11, 1);
    EXPECT_EQ(sent.size(), 5u);
    EXPECT_FALSE(frame().activity().isBusy());
    EXPECT_EQ(operationText(),
              u"The controller took every frame but did not confirm the transfer."_s);
    EXPECT_EQ(operationColour(), kOperationFailureColour);
    EXPECT_EQ(logLines().last().textColour, kLogRed);
}

TEST_F(ReplyHubTest, RefusalsShowTheirTextInRedAndStopTheTransfer)
{
    struct Case
    {
        MessageId family;
        int kind;
        int result;
        QString text;
        bool success;
        bool logged; // a transfer that stopped is told in the log too
    };
    const Case cases[] = {
        {WM_DEVICE_REPLY, 11, 170, u"The firmware update has finished."_s, false, true},
        {WM_DEVICE_REPLY, 11, 99, u"The controller did not answer in time."_s, false, true},
        {WM_DEVICE_REPLY, 10, 2, u"Checksum error."_s, false, true},
        {WM_DEVICE_REPLY, 1, 1, u"The clock was set."_s, true, false},
        {WM_DEVICE_REPLY, 77, 1, QString(), true, false},
        {WM_DEVICE_REPLY2, 10, 6, u"Block sequence number error."_s, false, true},
        {WM_DEVICE_REPLY2, 14, 0, u"The network address was set."_s, true, false},
        {WM_DEVICE_REPLY2, 15, 42, u"The controller did not answer in time."_s, false, true},
        {WM_DEVICE_REPLY2, 10000, 0, u"The controller did not answer in time."_s, false, false},
    };
    for (const Case& c : cases) {
        startImage(c.family == WM_DEVICE_REPLY ? DialectSerial : DialectEthernet);
        sent.clear();
        frame().logPane()->OnClearLog();
        post(c.family, WPARAM(c.kind), c.result);
        EXPECT_EQ(operationText(), c.text) << c.kind << ' ' << c.result;
        EXPECT_EQ(operationColour(), c.success ? kOperationSuccessColour : kOperationFailureColour)
            << c.kind << ' ' << c.result;
        EXPECT_FALSE(frame().activity().isBusy());
        if (!c.success) {
            EXPECT_TRUE(sent.empty()) << c.kind << ' ' << c.result;
        }
        // The progress pane says that the transfer failed, at the step it reached.
        EXPECT_EQ(frame().progressPane()->text(), c.success ? u"0%"_s : u"Failed at 0%"_s)
            << c.kind << ' ' << c.result;
        ASSERT_EQ(logLines().size(), c.logged ? 1 : 0) << c.kind << ' ' << c.result;
        if (c.logged) {
            EXPECT_EQ(logLines()[0].text, frame().statusPaneText(2));
            EXPECT_EQ(logLines()[0].textColour, kLogRed);
        }
    }
}

TEST_F(ReplyHubTest, SecondFamilyFollowUps)
{
    // A firmware block accepted: "Sending data" alone, and the next frame of the firmware.
    startFirmware(DialectEthernet, 2);
    post(WM_DEVICE_REPLY2, 12, 0);
    EXPECT_EQ(operationText(), u"Sending data..."_s);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(lastSentCode(), 0x0C);
    EXPECT_EQ(sent[1].firmware, std::optional<bool>(true));

    // A start without a progress maximum leaves the bar alone and still sends the next frame.
    frame().activity().EndDeviceOperation();
    startImage(DialectEthernet);
    frame().activity().sendRoutine().SetProgressMaximum(0);
    const int before = progress();
    const int beforeMaximum = frame().progressPane()->maximum();
    post(WM_DEVICE_REPLY2, 8, 0);
    EXPECT_EQ(progress(), before);
    EXPECT_EQ(frame().progressPane()->maximum(), beforeMaximum);
    EXPECT_EQ(lastSentCode(), 9);
    EXPECT_TRUE(logLines().last().text.endsWith(u"The transfer was started."_s));
}

TEST_F(ReplyHubTest, FirmwareDownloadBarStartsFromNothing)
{
    // A transfer that stopped half-way left the bar standing.
    frame().progressPane()->setRange(0, 10);
    frame().progressPane()->setValue(3);
    startFirmware(DialectSerial, 3);
    EXPECT_EQ(progress(), 0);
    // The start's acceptance is the download's first step of five.
    post(WM_DEVICE_REPLY, 238, 1);
    EXPECT_EQ(frame().progressPane()->maximum(), 5);
    EXPECT_EQ(progress(), 1);
}

TEST_F(ReplyHubTest, ControllerThatAsksToWaitGetsTheSameFrameAfterThreeSeconds)
{
    OwnerWindow owner;
    startFirmware(DialectScreenAddress, 1, &owner);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].packet.address, "127.0.0.7");

    post(WM_DEVICE_REPLY2, 11, 9);
    EXPECT_EQ(frame().statusPaneText(2), QString());
    // The controller expects nothing else during its pause: the frame stays busy in the same
    // operation, without a time-out and without the search.
    EXPECT_TRUE(frame().activity().isBusy());
    EXPECT_EQ(frame().activity().operation().dialect(), DialectScreenAddress);
    EXPECT_EQ(frame().activity().operation().owner(), &owner);
    EXPECT_FALSE(frame().hasTimer(ControllerActivity::kNetworkPollTimer));
    EXPECT_FALSE(frame().hasTimer(ControllerActivity::kOperationTimeoutTimer));
    EXPECT_FALSE(frame().activity().sendRoutine().SendFile(SendRoutine::kReadBack));

    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sent.size() >= 2; }, 10000));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].packet.data, sent[0].packet.data);
    EXPECT_EQ(sent[1].firmware, std::optional<bool>(true));
    EXPECT_GE(sent[1].at_ms - sent[0].at_ms, SendRoutine::kResendDelay_ms);
    EXPECT_EQ(searches, 0);
    EXPECT_TRUE(frame().activity().isBusy());
    EXPECT_TRUE(frame().hasTimer(ControllerActivity::kOperationTimeoutTimer));
    // The start, the length, one block and the closing frame: none was acknowledged yet.
    EXPECT_EQ(frame().activity().sendRoutine().queuedCount(), 4u);
}

TEST_F(ReplyHubTest, TransferWhoseReplyWindowClosedStopsInRed)
{
    auto owner = std::make_unique<OwnerWindow>();
    startFirmware(DialectEthernet, 2, owner.get());
    ASSERT_EQ(sent.size(), 1u);
    // The dialog closes while its download runs; the controller's acceptance still arrives.
    owner.reset();
    post(WM_DEVICE_REPLY2, 11, 0);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(frame().activity().isBusy());
    EXPECT_EQ(frame().activity().sendRoutine().queuedCount(), 0u);
    const LogLine line = logLines().last();
    EXPECT_EQ(QString(line.text).remove(kTimePrefix),
              u"The window that started the transfer was closed; the transfer stopped."_s);
    EXPECT_EQ(line.textColour, kLogRed);
}

TEST_F(ReplyHubTest, ResendThatCannotHappenSaysSoInRed)
{
    // A stray reply ends the pause and a new transfer takes the queue: the resend is dropped at
    // once.
    startFirmware(DialectEthernet, 1);
    post(WM_DEVICE_REPLY2, 11, 9);
    ASSERT_TRUE(frame().activity().sendRoutine().resendPending());
    sent.clear();
    post(WM_DEVICE_REPLY, 1, 1);
    startImage(DialectSerial);
    EXPECT_FALSE(frame().activity().sendRoutine().resendPending());
    const LogLine line = logLines().last();
    EXPECT_EQ(QString(line.text).remove(kTimePrefix),
              u"The frame the controller asked to wait for could not be sent again."_s);
    EXPECT_EQ(line.textColour, kLogRed);
    // Only the new transfer's frame went out.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ReplyHubTest, LateOrStrayRepliesContinueNothing)
{
    struct Reply
    {
        MessageId family;
        int kind;
        int result;
    };
    struct Case
    {
        const char* what;
        int dialect;
        int firmwareBlocks;        // 0: the screen's image
        std::vector<Reply> ending; // how the transfer ended; none: it still runs
        Reply stray;
    };
    // clang-format off
    const Case cases[] = {
        {"image timed out, then accepted", DialectSerial, 0,
         {{WM_DEVICE_REPLY, 10000, 0}}, {WM_DEVICE_REPLY, 15, 1}},
        {"image refused, then accepted", DialectEthernet, 0,
         {{WM_DEVICE_REPLY2, 8, 0}, {WM_DEVICE_REPLY2, 9, 6}}, {WM_DEVICE_REPLY2, 9, 0}},
        {"image complete, then accepted", DialectSerial, 0,
         {{WM_DEVICE_REPLY, 15, 1}, {WM_DEVICE_REPLY, 10, 1}, {WM_DEVICE_REPLY, 11, 1},
          {WM_DEVICE_REPLY, 11, 1}, {WM_DEVICE_REPLY, 11, 171}},
         {WM_DEVICE_REPLY, 11, 1}},
        {"download refused, then asked to wait", DialectEthernet, 1,
         {{WM_DEVICE_REPLY2, 11, 0}, {WM_DEVICE_REPLY2, 12, 6}}, {WM_DEVICE_REPLY2, 11, 9}},
        {"download closed, then asked to wait", DialectEthernet, 1,
         {{WM_DEVICE_REPLY2, 11, 0}, {WM_DEVICE_REPLY2, 12, 0}, {WM_DEVICE_REPLY2, 13, 0},
          {WM_DEVICE_REPLY2, 16, 0}},
         {WM_DEVICE_REPLY2, 11, 9}},
        {"download acknowledged, then accepted", DialectSerial, 1,
         {{WM_DEVICE_REPLY, 238, 1}, {WM_DEVICE_REPLY, 236, 1}, {WM_DEVICE_REPLY, 237, 1}},
         {WM_DEVICE_REPLY, 237, 1}},
        {"download running, image block accepted", DialectSerial, 1, {},
         {WM_DEVICE_REPLY, 11, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        if (c.firmwareBlocks > 0)
            startFirmware(c.dialect, c.firmwareBlocks);
        else
            startImage(c.dialect);
        for (const Reply& reply : c.ending)
            post(reply.family, WPARAM(reply.kind), reply.result);
        if (!c.ending.empty()) {
            EXPECT_EQ(frame().activity().sendRoutine().queuedCount(), 0u) << c.what;
        }
        const std::size_t sentBefore = sent.size();
        const std::size_t queuedBefore = frame().activity().sendRoutine().queuedCount();
        const qsizetype linesBefore = logLines().size();
        post(c.stray.family, WPARAM(c.stray.kind), c.stray.result);
        EXPECT_EQ(sent.size(), sentBefore) << c.what;
        EXPECT_EQ(frame().activity().sendRoutine().queuedCount(), queuedBefore) << c.what;
        EXPECT_FALSE(frame().activity().isBusy()) << c.what;
        EXPECT_FALSE(frame().activity().sendRoutine().resendPending()) << c.what;
        // Nothing is said about a transfer that no longer runs.
        for (const LogLine& line : logLines().mid(linesBefore))
            EXPECT_NE(line.textColour, kLogRed) << c.what << ": " << line.text.toStdString();
        frame().activity().sendRoutine().StopSending();
        frame().activity().EndDeviceOperation();
    }
}

TEST_F(ReplyHubTest, SecondFamilyReplyWhileAnotherIsHandledIsDropped)
{
    // A controller that answers at once, while the reply that asked for the frame is handled.
    startFirmware(DialectEthernet, 1);
    app().SetPacketSender([this](const PacketType&, std::optional<bool>) {
        sendMessage(&frame(), WM_DEVICE_REPLY2, 14, 0);
    });
    post(WM_DEVICE_REPLY2, 12, 0);
    EXPECT_EQ(operationText(), u"Sending data..."_s);
    EXPECT_TRUE(frame().activity().isBusy());

    // A handling that fails half-way must not leave later replies dropped.
    app().SetPacketSender(
        [](const PacketType&, std::optional<bool>) { throw std::runtime_error("link lost"); });
    EXPECT_ANY_THROW(sendMessage(&frame(), WM_DEVICE_REPLY2, 12, 0));
    app().SetPacketSender([](const PacketType&, std::optional<bool>) {});
    post(WM_DEVICE_REPLY2, 14, 0);
    EXPECT_EQ(operationText(), u"The network address was set."_s);
    EXPECT_FALSE(frame().activity().isBusy());
}

TEST_F(ReplyHubTest, ClosingStopsEveryTimerAndNoLaterReplyArmsThePoll)
{
    startFirmware(DialectEthernet, 1);
    post(WM_DEVICE_REPLY2, 11, 9);
    ASSERT_TRUE(frame().activity().sendRoutine().resendPending());
    const int timers[] = {ControllerActivity::kOperationTimeoutTimer,
                          ControllerActivity::kNetworkPollTimer, CMainFrame::kNoticeTimer,
                          ControllerActivity::kTimeSyncTimer};
    for (int id : timers)
        frame().SetTimer(id, 60000);
    frame().show();
    frame().close();
    for (int id : timers)
        EXPECT_FALSE(frame().hasTimer(id)) << id;
    EXPECT_FALSE(frame().activity().sendRoutine().resendPending());

    // As replies handled in a message box's loop during the close would: the block's
    // acceptance sends no further frame and leaves the frame idle.
    const std::size_t sentBefore = sent.size();
    post(WM_DEVICE_REPLY2, 11, 9);
    post(WM_DEVICE_REPLY, 1, 1);
    post(WM_DEVICE_REPLY, 11, 1);
    EXPECT_FALSE(frame().hasTimer(ControllerActivity::kNetworkPollTimer));
    EXPECT_FALSE(frame().activity().sendRoutine().resendPending());
    EXPECT_EQ(sent.size(), sentBefore);
    EXPECT_FALSE(frame().activity().isBusy());
}

QByteArray statusReply(int size, int screenType)
{
    QByteArray bytes = testsupport::readBackReply(size, screenType);
    bytes[5] = char(12); // a frequency code the screen cannot take
    return bytes;
}

TEST_F(ReplyHubTest, ReadBackRepliesFillTheSelectedScreen)
{
    struct Case
    {
        QByteArray reply;
        int screenTypeBefore;
        int screenTypeAfter;
        int centreWidth;
    };
    const Case cases[] = {
        {statusReply(200, 0), 1, 0, 0},
        {statusReply(210, 0), 1, 1, 0},
        {statusReply(225, 1), 0, 1, 64},
    };
    for (const Case& c : cases) {
        screen->screenType = c.screenTypeBefore;
        screen->crossCenterWidth = 0;
        screen->width = 128;
        post(WM_DEVICE_DATA, WPARAM(c.reply.size()), 4, c.reply);
        EXPECT_EQ(screen->width, 64) << c.reply.size();
        EXPECT_EQ(screen->height, 48);
        EXPECT_EQ(screen->color, 2);
        EXPECT_EQ(screen->frequencyIndex, 8);
        EXPECT_EQ(screen->screenType, c.screenTypeAfter) << c.reply.size();
        EXPECT_EQ(screen->crossCenterWidth, c.centreWidth) << c.reply.size();
        EXPECT_EQ(operationText(), u"The parameters were read back."_s);
        EXPECT_EQ(logLines().last().textColour, kLogBlack);
    }
}

TEST_F(ReplyHubTest, ReadBackThatCannotBeTakenSaysSoInRed)
{
    struct Case
    {
        QByteArray reply;
        ItemIndex selection;
        QString text;
    };
    const Case cases[] = {
        {"not a status reply",
         {0, -1, -1},
         u"The controller's parameters could not be read from its answer."_s},
        {statusReply(200, 0),
         {},
         u"Parameters were read back, but no screen is selected to take them."_s},
    };
    for (const Case& c : cases) {
        frame().SetSelectedItem(c.selection);
        frame().activity().BeginDeviceOperation(DialectEthernet, &frame(), true, 10000);
        post(WM_DEVICE_DATA, WPARAM(c.reply.size()), 4, c.reply);
        EXPECT_EQ(screen->width, 128);
        EXPECT_FALSE(frame().activity().isBusy());
        EXPECT_EQ(operationText(), c.text);
        EXPECT_EQ(operationColour(), kOperationFailureColour);
        EXPECT_EQ(logLines().last().text, frame().statusPaneText(2));
        EXPECT_EQ(logLines().last().textColour, kLogRed);
    }
}

TEST_F(ReplyHubTest, ReadBackCommandSendsOneFrameForTheSelectedScreen)
{
    // Nothing selected: nothing sent, and the user is told.
    frame().SetSelectedItem({});
    frame().activity().OnReadBackParams();
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(fixture.prompts().told.size(), 1u);
    EXPECT_EQ(fixture.prompts().told[0].key, u"PleaseSelectAFile"_s);
    EXPECT_FALSE(frame().activity().isBusy());

    useDialect(DialectScreenAddress);
    frame().SetSelectedItem({0, -1, -1});
    frame().activity().OnReadBackParams();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].packet.data, MakeCmdPacket04(DialectScreenAddress));
    EXPECT_EQ(sent[0].packet.kind, DialectScreenAddress);
    EXPECT_EQ(sent[0].packet.address, "127.0.0.7");
    EXPECT_EQ(sent[0].packet.replyWindow, &frame());
    // The read-back form: the answer comes back as data, not as a search dialog's answer.
    EXPECT_EQ(sent[0].firmware, std::optional<bool>(false));
    EXPECT_TRUE(frame().activity().isBusy());
    EXPECT_EQ(frame().activity().operation().dialect(), DialectScreenAddress);

    // A serial screen without a controller on a port has nothing to read from.
    frame().activity().EndDeviceOperation();
    app().devices().portDevices().clear();
    useDialect(DialectSerial);
    frame().activity().OnReadBackParams();
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(frame().activity().isBusy());
    ASSERT_EQ(fixture.prompts().told.size(), 2u);
    EXPECT_EQ(fixture.prompts().told[1].key, u"SerialPortIsClosed"_s);
}

TEST_F(ReplyHubTest, VanishedSerialControllerLeavesTheList)
{
    for (int port : {3, 5, 7}) {
        CSerialDevice card;
        card.comPort = port;
        app().AddPortDevice(card);
    }
    post(WM_PORT_DEVICE_LOST, 4, 0, u"/dev/ttyUSB4"_s);
    EXPECT_EQ(app().devices().portDevices().size(), 3u);
    EXPECT_TRUE(logLines().isEmpty());

    post(WM_PORT_DEVICE_LOST, 5, 0, u"/dev/ttyUSB5"_s);
    ASSERT_EQ(app().devices().portDevices().size(), 2u);
    EXPECT_EQ(app().devices().portDevices()[0].comPort, 3);
    EXPECT_EQ(app().devices().portDevices()[1].comPort, 7);
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].text.contains(u"/dev/ttyUSB5"_s));
    EXPECT_EQ(logLines()[0].textColour, kLogRed);
}

TEST_F(ReplyHubTest, OperationWithoutTimeOutWaitsForItsReply)
{
    OwnerWindow owner;
    frame().activity().BeginDeviceOperation(DialectSerial, &owner, false, 0);
    EXPECT_TRUE(frame().activity().isBusy());
    EXPECT_FALSE(frame().hasTimer(ControllerActivity::kOperationTimeoutTimer));
    EXPECT_FALSE(frame().hasTimer(ControllerActivity::kNetworkPollTimer));
    EXPECT_EQ(frame().statusPaneText(2), QString());
    post(WM_DEVICE_REPLY, 1, 1);
    EXPECT_FALSE(frame().activity().isBusy());
    EXPECT_TRUE(owner.received.empty());
}

TEST_F(ReplyHubTest, TimeOutTellsTheOwnerInItsFamilyAndLogsInRed)
{
    struct Case
    {
        int dialect;
        MessageId reply; // 0: nothing posted
        QString logged;
    };
    const Case cases[] = {
        {DialectWifi, WM_DEVICE_REPLY, u"The controller did not answer in time."_s},
        {DialectEthernet, WM_DEVICE_REPLY2, u"The controller did not answer in time."_s},
        {7, 0, QString()},
    };
    for (const Case& c : cases) {
        OwnerWindow owner;
        frame().activity().BeginDeviceOperation(c.dialect, &owner, true, 50);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !frame().activity().isBusy(); }));
        EXPECT_TRUE(frame().hasTimer(ControllerActivity::kNetworkPollTimer));
        EXPECT_FALSE(frame().hasTimer(ControllerActivity::kOperationTimeoutTimer));
        const LogLine line = logLines().last();
        EXPECT_EQ(QString(line.text).remove(kTimePrefix), c.logged) << c.dialect;
        EXPECT_EQ(line.textColour, kLogRed);
        EXPECT_EQ(frame().logPane()->progressBar()->value(), 1);
        testsupport::processEventsUntil([] { return false; }, 50);
        if (c.reply == 0) {
            EXPECT_TRUE(owner.received.empty());
            continue;
        }
        ASSERT_EQ(owner.received.size(), 1u) << c.dialect;
        EXPECT_EQ(owner.received[0].id, c.reply);
        EXPECT_EQ(owner.received[0].wParam, ReplyTimeoutCode);
        EXPECT_EQ(owner.received[0].lParam, 0);
    }

    // The main frame as owner shows the time-out in its own status bar.
    frame().activity().BeginDeviceOperation(DialectSerial, &frame(), true, 50);
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return operationText() == u"The controller did not answer in time."_s; }));
    EXPECT_EQ(operationColour(), kOperationFailureColour);
}

} // namespace
