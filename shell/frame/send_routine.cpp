#include "shell/frame/send_routine.h"

#include "controls/log_line.h"
#include "model/project/card_type_table.h"
#include "model/settings/language_table.h"
#include "protocol/command_packets.h"
#include "shell/app/korbit_app.h"
#include "shell/frame/class_view.h"
#include "shell/frame/device_operation.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/reply_texts.h"

namespace {

constexpr int kMediumRelay = 2;

// The dialect that reaches a controller over `medium`; -1 for a medium without one.
int dialectOfMedium(int medium)
{
    switch (medium) {
    case kMediumSerial:
        return DialectSerial;
    case kMediumRelay:
        return DialectScreenAddress;
    case kMediumEthernet:
        return DialectEthernet;
    case kMediumWifi:
        return DialectWifi;
    default:
        return -1;
    }
}

} // namespace

PACKET_TYPE readBackPacket(const CScreen& screen, int serialPort, WindowHandle replyWindow)
{
    const int medium = screen.COMMTYPE == kMediumUnset
                           ? sendMediumFromMediaFlags(GetCardTypeFlag(screen.CardType))
                           : screen.COMMTYPE;
    const int dialect = dialectOfMedium(medium);
    PACKET_TYPE packet;
    if (dialect < 0 || (dialect == DialectSerial && serialPort < 0))
        return packet;
    packet.data = MakeCmdPacket04(dialect);
    packet.kind = dialect;
    packet.replyWindow = replyWindow;
    if (dialect == DialectSerial)
        packet.device = serialPort;
    if (dialect == DialectScreenAddress)
        packet.address = screen.strTriIP;
    return packet;
}

SendRoutine::SendRoutine(CKorbitApp& app, CMainFrame& frame)
    : m_app(app)
    , m_frame(frame)
{
    m_resendTimer.setSingleShot(true);
    // A coarse timer may fire early; the controller must get its full pause.
    m_resendTimer.setTimerType(Qt::PreciseTimer);
    m_resendTimer.setInterval(kResendDelay_ms);
    QObject::connect(&m_resendTimer, &QTimer::timeout, &frame, [this] { resendNow(); });
}

bool SendRoutine::SendQueue(std::vector<PACKET_TYPE> packets, unsigned timeout_ms, bool firmware)
{
    if (packets.empty() || m_frame.isBusy())
        return false;
    m_queue.assign(std::make_move_iterator(packets.begin()),
                   std::make_move_iterator(packets.end()));
    m_timeout_ms = timeout_ms;
    m_firmware = firmware;
    m_progressMaximum = int(m_queue.size());
    return sendFront();
}

bool SendRoutine::SendFile(int operation)
{
    if (m_frame.isBusy())
        return false;
    switch (operation) {
    case kReadBack:
        return readBack();
    case kSendNext:
    case kSendNextFirmware:
        // The controller accepted the frame at the front.
        if (!m_queue.empty())
            m_queue.pop_front();
        return sendFront();
    case kResend:
        return sendFront();
    default:
        return false;
    }
}

bool SendRoutine::readBack()
{
    const CScreen* screen = m_app.document().GetScreen(m_frame.selectedItem().screen);
    if (!screen) {
        refuse(QStringLiteral("PleaseSelectAFile"));
        return false;
    }
    const auto& ports = m_app.devices().portDevices();
    const int port = screen->serialDeviceId != -1 ? screen->serialDeviceId
                     : ports.empty()              ? -1
                                                  : ports.front().comPort;
    PACKET_TYPE packet = readBackPacket(*screen, port, m_frame.messageHandle());
    if (packet.data.isEmpty()) {
        refuse(QStringLiteral("NoControllerConnection"));
        return false;
    }
    return SendQueue({std::move(packet)}, DeviceOperation::kDefaultTimeout_ms, false);
}

bool SendRoutine::sendFront()
{
    // Once the frame closes, a reply handled in a message box's loop must not send the next
    // frame: nothing would end that operation.
    if (m_queue.empty() || m_frame.operation().closing())
        return false;
    const PACKET_TYPE& packet = m_queue.front();
    // The dialog that asked owns the operation; else the main frame does.
    QObject* owner = packet.replyWindow ? packet.replyWindow : m_frame.messageHandle();
    m_frame.BeginDeviceOperation(packet.kind, owner, true, m_timeout_ms);
    m_app.SendPacket(packet, m_firmware);
    return true;
}

void SendRoutine::ResendAfterWait(int dialect, QObject* owner)
{
    if (m_frame.operation().closing())
        return;
    // A controller that asks again only restarts its pause; no frame is dropped.
    m_resendTimer.stop();
    m_frame.BeginDeviceOperation(dialect, owner, false, 0);
    m_resendTimer.start();
}

void SendRoutine::DropPendingResend()
{
    if (!m_resendTimer.isActive())
        return;
    m_resendTimer.stop();
    refuse(QStringLiteral("ResendDropped"));
}

void SendRoutine::resendNow()
{
    // The pause was an operation of its own; the frame's new operation takes over from it.
    m_frame.EndDeviceOperation();
    if (!SendFile(kResend))
        refuse(QStringLiteral("ResendDropped"));
}

void SendRoutine::refuse(const QString& key)
{
    const ReplyText text{operationTimePrefix() + languageText(key), false};
    m_frame.SetOperationText(text.text, text.colour());
    m_frame.logPane()->AddLogLine(text.text, kLogRed);
}
