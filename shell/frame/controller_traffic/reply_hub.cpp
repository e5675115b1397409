#include "shell/frame/controller_traffic/reply_hub.h"

#include "controls/log/log_line.h"
#include "model/image/screen_reply.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "params/pages/read_back_record.h"
#include "protocol/command_frame.h"
#include "protocol/packet_type.h"
#include "service/controller/firmware_transfer_view.h"
#include "service/reply_texts.h"
#include "service/sending/screen_send.h"
#include "shell/app/application.h"
#include "shell/devices/device_event_lines.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/device_operation.h"
#include "shell/frame/controller_traffic/operation_control.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

// First family: the command answered.
constexpr int kTransferHeader = 10;
constexpr int kTransferBlock = 11;
constexpr int kTransferStart = 15;
constexpr int kFirmwareLengths = 236;
constexpr int kFirmwareBlock = 237;
constexpr int kFirmwareStart = 238;
constexpr int kAccepted = 1;
// The controller's answer to the last block of a download: it has the whole file and updates
// itself.
constexpr int kFirmwareWritten = 170;

// Second family.
constexpr int kStart2 = 8;
constexpr int kHeader2 = 9;
constexpr int kBlock2 = 10;
constexpr int kFirmwareStart2 = 11;
constexpr int kFirmwareLengths2 = 12;
constexpr int kFirmwareBlock2 = 13;
constexpr int kFinished2 = 15;
constexpr int kFirmwareEnd2 = 16;
constexpr int kAccepted2 = 0;
constexpr int kWaitAndResend2 = 9;

// A reply of this many bytes or fewer comes from a card that knows no cross-shaped screens.
constexpr int kPlainReplyBytes = 200;
constexpr int kCrossReplyBytes = 225;

} // namespace

void TakeReadBackParameters(const ScreenInfo& reply, int byteCount, ScreenInfo& screen)
{
    screen.cardType = reply.cardType;
    screen.ghosting = reply.ghosting;
    screen.useRowDecoder = reply.useRowDecoder;
    screen.frequencyIndex = ReadBackFrequency(reply.frequencyIndex);
    screen.optimize = reply.optimize;
    screen.buttonSetting = reply.buttonSetting;
    screen.clockDelay = reply.clockDelay;
    screen.width = reply.width;
    screen.height = reply.height;
    screen.color = reply.color;
    screen.dataPolarity = reply.dataPolarity;
    screen.outputEnablePolarity = reply.outputEnablePolarity;
    screen.scanMode = reply.scanMode;
    screen.dataMirror = reply.dataMirror;
    screen.unitBoardId = reply.unitBoardId;
    if (byteCount <= kPlainReplyBytes)
        screen.screenType = 0;
    if (byteCount < kCrossReplyBytes)
        return;
    screen.screenType = reply.screenType;
    screen.crossTopX = reply.crossTopX;
    screen.crossTopY = reply.crossTopY;
    screen.crossTopWidth = reply.crossTopWidth;
    screen.crossTopHeight = reply.crossTopHeight;
    screen.crossCenterX = reply.crossCenterX;
    screen.crossCenterY = reply.crossCenterY;
    screen.crossCenterWidth = reply.crossCenterWidth;
    screen.crossCenterHeight = reply.crossCenterHeight;
    screen.crossBottomX = reply.crossBottomX;
    screen.crossBottomY = reply.crossBottomY;
    screen.crossBottomWidth = reply.crossBottomWidth;
    screen.crossBottomHeight = reply.crossBottomHeight;
}

ReplyHub::ReplyHub(CLumexaApp& app, CMainFrame& frame, OperationControl& operations)
    : m_app(app)
    , m_frame(frame)
    , m_operations(operations)
{}

LRESULT ReplyHub::OnDeviceReply(WPARAM kindParam, LPARAM resultParam)
{
    const int kind = int(kindParam);
    const int result = int(resultParam);
    m_operations.EndDeviceOperation();
    switch (kind) {
    case kTransferStart:
        transferStart(Family::First);
        [[fallthrough]];
    case kTransferHeader:
    case kTransferBlock:
        transferBlock(kind, result);
        break;
    case kFirmwareStart:
        firmwareStart();
        [[fallthrough]];
    case kFirmwareLengths:
    case kFirmwareBlock:
        firmwareBlock(kind, result);
        break;
    case int(ReplyTimeoutCode):
        endWithReply(DescribeReplyCode(kind, result));
        break;
    default:
        show(DescribeReplyCode(kind, result));
        break;
    }
    return 0;
}

LRESULT ReplyHub::OnDeviceReply2(WPARAM kindParam, LPARAM resultParam)
{
    if (m_inSecondFamily)
        return 0;
    // Cleared however the handling ends, or every later reply would be dropped.
    const QScopedValueRollback guard(m_inSecondFamily, true);
    const int kind = int(kindParam);
    const int result = int(resultParam);
    // A controller that asks to wait is still in the middle of this operation.
    const int dialect = m_operations.operation().dialect();
    QObject* const owner = m_operations.operation().owner();
    m_operations.EndDeviceOperation();
    switch (kind) {
    case kStart2:
        if (m_operations.sendRoutine().progressMaximum() > 0)
            transferStart(Family::Second);
        [[fallthrough]];
    case kHeader2:
    case kBlock2:
    case kFinished2:
        transferBlock2(kind, result);
        break;
    case kFirmwareStart2:
        if (result == kWaitAndResend2) {
            waitAndResend(dialect, owner, kind, result);
            break;
        }
        firmwareStart();
        [[fallthrough]];
    case kFirmwareLengths2:
    case kFirmwareBlock2:
        firmwareBlock2(kind, result);
        break;
    case kFirmwareEnd2:
    case int(ReplyTimeoutCode):
        endWithReply(DescribeReplyStatus(result, kind));
        break;
    default:
        show(DescribeReplyStatus(result, kind));
        break;
    }
    return 0;
}

void ReplyHub::endWithReply(const ReplyText& text)
{
    const bool firmware = m_operations.sendRoutine().firmwareRunning();
    m_operations.sendRoutine().EndTransfer(text.success);
    show(text);
    if (!firmware)
        return;
    // The closing reply of a download is its last step.
    FirmwareTransferView* view = firmwareView();
    if (view && text.success)
        view->SetProgressPos(m_operations.sendRoutine().progress().total());
    tellFirmwareView(false, text);
}

void ReplyHub::waitAndResend(int dialect, QObject* owner, int kind, int result)
{
    // A stray request to wait, with no download running, has no frame to send again.
    if (m_operations.sendRoutine().firmwareRunning())
        m_operations.sendRoutine().ResendAfterWait(dialect, owner);
    else
        show(DescribeReplyStatus(result, kind));
}

void ReplyHub::transferStart(Family family)
{
    // The send routine began the status bar's pane with the transfer; the log pane's bar follows.
    const int maximum = m_operations.sendRoutine().progressMaximum();
    if (maximum > 0)
        m_frame.logPane()->SetProgressRange(maximum);
    if (family == Family::First)
        m_frame.logPane()->SetProgressPos(1);
}

void ReplyHub::transferBlock(int kind, int result)
{
    const TransferStep step = ClassifyTransferReply(DialectSerial, kind, result);
    if (step == TransferStep::Complete) {
        finishTransfer(DescribeReplyCode(kind, result));
        return;
    }
    // A refused frame is no step further.
    if (step == TransferStep::Next)
        advanceProgress(true);
    const ReplyText text = DescribeReplyCode(kind, result);
    // Every block would flood the log; the start of a transfer and its end are worth a line.
    if (kind == kTransferStart || step == TransferStep::Stopped)
        m_frame.logPane()->AddLogLine(text.text, text.success ? kLogBlack : kLogRed);
    continueTransfer(step, text);
}

void ReplyHub::continueTransfer(TransferStep step, const ReplyText& text)
{
    // The next frame's "sending" text, or why there is none, takes the pane at once: the
    // accepted frame's text would only be drawn for nothing, thousands of times a transfer.
    if (step == TransferStep::Next) {
        followUp(SendRoutine::kSendNext);
        return;
    }
    if (step == TransferStep::Stopped)
        m_operations.sendRoutine().EndTransfer(false);
    show(text);
}

void ReplyHub::transferBlock2(int kind, int result)
{
    const TransferStep step = ClassifyTransferReply(DialectEthernet, kind, result);
    if (step == TransferStep::Complete) {
        finishTransfer(DescribeReplyStatus(result, kind));
        return;
    }
    if (step == TransferStep::Next && m_operations.sendRoutine().progressMaximum() > 0)
        advanceProgress(true);
    const ReplyText text = DescribeReplyStatus(result, kind);
    if ((kind != kHeader2 && kind != kBlock2) || step == TransferStep::Stopped)
        m_frame.logPane()->AddLogLine(text.text, text.success ? kLogBlack : kLogRed);
    continueTransfer(step, text);
}

void ReplyHub::firmwareStart()
{
    const int maximum = m_operations.sendRoutine().progressMaximum();
    if (maximum > 0)
        m_frame.logPane()->SetProgressRange(maximum);
    if (FirmwareTransferView* view = firmwareView()) {
        view->SetProgressRange(std::max(maximum, 1));
        view->SetProgressPos(m_operations.sendRoutine().progress().steps());
    }
}

void ReplyHub::firmwareBlock(int kind, int result)
{
    if (kind == kFirmwareBlock && result == kFirmwareWritten) {
        // A download in this family has no closing frame: the controller's word ends it well.
        // Said of an earlier block it cannot be true, and the download stops as refused.
        endWithReply(
            firmwareWritten(kind, result)
                ? ReplyText{DescribeReplyCode(kind, result).text, true}
                : ReplyText{operationTimePrefix() + languageText(u"FirmwareEndedEarly"), false});
        return;
    }
    const ReplyText text = DescribeReplyCode(kind, result);
    if (result == kAccepted)
        advanceProgress(false);
    m_frame.SetOperationText(text.text, std::nullopt);
    if (result == kAccepted)
        followUp(SendRoutine::kSendNextFirmware);
    else
        m_operations.sendRoutine().EndTransfer(false);
    tellFirmwareView(kind == kFirmwareStart, text);
}

void ReplyHub::firmwareBlock2(int kind, int result)
{
    if (result == kAccepted2)
        advanceProgress(false);
    const ReplyText text = DescribeReplyStatus(result, kind);
    show(text);
    if (result == kAccepted2)
        followUp(SendRoutine::kSendNextFirmware);
    else
        m_operations.sendRoutine().EndTransfer(false);
    tellFirmwareView(kind == kFirmwareStart2, text);
}

bool ReplyHub::firmwareWritten(int kind, int result) const
{
    return kind == kFirmwareBlock && result == kFirmwareWritten &&
           m_operations.sendRoutine().firmwareRunning() &&
           m_operations.sendRoutine().queuedCount() == 1;
}

FirmwareTransferView* ReplyHub::firmwareView() const
{
    return m_frame.commands().service().host().firmwareTransferView();
}

void ReplyHub::tellFirmwareView(bool started, const ReplyText& text)
{
    FirmwareTransferView* view = firmwareView();
    if (!view)
        return;
    const bool ended = !m_operations.sendRoutine().firmwareRunning();
    if (started || ended)
        view->AddLogLine(text.text);
    if (ended)
        view->StopTransfer();
}

void ReplyHub::advanceProgress(bool logPaneToo)
{
    TransferProgress& progress = m_operations.sendRoutine().progress();
    if (!progress.Advance())
        return;
    if (logPaneToo)
        m_frame.logPane()->SetProgressPos(progress.steps());
    else if (FirmwareTransferView* view = firmwareView())
        view->SetProgressPos(progress.steps());
}

void ReplyHub::finishTransfer(const ReplyText& text)
{
    m_operations.sendRoutine().EndTransfer(true);
    m_frame.logPane()->SetProgressPos(m_operations.sendRoutine().progress().total());
    show(text);
    m_frame.logPane()->AddLogLine(text.text, kLogGreen);
}

void ReplyHub::show(const ReplyText& text)
{
    m_frame.SetOperationText(text.text, text.colour());
}

void ReplyHub::followUp(int operation)
{
    m_operations.sendRoutine().SendFile(operation);
}

LRESULT ReplyHub::OnReadBackReply(const WindowMessage& message)
{
    const auto* bytes = std::any_cast<QByteArray>(&message.payload);
    ScreenInfo reply;
    const bool parsed = bytes && ParseScreenReply(bytes->toStdString(), &reply);
    CScreen* screen = m_app.document().GetScreen(m_frame.selectedItem().screen);
    if (parsed && screen)
        TakeReadBackParameters(reply, int(bytes->size()), *screen);
    m_operations.EndDeviceOperation();
    if (!parsed)
        logReadBack(u"ParametersReadbackFailed", false);
    else if (!screen)
        logReadBack(u"ReadbackNoScreen", false);
    else
        logReadBack(u"ParametersReadbackSuccess", true);
    return 0;
}

void ReplyHub::logReadBack(QStringView key, bool success)
{
    const ReplyText text{operationTimePrefix() + languageText(key), success};
    // A success keeps the colour the pane has.
    m_frame.SetOperationText(text.text,
                             success ? std::nullopt : std::optional<QColor>(text.colour()));
    m_frame.logPane()->AddLogLine(text.text, success ? kLogBlack : kLogRed);
}

LRESULT ReplyHub::OnRemoveDevice(const WindowMessage& message)
{
    const int port = int(message.wParam);
    if (!m_app.devices().RemovePortDevice(port))
        return 0;
    const auto* name = std::any_cast<QString>(&message.payload);
    m_frame.logPane()->AddLogLine(languageText(u"SerialControllerLost") +
                                      serialPortLabel(port, name ? *name : QString()),
                                  kLogRed);
    return 0;
}

LRESULT ReplyHub::OnMultiSendReply(const WindowMessage& message)
{
    QObject* owner = m_operations.operation().owner();
    if (owner && owner != m_frame.messageHandle())
        postMessage(owner, message.id, message.wParam, message.lParam, message.payload);
    return 0;
}
