#include "shell/frame/controller_traffic/controller_activity.h"

#include "comm/comm_library.h"
#include "controls/log/log_line.h"
#include "editor/toolbar/item_toolbar.h"
#include "editor/tree/program_tree.h"
#include "model/settings/system_settings.h"
#include "service/sends/connection_sends.h"
#include "service/sends/controller_sends.h"
#include "shell/app/application.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/device_operation.h"
#include "shell/frame/controller_traffic/reply_hub.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"

ControllerActivity::ControllerActivity(CLumexaApp& app, CMainFrame& frame)
    : m_app(app)
    , m_frame(frame)
{
    m_operation = std::make_unique<DeviceOperation>(
        app.comm(), frame,
        [&frame](const QString& text) { frame.SetOperationText(text, std::nullopt); },
        [this] { m_sendRoutine->DropPendingResend(); });
    m_sendRoutine = std::make_unique<SendRoutine>(app, frame, *this);
    m_replyHub = std::make_unique<ReplyHub>(app, frame, *this);
}

ControllerActivity::~ControllerActivity() = default;

void ControllerActivity::NotifyOperationWindow()
{
    if (m_waitingWindow)
        postMessage(m_waitingWindow, WM_SEARCH_EVENT_ARRIVED);
    m_waitingWindow = nullptr;
}

void ControllerActivity::NotifyOperationOwner(const CNetworkDevice& device)
{
    if (QObject* owner = m_operation->owner())
        sendMessage(owner, WM_OPERATION_DEVICE_FOUND, 0, 0, device);
}

bool ControllerActivity::isBusy() const
{
    return m_operation->busy() || m_sendRoutine->imageTransferWaiting();
}

void ControllerActivity::HoldPolling()
{
    m_frame.KillTimer(kNetworkPollTimer);
    m_frame.KillTimer(kTimeSyncTimer);
}

void ControllerActivity::ResumePolling()
{
    if (m_operation->closing())
        return;
    m_frame.SetTimer(kNetworkPollTimer, kNetworkPoll_ms);
    if (theSystemSettings().autoUpdateTime && !isSearching())
        m_frame.SetTimer(kTimeSyncTimer, kTimeSync_ms);
}

void ControllerActivity::BeginDeviceOperation(int dialect, QObject* owner, bool armTimeout,
                                              unsigned timeout_ms)
{
    m_operation->Begin(dialect, owner, armTimeout, timeout_ms);
}

void ControllerActivity::EndDeviceOperation()
{
    m_operation->End();
    // The buttons follow the selection again once the controller has answered.
    if (m_frame.itemToolBar())
        m_frame.itemToolBar()->UpdateButtonState(
            m_frame.fileView()->GetSelectedIndices().GetLevel());
    // A command that met the operation goes out now.
    if (m_frame.hasCommands())
        m_frame.commands().service().host().deviceOperationEnded();
}

void ControllerActivity::OnReadBackParams()
{
    m_sendRoutine->SendFile(SendRoutine::kReadBack);
}

void ControllerActivity::onOperationTimeout()
{
    const QString text = m_operation->PostTimeout();
    CLogPane* logPane = m_frame.logPane();
    logPane->ShowPane();
    logPane->SetProgressPos(1);
    logPane->AddLogLine(text, kLogRed);
    EndDeviceOperation();
}

void ControllerActivity::OnDeviceAdded()
{
    if (!theSystemSettings().autoUpdateTime || m_searching)
        return;
    SyncTimeToScreens();
    m_frame.SetTimer(kTimeSyncTimer, kTimeSync_ms);
}

void ControllerActivity::SyncTimeToScreens()
{
    if (isBusy() || !theSystemSettings().autoUpdateTime)
        return;
    SyncControllerClocks(m_frame.commands().service().host(), &m_frame,
                         QDateTime::currentDateTime());
}

void ControllerActivity::SendTimeToWifiCard(const QDateTime& localTime)
{
    SendTimeToWifiCards(m_frame.commands().service().host(), &m_frame, localTime);
}

void ControllerActivity::Close()
{
    m_operation->Close();
    m_sendRoutine->StopSending();
}

bool ControllerActivity::OnTimer(int id)
{
    switch (id) {
    case kNetworkPollTimer:
        m_app.comm().searchNetworkAgain(m_frame.logPane());
        // No search while a device operation waits for its answer.
        SendNetworkSearch(m_frame.commands().service().host(), nullptr, false);
        return true;
    case kTimeSyncTimer:
        SyncTimeToScreens();
        return true;
    case kOperationTimeoutTimer:
        onOperationTimeout();
        return true;
    default:
        return false;
    }
}
