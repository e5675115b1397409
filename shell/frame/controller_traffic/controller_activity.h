#pragma once

// ControllerActivity: what the main frame does with the controllers rather than with its
// panes: the one device operation at a time and its time-out, the periodic network search, the
// time synchronisation of the controllers' clocks, the send routine, the replies and the window
// that waits for a device-search event.
//
// The frame owns it and lends it its window: the replies arrive and the timers run on the
// frame's window, which hands the timers below to OnTimer.

#include "platform/threads/window_message.h"
#include "shell/frame/controller_traffic/operation_control.h"

#include <QDateTime>
#include <QPointer>

#include <memory>

class CLumexaApp;
class CMainFrame;
class DeviceOperation;
class ReplyHub;
class SendRoutine;
struct CNetworkDevice;

// Posted to the window that waits for a device-search event.
constexpr MessageId WM_SEARCH_EVENT_ARRIVED = WM_USER + 204;
// Sent to the operation's owner window with a copy of the network card that answered.
constexpr MessageId WM_OPERATION_DEVICE_FOUND = WM_USER + 211;

class ControllerActivity : public OperationControl
{
public:
    // Timers on the frame's window.
    static constexpr int kOperationTimeoutTimer = 1;
    static constexpr int kNetworkPollTimer = 2;
    static constexpr int kNetworkPoll_ms = 2000;
    static constexpr int kTimeSyncTimer = 43561;
    static constexpr int kTimeSync_ms = 300000;

    ControllerActivity(CLumexaApp& app, CMainFrame& frame);
    ~ControllerActivity() override;

    // Every sender calls this before it hands a frame of `dialect` to the communication library:
    // the frame is busy until `owner` gets the reply or the time-out's pseudo-reply (after
    // `timeout_ms`, when `armTimeout`).
    void BeginDeviceOperation(int dialect, QObject* owner, bool armTimeout,
                              unsigned timeout_ms) override;
    void EndDeviceOperation() override;
    const DeviceOperation& operation() const { return *m_operation; }
    DeviceOperation& operation() override { return *m_operation; }
    bool isBusy() const override;
    SendRoutine& sendRoutine() override { return *m_sendRoutine; }
    ReplyHub& replyHub() { return *m_replyHub; }
    // Reads the parameters of the selected screen's controller back into the screen.
    void OnReadBackParams();

    // The window waiting for a device-search event gets WM_SEARCH_EVENT_ARRIVED and is forgotten.
    void NotifyOperationWindow();
    void SetWaitingWindow(QObject* window) { m_waitingWindow = window; }
    // The owner of the running device operation gets WM_OPERATION_DEVICE_FOUND with a copy of
    // the card.
    void NotifyOperationOwner(const CNetworkDevice& device);

    // A controller was found: with automatic time setting on and no search dialog running, the
    // controllers' clocks are set now and every five minutes.
    void OnDeviceAdded();
    // Sets the clocks of the known controllers to the local time: the latest Wi-Fi card, every
    // controller on a serial port, then those on the network. Nothing while a device operation
    // runs or while automatic time setting is off.
    void SyncTimeToScreens();
    // Sets the clock of the latest card found over Wi-Fi, when there is one.
    void SendTimeToWifiCard(const QDateTime& localTime = QDateTime::currentDateTime());
    bool isSearching() const { return m_searching; }
    void SetSearching(bool searching) { m_searching = searching; }
    // A window that talks to controllers itself holds the network polling and the time
    // synchronisation while it is open, and resumes them when it closes (not while the frame
    // closes; a running search keeps the time synchronisation off and restarts it when it ends).
    void HoldPolling();
    void ResumePolling();

    // The frame closes: nothing talks to the controllers from here on.
    void Close();
    // The timers above; false for another.
    bool OnTimer(int id);

private:
    void onOperationTimeout();

    CLumexaApp& m_app;
    CMainFrame& m_frame;
    std::unique_ptr<DeviceOperation> m_operation;
    std::unique_ptr<SendRoutine> m_sendRoutine;
    std::unique_ptr<ReplyHub> m_replyHub;
    QPointer<QObject> m_waitingWindow;
    bool m_searching = false;
};
