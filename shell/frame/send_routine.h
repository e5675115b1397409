#pragma once

// SendRoutine: hands the frames of a device operation to the communication library one at a
// time. The frames wait in a queue; the first goes out when the operation begins, and each reply
// that accepts a frame makes the reply hub ask for the next (operation 6, or 11 for a firmware
// transfer) or for the same frame again (12). A controller that asks to wait gets the same frame
// again after a pause in which the frame stays busy. Operation 7 reads the selected screen's
// parameters back with a single frame. Compiling a screen into its frames is not done here.
//
// The main frame owns it; the queued packets are owned copies.

#include "protocol/packet_type.h"

#include <QTimer>

#include <deque>
#include <vector>

class CKorbitApp;
class CMainFrame;
class CScreen;

class SendRoutine
{
public:
    enum Operation {
        kSendNext = 6,
        kReadBack = 7,
        kSendNextFirmware = 11,
        kResend = 12,
    };

    // How long a second-family controller that asks to wait gets before the same frame again.
    static constexpr int kResendDelay_ms = 3000;

    SendRoutine(CKorbitApp& app, CMainFrame& frame);

    // Queues `packets` (at least one, all of one dialect) and begins the operation with the
    // first; the progress maximum becomes their count. `firmware` marks the frames of a firmware
    // transfer. False, sending nothing, for an empty queue or while another operation runs.
    bool SendQueue(std::vector<PACKET_TYPE> packets, unsigned timeout_ms, bool firmware);
    // Runs an operation by its number; false when it sent nothing (an unknown operation, another
    // operation running, no selected screen, no way to reach the screen's controller, or an
    // empty queue).
    bool SendFile(int operation);

    // The controller asked to wait: the frame stays busy in an operation of `dialect` and `owner`
    // without a time-out (no search or other frame in between, the controller expects none) and
    // the frame at the front goes out again after kResendDelay_ms. Nothing while the frame closes.
    void ResendAfterWait(int dialect, QObject* owner);
    // Another operation begins: a pending resend can no longer happen, and the log says so.
    void DropPendingResend();
    // The frame closes: a pending resend is forgotten.
    void StopResend() { m_resendTimer.stop(); }
    bool resendPending() const { return m_resendTimer.isActive(); }

    // Packets of the running transfer, for its progress bar; 0 once it finished.
    int progressMaximum() const { return m_progressMaximum; }
    void SetProgressMaximum(int maximum) { m_progressMaximum = maximum; }
    std::size_t queuedCount() const { return m_queue.size(); }

private:
    bool readBack();
    bool sendFront();
    void resendNow();
    void refuse(const QString& key);

    CKorbitApp& m_app;
    CMainFrame& m_frame;
    std::deque<PACKET_TYPE> m_queue;
    QTimer m_resendTimer;
    unsigned m_timeout_ms = 0;
    int m_progressMaximum = 0;
    bool m_firmware = false;
};

// The read-back packet of `screen` answered to `replyWindow`: its dialect follows the screen's
// medium (an unset medium is taken from its controller model). A serial screen is addressed to its
// controller's port (`serialPort`, -1 for none). Empty `data` when the medium cannot carry it.
PACKET_TYPE readBackPacket(const CScreen& screen, int serialPort, WindowHandle replyWindow);
