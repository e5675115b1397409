#include "shell/frame/controller_traffic/send_routine.h"

#include "comm/comm_messages.h"
#include "comm/requests/transfer_chain.h"
#include "controls/log/log_line.h"
#include "controls/user_prompts.h"
#include "editor/tree/program_tree.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "protocol/command_packets.h"
#include "protocol/firmware_file.h"
#include "protocol/transfer_series.h"
#include "service/reply_texts.h"
#include "service/screen_target.h"
#include "service/sending/screen_send.h"
#include "shell/app/application.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/device_operation.h"
#include "shell/frame/controller_traffic/operation_control.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/please_wait.h"

#include <QScopedValueRollback>

namespace {

bool isFollowUp(int operation)
{
    return operation == SendRoutine::kSendNext || operation == SendRoutine::kSendNextFirmware ||
           operation == SendRoutine::kResend;
}

// The frame of an operation that sends one frame; empty for another operation or values the
// frame cannot carry.
QByteArray singleFrame(int operation, int dialect, const QByteArray& parameter,
                       const QDateTime& restartTime, bool restartFlag)
{
    switch (operation) {
    case SendRoutine::kSetClock:
        return MakeCmdPacket01(dialect, QDateTime::currentDateTime());
    case SendRoutine::kClearDisplay:
        return MakeCmdPacket12A3(dialect);
    case SendRoutine::kReadBack:
        return MakeCmdPacket04(dialect);
    case SendRoutine::kFirmwareVersion:
        return MakeCmdPacket05A0(dialect);
    case SendRoutine::kManufacturingDate:
        return MakeCmdPacket07A2(dialect);
    case SendRoutine::kScreenParameters:
        return MakeCmdPacket1405(dialect, parameter);
    case SendRoutine::kTimedRestart:
        return MakeCmdPacket30(dialect, restartTime, restartFlag);
    default:
        return {};
    }
}

PacketType packetTo(const ScreenTarget& target, QObject* replyWindow)
{
    PacketType packet;
    packet.kind = target.dialect;
    packet.replyWindow = replyWindow;
    packet.device = target.device;
    packet.address = target.address;
    return packet;
}

bool isOperation(int operation)
{
    switch (operation) {
    case SendRoutine::kSetClock:
    case SendRoutine::kClearDisplay:
    case SendRoutine::kSendScreen:
    case SendRoutine::kSendNext:
    case SendRoutine::kReadBack:
    case SendRoutine::kFirmwareVersion:
    case SendRoutine::kManufacturingDate:
    case SendRoutine::kFirmware:
    case SendRoutine::kSendNextFirmware:
    case SendRoutine::kResend:
    case SendRoutine::kScreenParameters:
    case SendRoutine::kTimedRestart:
        return true;
    default:
        return false;
    }
}

} // namespace

SendRoutine::SendRoutine(CLumexaApp& app, CMainFrame& frame, OperationControl& operations)
    : m_app(app)
    , m_frame(frame)
    , m_operations(operations)
    , m_progress([&frame] { return frame.progressPane(); })
{
    m_resendTimer.setSingleShot(true);
    // A coarse timer may fire early; the controller must get its full pause.
    m_resendTimer.setTimerType(Qt::PreciseTimer);
    m_resendTimer.setInterval(kResendDelay_ms);
    QObject::connect(&m_resendTimer, &QTimer::timeout, &frame, [this] { resendNow(); });
    m_nextImageTimer.setSingleShot(true);
    m_nextImageTimer.setInterval(0);
    QObject::connect(&m_nextImageTimer, &QTimer::timeout, &frame,
                     [this] { sendImageToNextController(); });
}

bool SendRoutine::SendFile(int operation, const QByteArray& parameter, QObject* replyWindow,
                           bool silent)
{
    // While a screen compiles, or its question waits, the events that run meanwhile must not
    // start another send.
    if (m_operations.isBusy() || m_preparing || !isOperation(operation))
        return false;
    if (isFollowUp(operation))
        return sendFollowUp(operation);
    CScreen* screen = m_frame.selectedScreen();
    if (!screen) {
        tell(languageKey(u"PleaseSelectAFile"));
        return false;
    }
    if (!replyWindow)
        replyWindow = m_frame.messageHandle();
    if (operation == kSendScreen)
        return sendScreen(*screen, replyWindow, silent);
    const ScreenTarget target =
        FindScreenTarget(*screen, m_app.devices().portDevices(), m_app.devices().networkDevices());
    if (!target.reachable()) {
        if (!silent)
            tell(target.refusalKey);
        return false;
    }
    PacketType packet = packetTo(target, replyWindow);
    switch (operation) {
    case kFirmware:
        return sendFirmware(parameter, std::move(packet));
    default:
        return sendSingleFrame(operation, parameter, std::move(packet));
    }
}

void SendRoutine::SetRestartTime(const QDateTime& time, bool flag)
{
    m_restartTime = time;
    m_restartFlag = flag;
}

bool SendRoutine::sendFollowUp(int operation)
{
    // Once the frame closes, a reply handled in a message box's loop must not send the next
    // frame: nothing would end that operation.
    if (m_operations.operation().closing())
        return false;
    // A late or stray reply asks to continue a transfer that is not running: nothing to say.
    const QueuedFrames continued =
        operation == kSendNext ? QueuedFrames::Data : QueuedFrames::Firmware;
    if (m_queued != continued)
        return false;
    // The window that takes the transfer's replies has closed: the queued frames still name it.
    if (!m_transferWindow) {
        forgetWaitingControllers();
        EndTransfer(false);
        refuse(languageKey(u"ReplyWindowClosed"));
        return false;
    }
    switch (operation) {
    case kSendNext:
        return sendNextData();
    case kSendNextFirmware:
        // The controller acknowledged the frame at the front, and the library sent the next;
        // a download in the first family has no closing frame and ends with the last
        // acknowledgement.
        m_queue.pop_front();
        if (m_queue.empty()) {
            EndTransfer(true);
            return false;
        }
        return followChain(m_queue.front(), true);
    default:
        // The frame at the front again, with the rest still chained behind it.
        return handOver(m_queue.front(), m_timeout_ms, true, m_chain);
    }
}

bool SendRoutine::sendNextData()
{
    if (m_queue.empty()) {
        // The controller accepted the last frame without saying that it has the whole of it.
        EndTransfer(false);
        refuse(languageKey(u"TransferNotConfirmed"));
        return false;
    }
    const PacketType next = std::move(m_queue.front());
    m_queue.pop_front();
    return followChain(next, false);
}

void SendRoutine::EndTransfer(bool completed)
{
    if (completed)
        m_progress.Succeed();
    else
        m_progress.Fail();
    const bool imageEnded = m_queued == QueuedFrames::Data;
    cancelChain();
    m_queue.clear();
    m_queued = QueuedFrames::None;
    m_transferWindow = nullptr;
    m_progressMaximum = 0;
    // Each controller takes the image whatever the one before did.
    if (imageEnded && !m_imageTransfers.empty())
        m_nextImageTimer.start();
}

void SendRoutine::LogImageTakers(const TransferTakersNotice& notice)
{
    if (m_queued != QueuedFrames::Data)
        return;
    for (const ImageTakerLine& line : ImageTakerLines(notice, m_transferCardType))
        logLine(operationTimePrefix() + line.text, line.otherModel ? kLogRed : kLogBlack);
}

void SendRoutine::cancelChain()
{
    if (m_chain)
        m_chain->cancel();
    m_chain.reset();
}

void SendRoutine::StopSending()
{
    m_resendTimer.stop();
    forgetWaitingControllers();
    cancelChain();
}

void SendRoutine::StopTransferOf(const QObject* window)
{
    if (m_queued == QueuedFrames::None || m_transferWindow != window)
        return;
    forgetWaitingControllers();
    EndTransfer(false);
    refuse(languageKey(u"ReplyWindowClosed"));
}

bool SendRoutine::sendScreen(CScreen& screen, QObject* replyWindow, bool silent)
{
    const ImageTargets targets =
        FindImageTargets(screen, {m_app.devices().portDevices(), m_app.devices().networkDevices(),
                                  m_app.devices().lastSerialDevice()});
    if (!targets.reachable()) {
        if (!silent)
            tell(targets.refusalKey, targets.refusalDetail);
        return false;
    }
    const int screenIndex = m_frame.selectedItem().screen;
    if (screen.CountSelectedPrograms() == 0) {
        tell(languageKey(u"Noarea"));
        return false;
    }
    int program = -1;
    if (screen.FindOverlappingRegions(program)) {
        // The program's name leads the text, as in every overlap message.
        prompts().TellAfter(&m_frame, m_frame.fileView()->GetNodeText({screenIndex, program, -1}),
                            languageKey(u"ContainOverlappingRegions"));
        return false;
    }
    if (!mayClearTheSign(screen))
        return false;
    m_frame.fileView()->CommitPropertyPane();

    const int dialect = targets.transfers.front().target.dialect;
    ScreenSendJob job;
    {
        const QScopedValueRollback preparing(m_preparing, true);
        PleaseWait wait(&m_frame);
        ScreenImageInputs inputs;
        inputs.swapBlueGreen = theSystemSettings().swapBlueGreen != 0;
        inputs.betweenSteps = &PleaseWait::keepAlive;
        job = PrepareScreenSend(screen, inputs, dialect);
    }
    for (const ImageNotice& notice : job.notices)
        logLine(operationTimePrefix() + notice.text(), ImageNotice::kLogColour);
    if (!job.series.frames.isEmpty())
        logLine(FileSizeLogText(m_frame.fileView()->GetScreenNodeText(screenIndex),
                                job.series.totalBytes),
                kLogBlack);
    if (job.refusal) {
        if (job.refusal->key == u"OutOfMemory")
            tell(job.refusal->key);
        else
            tell(languageKey(u"ScreenNotSent"), job.refusal->text());
        return false;
    }
    if (job.series.frames.isEmpty())
        return false;
    m_transferCardType = screen.cardType;
    m_imageFrames = job.series.frames;
    m_imageTransfers.assign(targets.transfers.begin(), targets.transfers.end());
    m_imageTransferCount = int(targets.transfers.size());
    m_imageReplyWindow = replyWindow;
    return sendImageToNextController();
}

bool SendRoutine::mayClearTheSign(const CScreen& screen)
{
    if (!ShowsNothing(screen))
        return true;
    // The question's event loop must not let another send begin.
    const QScopedValueRollback preparing(m_preparing, true);
    return prompts().AskYesNo(&m_frame, languageKey(u"SendEmptyScreen"));
}

bool SendRoutine::sendImageToNextController()
{
    m_nextImageTimer.stop();
    if (m_imageTransfers.empty() || !m_imageReplyWindow || m_operations.operation().closing()) {
        forgetWaitingControllers();
        return false;
    }
    const ImageTransferTarget next = m_imageTransfers.front();
    m_imageTransfers.pop_front();
    const int number = m_imageTransferCount - int(m_imageTransfers.size());
    if (!next.controllerAddress.isEmpty())
        logLine(
            operationTimePrefix() +
                languageText(u"SendingImageTo").arg(next.controllerAddress, next.controllerSummary),
            kLogBlack);
    const QString label = m_imageTransferCount > 1 ? languageText(u"ControllerOfSend")
                                                         .arg(number)
                                                         .arg(m_imageTransferCount)
                                                         .arg(next.controllerAddress)
                                                   : QString();
    const PacketType first = packetTo(next.target, m_imageReplyWindow);
    const QList<QByteArray> frames = m_imageFrames;
    if (m_imageTransfers.empty())
        forgetWaitingControllers();
    return startTransfer(frames, first, kFrameTimeout_ms, false, label);
}

void SendRoutine::forgetWaitingControllers()
{
    m_nextImageTimer.stop();
    m_imageTransfers.clear();
    m_imageFrames.clear();
    m_imageReplyWindow = nullptr;
}

bool SendRoutine::sendFirmware(const QByteArray& file, PacketType packet)
{
    const std::optional<std::uint8_t> fileType = FirmwareFileType(file);
    // The Smart models take files of two parts behind a longer header.
    const bool twoParts = fileType && GetCardTypeEntry(*fileType).smart;
    const std::optional<FirmwareParts> parts = SplitFirmwareFile(file, twoParts, packet.kind);
    const TransferSeries series =
        parts ? MakeFileTransferPackets(packet.kind, parts->partA, parts->partB, parts->fileType,
                                        parts->byte19)
              : TransferSeries{};
    if (series.frames.isEmpty()) {
        tell(languageKey(u"FirmwareFileMalformed"));
        return false;
    }
    return startTransfer(series.frames, packet, kFirmwareTimeout_ms, true);
}

bool SendRoutine::sendSingleFrame(int operation, const QByteArray& parameter, PacketType packet)
{
    packet.data = singleFrame(operation, packet.kind, parameter, m_restartTime, m_restartFlag);
    if (packet.data.isEmpty()) {
        tell(languageKey(u"RequestCannotBeBuilt"));
        return false;
    }
    // The pane would still show the last transfer as if this frame were part of it.
    m_progress.Clear();
    return handOver(packet, kFrameTimeout_ms, false);
}

bool SendRoutine::startTransfer(const QList<QByteArray>& frames, const PacketType& target,
                                unsigned timeout_ms, bool firmware, const QString& label)
{
    cancelChain();
    m_queue.clear();
    for (const QByteArray& frame : frames) {
        m_queue.push_back(target);
        m_queue.back().data = frame;
    }
    m_queued = firmware ? QueuedFrames::Firmware : QueuedFrames::Data;
    m_transferWindow = target.replyWindow;
    m_timeout_ms = timeout_ms;
    // The progress bars move with every accepted frame, the start and the header too: counted
    // in blocks they would be full before the last blocks went out.
    m_progressMaximum = int(frames.size());
    m_progress.Begin(m_progressMaximum, !firmware, label);
    m_chain = std::make_shared<TransferChain>(frames.mid(1));
    // A firmware frame waits in the queue for its acknowledgement; a data frame leaves it now.
    if (firmware)
        return handOver(m_queue.front(), timeout_ms, true, m_chain);
    const PacketType first = std::move(m_queue.front());
    m_queue.pop_front();
    return handOver(first, timeout_ms, false, m_chain);
}

bool SendRoutine::handOver(const PacketType& packet, unsigned timeout_ms, bool firmware,
                           std::shared_ptr<TransferChain> chain)
{
    if (m_operations.operation().closing())
        return false;
    m_operations.BeginDeviceOperation(packet.kind, packet.replyWindow, true, timeout_ms);
    if (chain)
        m_app.SendTransfer(packet, std::move(chain), firmware);
    else
        m_app.SendPacket(packet, firmware);
    return true;
}

bool SendRoutine::followChain(const PacketType& packet, bool firmware)
{
    if (m_operations.operation().closing())
        return false;
    m_operations.BeginDeviceOperation(packet.kind, packet.replyWindow, true, m_timeout_ms);
    m_app.ChainedPacketSent(packet, firmware);
    return true;
}

void SendRoutine::ResendAfterWait(int dialect, QObject* owner)
{
    if (m_operations.operation().closing())
        return;
    // A controller that asks again only restarts its pause; no frame is dropped.
    m_resendTimer.stop();
    m_operations.BeginDeviceOperation(dialect, owner, false, 0);
    m_resendTimer.start();
}

void SendRoutine::DropPendingResend()
{
    if (!m_resendTimer.isActive())
        return;
    m_resendTimer.stop();
    refuse(languageKey(u"ResendDropped"));
}

void SendRoutine::resendNow()
{
    // The pause was an operation of its own; the frame's new operation takes over from it.
    m_operations.EndDeviceOperation();
    if (!SendFile(kResend))
        refuse(languageKey(u"ResendDropped"));
}

void SendRoutine::tell(const QString& key, const QString& detail)
{
    prompts().Tell(&m_frame, key, detail);
}

void SendRoutine::refuse(const QString& key)
{
    const ReplyText text{operationTimePrefix() + languageText(key), false};
    m_frame.SetOperationText(text.text, text.colour());
    logLine(text.text, kLogRed);
}

void SendRoutine::logLine(const QString& text, int colour)
{
    m_frame.logPane()->AddLogLine(text, colour);
}

UserPrompts& SendRoutine::prompts()
{
    return m_frame.commands().service().host().prompts();
}
