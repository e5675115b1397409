#pragma once

// ReplyHub: what the main frame does with the communication library's replies. Each reply ends
// the running device operation, becomes a time-stamped text in the status bar (green or red),
// moves the transfer's progress bars (and the open firmware dialog's, for a download), is logged
// where it matters, and tells the send routine of each accepted frame of a transfer (the library
// has sent the next one already); a transfer that stopped, timed out or finished is ended in the
// send routine too, which cancels the library's chain, so that a late reply continues nothing.
// Read-back parameters go into the selected screen; a serial controller that vanished leaves the
// device list.
//
// The main frame owns it and routes its messages here; the hub keeps no window of its own.

#include "platform/threads/window_message.h"
#include "service/reply_texts.h"
#include "service/sending/screen_send.h"

class CLumexaApp;
class CMainFrame;
class OperationControl;
class FirmwareTransferView;
struct ScreenInfo;

class ReplyHub
{
public:
    ReplyHub(CLumexaApp& app, CMainFrame& frame, OperationControl& operations);

    // WM_DEVICE_REPLY (dialects 0 and 2): wParam the command answered, lParam the result.
    LRESULT OnDeviceReply(WPARAM kind, LPARAM result);
    // WM_DEVICE_REPLY2 (dialects 1 and 3). A reply that arrives while another is being handled
    // is dropped.
    LRESULT OnDeviceReply2(WPARAM kind, LPARAM result);
    // WM_DEVICE_DATA: the read-back bytes in the payload.
    LRESULT OnReadBackReply(const WindowMessage& message);
    // WM_PORT_DEVICE_LOST: wParam the port number, the payload the port's name.
    LRESULT OnRemoveDevice(const WindowMessage& message);
    // WM_MULTI_SEND_REPLY without a reply window of its own: the operation's owner (the
    // multi-screen sender) takes it; with no such owner it is dropped.
    LRESULT OnMultiSendReply(const WindowMessage& message);

private:
    // WM_DEVICE_REPLY answers dialects 0 and 2, WM_DEVICE_REPLY2 dialects 1 and 3.
    enum class Family { First, Second };

    // The controller asks to wait before the first frame of a download comes again.
    void waitAndResend(int dialect, QObject* owner, int kind, int result);
    void transferStart(Family family);
    void transferBlock(int kind, int result);
    void transferBlock2(int kind, int result);
    void firmwareStart();
    void firmwareBlock(int kind, int result);
    void firmwareBlock2(int kind, int result);
    // Whether a first-family reply says that the controller has the running download whole.
    bool firmwareWritten(int kind, int result) const;
    // One frame further, as long as the bars have room; a download's step goes to the open
    // firmware dialog, a transfer's to the log pane too.
    void advanceProgress(bool logPaneToo);
    // The open firmware dialog, told of the running download; null while none is open.
    FirmwareTransferView* firmwareView() const;
    // The dialog logs the download's start and the reply that ended it, and learns of its end.
    void tellFirmwareView(bool started, const ReplyText& text);
    // A time-out or a download's closing reply: the transfer ends with `text`.
    void endWithReply(const ReplyText& text);
    // The next frame after an accepted one, else the reply's text in the status bar.
    void continueTransfer(TransferStep step, const ReplyText& text);
    void finishTransfer(const ReplyText& text);
    void show(const ReplyText& text);
    void followUp(int operation);
    void logReadBack(QStringView key, bool success);

    CLumexaApp& m_app;
    CMainFrame& m_frame;
    OperationControl& m_operations;
    bool m_inSecondFamily = false;
};

// Copies the parameters a controller reported (`reply`, parsed from `byteCount` bytes) into
// `screen`: the model, timing, size, colour, polarities, scan and unit number always (the frequency
// as ReadBackFrequency reads it); a reply of 200 bytes or fewer makes the screen plain; one of 225
// bytes or more also brings the cross-shaped screen's geometry.
void TakeReadBackParameters(const ScreenInfo& reply, int byteCount, ScreenInfo& screen);
