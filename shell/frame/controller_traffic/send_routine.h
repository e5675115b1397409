#pragma once

// SendRoutine: the one way in for the device operations on the screen selected in the program
// tree: sending the screen, setting its controller's clock, clearing its display, reading its
// parameters, firmware version and manufacturing date back, downloading firmware, sending screen
// parameters and a timed restart. Every caller (the menus, the toolbars, the tree pane, the
// device dialogs) calls SendFile with an operation number; the reply hub calls it again with the
// follow-ups 6, 11 and 12 until the transfer ends.
//
// A screen's transfer is compiled at once and cut into frames. The first goes to the
// communication library with the rest chained behind it: the library sends each next frame
// itself, from the thread that read the controller's acceptance of the one before, and the reply
// hub is told of each step afterwards. The queue here mirrors the library's chain: a data frame
// leaves it when its follow-up tells that it went out, a firmware frame only when the controller
// acknowledged it; ending the transfer cancels the chain. The follow-ups go to the
// controller of the transfer they continue, whatever is selected meanwhile; a data follow-up
// continues only a screen's transfer, a firmware one only a download. A controller that asks to
// wait gets the same frame again after a pause in which the frame stays busy. Once a transfer
// stopped, timed out or finished its queue is empty.
//
// A screen's image goes only to controllers that fit it (FindImageTargets): when several found
// controllers do, the same frames go to each in turn, one whole transfer after the other, whether
// the one before ended well or not; the log names each controller and the progress pane says
// which one it shows. A screen whose ticked programs show nothing would clear what the sign
// shows: it is sent only when the user says so.
//
// Nothing is sent, and no device operation begins, for a request that produces no frame; the
// user is told why (a message box for the request itself, a red log line for a follow-up of a
// running transfer). A follow-up with no transfer to continue, from a late or stray reply, is
// ignored.
//
// The main frame owns it; the queued packets are owned copies whose reply window is only watched:
// once that window has gone, the transfer stops. Message boxes go through the
// prompts of the main frame's service windows, so that a test answers them.

#include "protocol/packet_type.h"
#include "service/device_operations.h"
#include "service/screen_target.h"
#include "shell/frame/controller_traffic/transfer_progress.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <memory>

class CLumexaApp;
class CMainFrame;
class OperationControl;
class CScreen;
class TransferChain;
class UserPrompts;
struct TransferTakersNotice;

class SendRoutine
{
public:
    // The operation numbers of device_operations.h, as SendRoutine::kSendScreen and so on.
    using enum deviceop::Operation;

    // How long a controller may take to answer a frame; a firmware frame may take longer, as the
    // controller writes its memory meanwhile.
    static constexpr unsigned kFrameTimeout_ms = 10000;
    static constexpr unsigned kFirmwareTimeout_ms = 60000;
    // How long a second-family controller that asks to wait gets before the same frame again.
    static constexpr int kResendDelay_ms = 3000;

    SendRoutine(CLumexaApp& app, CMainFrame& frame, OperationControl& operations);

    // Runs operation `operation` for the selected screen; the answer goes to `replyWindow`, the
    // main frame when null. `parameter` is the firmware file (10) or the parameter block (13).
    // `silent` keeps the connection refusals ("SerialPortIsClosed", "Relevance",
    // "NoControllerConnection") to itself. Does nothing while another operation runs. True when
    // a frame went out.
    bool SendFile(int operation, const QByteArray& parameter = {}, QObject* replyWindow = nullptr,
                  bool silent = false);

    // The time and flag of the next timed restart (operation 16), as its dialog sets them.
    void SetRestartTime(const QDateTime& time, bool flag);

    // The controller asked to wait: the frame stays busy in an operation of `dialect` and `owner`
    // without a time-out (no search or other frame in between, the controller expects none) and
    // the frame at the front goes out again after kResendDelay_ms. Nothing while the frame closes.
    void ResendAfterWait(int dialect, QObject* owner);
    // Another operation begins: a pending resend can no longer happen, and the log says so.
    void DropPendingResend();
    // The frame closes: a pending resend is forgotten, and the library sends nothing more of the
    // running transfer.
    void StopSending();
    bool resendPending() const { return m_resendTimer.isActive(); }

    // The reply hub saw the transfer stop, time out or finish (`completed`: the controller
    // confirmed all of it): its frames are forgotten, so that a late or stray reply continues
    // nothing, and the progress pane shows how it ended. A screen's image then goes to the next
    // controller that is to take it, once the reply has been handled.
    void EndTransfer(bool completed);
    // The window that takes the running transfer's replies closes: the transfer ends with a red
    // line, as no reply can continue it. Nothing for another window's transfer.
    void StopTransferOf(const QObject* window);
    bool firmwareRunning() const { return m_queued == QueuedFrames::Firmware; }
    // Between two controllers' transfers of one screen's image: the frame is busy all the same.
    bool imageTransferWaiting() const { return m_nextImageTimer.isActive(); }
    // The library named the controllers that took a transfer sent to several at once: for the
    // running screen's image, the log names each, in red one of another model than the screen's.
    void LogImageTakers(const TransferTakersNotice& notice);

    // Frames of the running transfer, for its progress bars; 0 once it ended.
    int progressMaximum() const { return m_progressMaximum; }
    // The status bar's progress pane: begun with each transfer, cleared by a single frame.
    TransferProgress& progress() { return m_progress; }
    void SetProgressMaximum(int maximum) { m_progressMaximum = maximum; }
    std::size_t queuedCount() const { return m_queue.size(); }

private:
    // What the queue holds: a follow-up continues only a transfer of its own kind.
    enum class QueuedFrames { None, Data, Firmware };

    bool sendFollowUp(int operation);
    bool sendNextData();
    bool sendScreen(CScreen& screen, QObject* replyWindow, bool silent);
    // Whether the user lets a screen go that shows nothing; true for any other screen.
    bool mayClearTheSign(const CScreen& screen);
    // The image's next controller: its transfer begins. False, forgetting the controllers still
    // waiting, when it cannot.
    bool sendImageToNextController();
    void forgetWaitingControllers();
    bool sendFirmware(const QByteArray& file, PacketType packet);
    bool sendSingleFrame(int operation, const QByteArray& parameter, PacketType packet);
    // A new transfer takes the queue and its first frame goes out; `label` leads the progress
    // pane's text.
    bool startTransfer(const QList<QByteArray>& frames, const PacketType& target,
                       unsigned timeout_ms, bool firmware, const QString& label = {});
    // Begins the frame's device operation and hands it to the library, with the chain of the
    // frames after it for the first frame of a transfer.
    bool handOver(const PacketType& packet, unsigned timeout_ms, bool firmware,
                  std::shared_ptr<TransferChain> chain = nullptr);
    // The library sent `packet` on its own, the chain's next frame: its device operation begins.
    bool followChain(const PacketType& packet, bool firmware);
    void cancelChain();
    void resendNow();
    // A message box with the text of `key` (and `detail` below it).
    void tell(const QString& key, const QString& detail = {});
    // A red line in the log and the status bar: what went wrong during a transfer.
    void refuse(const QString& key);
    void logLine(const QString& text, int colour);
    UserPrompts& prompts();

    CLumexaApp& m_app;
    CMainFrame& m_frame;
    OperationControl& m_operations;
    std::deque<PacketType> m_queue;
    // The frames the library still sends of the running transfer on its own.
    std::shared_ptr<TransferChain> m_chain;
    QueuedFrames m_queued = QueuedFrames::None;
    // The model of the screen whose image the running transfer carries.
    int m_transferCardType = -1;
    // The running screen image's frames and the controllers still to take them, in turn; the
    // timer starts the next transfer once the reply that ended one has been handled.
    QList<QByteArray> m_imageFrames;
    std::deque<ImageTransferTarget> m_imageTransfers;
    int m_imageTransferCount = 0;
    QPointer<QObject> m_imageReplyWindow;
    QTimer m_nextImageTimer;
    // Where the queued frames' replies go; a dialog may close while its transfer runs.
    QPointer<QObject> m_transferWindow;
    QTimer m_resendTimer;
    unsigned m_timeout_ms = kFrameTimeout_ms;
    int m_progressMaximum = 0;
    TransferProgress m_progress;
    // A screen compiles, or its question waits for the user.
    bool m_preparing = false;
    QDateTime m_restartTime;
    bool m_restartFlag = false;
};
