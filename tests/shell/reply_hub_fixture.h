#pragma once

// The fixture of the reply tests: a main frame whose device operations hand their frames to a
// recorder instead of the communication library, and a selected Ethernet screen with bordered
// programs.

#include "comm/comm_messages.h"
#include "controls/log/log_line.h"
#include "controls/log/log_pane_list.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/project/screen_info.h"
#include "protocol/command_packets.h"
#include "protocol/packet_type.h"
#include "protocol/transfer_series.h"
#include "service/controller/firmware_transfer_view.h"
#include "service/reply_texts.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/device_operation.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/notice_rotation.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <stdexcept>

namespace replyhubtest {

using namespace Qt::Literals::StringLiterals;

struct Sent
{
    PacketType packet;
    std::optional<bool> firmware;
    qint64 at_ms = 0;
};

// Records the messages a window receives.
struct OwnerWindow : QObject, MessageWindow
{
    OwnerWindow()
        : MessageWindow(this)
    {}
    LRESULT defaultMessage(const WindowMessage& message) override
    {
        received.push_back(message);
        return 0;
    }
    std::vector<WindowMessage> received;
};

inline const QRegularExpression kTimePrefix(u"^>>>\\d\\d:\\d\\d:\\d\\d:"_s);
// Enough bordered programs for an image of three transfer blocks.
constexpr int kBorderedPrograms = 8;

class ReplyHubTest : public ::testing::Test
{
protected:
    ReplyHubTest()
    {
        clock.start();
        screen = testsupport::addSelectedScreen(app(), kMediumEthernet);
        screen->controllerAddress = "127.0.0.7";
        testsupport::borderPrograms(app().document(), 0, kBorderedPrograms);
        // Serial screens reach the controller on port 3, of the screen's model.
        CSerialDevice port;
        port.comPort = 3;
        port.cardType = screen->cardType;
        app().devices().portDevices().push_back(port);
        app().SetPacketSender([this](const PacketType& packet, std::optional<bool> firmware) {
            // The periodic search is only counted.
            if (packet.data == MakeCmdPacket11())
                ++searches;
            else
                sent.push_back({packet, firmware, clock.elapsed()});
        });
    }

    CLumexaApp& app() { return fixture.app(); }
    CMainFrame& frame() const { return fixture.frame(); }

    // Posts the message as the library does and waits until the frame has handled it.
    void post(MessageId id, WPARAM wParam, LPARAM lParam, std::any payload = {})
    {
        bool handled = false;
        ASSERT_TRUE(postMessage(&frame(), id, wParam, lParam, std::move(payload)));
        QObject marker;
        QMetaObject::invokeMethod(
            &marker, [&] { handled = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return handled; }));
    }

    // The selected screen is reached in `dialect` from now on.
    void useDialect(int dialect)
    {
        static const int kMediumOfDialect[] = {kMediumSerial, kMediumRelay, kMediumWifi,
                                               kMediumEthernet};
        screen->communicationType = kMediumOfDialect[dialect];
    }

    // Sends the selected screen over `dialect`: its program bordered with a custom pattern that
    // makes its image three blocks long (five frames in dialects 0 and 2, six in 1 and 3).
    void startImage(int dialect)
    {
        useDialect(dialect);
        ASSERT_TRUE(frame().activity().sendRoutine().SendFile(SendRoutine::kSendScreen));
    }

    // Downloads a firmware file of `blocks` blocks over `dialect`, answered to `replyWindow`
    // (frames: a start and a length frame, the blocks, and in dialects 1 and 3 a closing frame).
    void startFirmware(int dialect, int blocks, QObject* replyWindow = nullptr)
    {
        useDialect(dialect);
        QByteArray file("LX" + QByteArray(16, '\0') + char(24) + char(0));
        file.append(blocks * TransferBlockSize, 'f');
        ASSERT_TRUE(
            frame().activity().sendRoutine().SendFile(SendRoutine::kFirmware, file, replyWindow));
    }

    QByteArray lastSentData() const
    {
        return sent.empty() ? QByteArray() : sent.back().packet.data;
    }
    // The command code of the last frame handed over.
    int lastSentCode() const
    {
        const PacketType& packet = sent.back().packet;
        return uchar(packet.data.at(isSequencedDialect(packet.kind) ? 10 : 2));
    }

    // Pane 2 without its time prefix, which must be there.
    QString operationText() const
    {
        const QString text = frame().statusPaneText(2);
        EXPECT_TRUE(text.isEmpty() || kTimePrefix.match(text).hasMatch()) << text.toStdString();
        return QString(text).remove(kTimePrefix);
    }
    QColor operationColour() const
    {
        return frame().statusPane(2)->palette().color(QPalette::WindowText);
    }
    QList<LogLine> logLines() const
    {
        QList<LogLine> lines;
        const LogListModel* model = frame().logPane()->logList()->lineModel();
        for (int i = 0; i < model->rowCount(); ++i)
            lines.append(model->line(i));
        return lines;
    }
    int progress() const { return frame().progressPane()->value(); }

    QElapsedTimer clock;
    mutable testsupport::AppWithFrame fixture;
    CScreen* screen = nullptr;
    std::vector<Sent> sent;
    int searches = 0;
};

} // namespace replyhubtest
