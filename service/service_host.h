#pragma once

// ServiceHost: what the controller service windows need of the program around them: the
// communication library, the document and its selected screen, the lists of found controllers,
// the one device operation, the main frame's poll and clock timers, the waiting-window slot, the
// log pane and the reply texts. The shell implements it over its main frame; the windows of this
// folder hold a reference and never reach the shell themselves.
//
// Everything is called on the user-interface thread, except sendPacket without the flag, which
// the search dialog's thread calls too (the library takes packets from any thread). The host
// owns every object it hands out;
// the windows keep none of them beyond a call, except the references they were built with.

#include "platform/threads/window_message.h"
#include "protocol/packet_type.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class CCommLibrary;
class FirmwareTransferView;
class CProjectDocument;
class PendingCommand;
class CScreen;
class QComboBox;
class UserPrompts;
struct CNetworkDevice;
struct CSerialDevice;
struct ScreenInfo;

// How long the windows wait. The defaults are the user's; tests shorten them.
struct ServiceTimings
{
    int searchEnd_ms = 7000;      // a network search lists answers this long
    int searchDots_ms = 500;      // the waiting dots of a search move this often
    int wifiDetection_ms = 15000; // a Wi-Fi detection gives up after this long
    int multiSendRow_ms = 10000;  // a multi-screen send row waits this long for each reply
};

class ServiceHost
{
public:
    ServiceHost();
    virtual ~ServiceHost();

    virtual CCommLibrary& comm() = 0;
    virtual CProjectDocument& document() = 0;
    // The screen of the program tree's selection; -1 (null) when none.
    virtual int selectedScreenIndex() const = 0;
    CScreen* selectedScreen();
    // The program tree's text of a screen.
    virtual QString screenNodeText(int screen) const = 0;
    // Adds the screens reached through a relay that have a program ticked for sending, in tree
    // order, with their index as item data; selects the one whose relay address is `address`.
    virtual void fillRelayScreenCombo(QComboBox* combo, const QByteArray& address) const = 0;

    // The cards found on the network and the controllers found on serial ports (and their
    // baud rates), as the log pane keeps them.
    virtual std::vector<CNetworkDevice>& foundCards() = 0;
    virtual std::vector<CSerialDevice>& portDevices() = 0;
    // The latest controller found over Wi-Fi; empty while none is known.
    virtual const std::vector<CSerialDevice>& wifiDevices() const = 0;
    // Keeps a controller the serial search found, as the log pane keeps it: a Wi-Fi one as the
    // latest Wi-Fi controller, a serial one in the list of its port.
    virtual void addFoundPortController(const CSerialDevice& device) = 0;

    // A new screen with `params` (medium `medium`) and a first program, selected in the program
    // tree; a serial screen not bound yet is bound to a controller of its model.
    virtual void addScreenFromParameters(const ScreenInfo& params, int medium) = 0;
    // Deletes every screen of the project with its tree nodes.
    virtual void clearScreens() = 0;

    // Whether a device operation runs.
    virtual bool busy() const = 0;
    // Begins a device operation owned by the packet's reply window, ended by its reply or by the
    // time-out's pseudo-reply (ReplyTimeoutCode) after `timeout_ms`, and hands the packet to the
    // library (the form with the flag, false). False, sending nothing, while another operation
    // runs.
    virtual bool sendOperation(const PacketType& packet, unsigned timeout_ms) = 0;
    // The same, but a packet that meets a running operation is not dropped: it waits as the one
    // pending command (pending_command.h) and goes out once that operation has ended. True when
    // it went out now.
    bool sendOperationInTurn(const PacketType& packet, unsigned timeout_ms);
    // The implementation tells whenever the device operation has ended, whoever ended it.
    void deviceOperationEnded();
    // Hands a packet to the library without an operation, in the library's two forms: without
    // the flag (searches, the clock of every known controller, the search dialog's read-backs)
    // and with it.
    virtual void sendPacket(const PacketType& packet) = 0;
    virtual void sendPacket(const PacketType& packet, bool firmware) = 0;
    // Runs device operation `operation` (device_operations.h) of the main frame's send routine
    // for the selected screen; the answer goes to `replyWindow`, the main frame when null.
    // `parameter` is the firmware file or the parameter block; `silent` keeps the connection
    // refusals to the routine. Does nothing while another operation runs. True when a frame
    // went out.
    virtual bool sendFile(int operation, const QByteArray& parameter, QObject* replyWindow,
                          bool silent) = 0;
    // The date and time (wall-clock fields) and the use flag that the next timed restart
    // (deviceop::kTimedRestart) sends.
    virtual void setRestartTime(const QDateTime& wallClock, bool inUse) = 0;
    // The open firmware dialog, told of the running download by the main frame's reply handlers;
    // null once it closed.
    virtual void setFirmwareTransferView(FirmwareTransferView* view) = 0;
    // Sends the selected screen at once and then every `period_s` seconds (1 or more), whichever
    // panel is shown, until stopRepeatSend; a new start replaces the period.
    virtual void startRepeatSend(int period_s) = 0;
    virtual void stopRepeatSend() = 0;
    // Begins a device operation that the sender itself ends, with no time-out and no owner: the
    // frame is busy and the periodic search is off until endDeviceOperation.
    virtual void beginUntimedOperation() = 0;
    // Ends the running device operation: polling resumes, the operation text is emptied.
    virtual void endDeviceOperation() = 0;
    // Ends the running operation when `window` or one of its children owns it.
    virtual void endOperationOwnedBy(const QObject* window) = 0;
    // Hands a reply that reached a window on to the main frame's reply handlers, for the
    // operations the frame runs on the window's behalf (a firmware download, its time-out).
    virtual void passReplyToFrame(const WindowMessage& message) = 0;

    // A window that owns the network while it is open: the periodic search and the automatic
    // clock setting stop, and come back (with the search no longer marked running) when it
    // closes.
    virtual void holdNetworkPolling() = 0;
    virtual void releaseNetworkPolling() = 0;
    // A search of the window runs: the periodic search stays off until the window closes.
    virtual void markSearchRunning() = 0;

    // The one window told (WM_SEARCH_EVENT_ARRIVED) when a search ends or a Wi-Fi card answers;
    // forgetWaitingWindow empties the slot only while it still holds `window`.
    virtual void setWaitingWindow(QObject* window) = 0;
    virtual void forgetWaitingWindow(const QObject* window) = 0;
    // The log pane, which takes the library's device events.
    virtual WindowHandle logWindow() = 0;
    // Adds a line to the log pane in its usual black.
    virtual void addLogLine(const QString& text) = 0;

    // ">>>HH:MM:SS:" of the local time.
    virtual QString timePrefix() = 0;
    // The selected screen's medium changed: the status bar shows it again.
    virtual void connectionChanged() = 0;
    virtual UserPrompts& prompts() = 0;
    virtual const ServiceTimings& timings() const = 0;

private:
    std::unique_ptr<PendingCommand> m_pendingCommand;
};

// What the host posts to the waiting window when a search ends or a Wi-Fi card answers.
constexpr MessageId WM_PAGE_SEARCH_EVENT = WM_USER + 204;
// What the host sends to the owner of the running operation, with a copy of a card the log pane
// has just added (CNetworkDevice payload).
constexpr MessageId WM_PAGE_CARD_FOUND = WM_USER + 211;
