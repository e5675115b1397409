#pragma once

// DeviceOperation: the one device operation the main frame lets run at a time. While it runs the
// frame is busy: the communication library's own checks are paused, the periodic search is off,
// and an optional time-out waits for the controller's answer. Every reply, or the time-out, ends
// it; a follow-up send begins the next one. Once the frame closes no timer is armed again.
//
// The frame owns it and hands it its timers (the time-out and the network poll run on the
// frame's window); the owner window is only watched, never owned.

#include "platform/threads/window_message.h"

#include <QPointer>
#include <QString>

#include <functional>

class CCommLibrary;

class DeviceOperation
{
public:
    static constexpr int kNoDialect = -1;
    static constexpr int kTimeoutTimer = 1;
    static constexpr int kPollTimer = 2;
    static constexpr int kPoll_ms = 2000;
    static constexpr unsigned kDefaultTimeout_ms = 10000;

    // `timers` is the window whose timers 1 and 2 the operation arms; `showText` puts a text into
    // the status pane of operation texts; `beginning` runs first whenever an operation begins.
    DeviceOperation(CCommLibrary& comm, MessageWindow& timers,
                    std::function<void(const QString&)> showText, std::function<void()> beginning);

    // `dialect` is that of the frames about to be sent (0 serial, 1 relay, 2 Wi-Fi, 3 Ethernet);
    // `owner` receives the time-out's pseudo-reply. Without `armTimeout` only a reply ends it.
    // A failing library call is ignored: the operation is still begun.
    void Begin(int dialect, QObject* owner, bool armTimeout, unsigned timeout_ms);
    // Back to idle: the time-out is stopped, the operation text is cleared, the periodic search
    // is armed again and the library's own checks resume (while a ResumeDeferral lives: when it
    // goes, unless an operation began meanwhile).
    void End();

    // Held while a reply is handled: the next frame of a transfer begins right after the reply
    // ended the operation, and the library's checks stay paused in between instead of being
    // resumed and paused again (each wakes its threads, twice a frame).
    class ResumeDeferral
    {
    public:
        explicit ResumeDeferral(DeviceOperation& operation);
        ~ResumeDeferral();
        ResumeDeferral(const ResumeDeferral&) = delete;
        ResumeDeferral& operator=(const ResumeDeferral&) = delete;

    private:
        DeviceOperation& m_operation;
    };
    // The frame closes: the time-out and the poll stop, and no later Begin or End arms them.
    void Close();
    // The time-out: posts the pseudo-reply (ReplyTimeoutCode) of the dialect's family to the
    // owner and returns the text to log, empty for a dialect outside 0..3. Does not end the
    // operation.
    QString PostTimeout() const;

    bool busy() const { return m_busy; }
    int dialect() const { return m_dialect; }
    QObject* owner() const { return m_owner; }
    bool closing() const { return m_closing; }

private:
    CCommLibrary& m_comm;
    MessageWindow& m_timers;
    std::function<void(const QString&)> m_showText;
    std::function<void()> m_beginning;
    QPointer<QObject> m_owner;
    int m_dialect = kNoDialect;
    bool m_busy = false;
    bool m_closing = false;
    void resumeLibrary();

    int m_deferrals = 0;
    // End left the library paused for a deferral; the next Begin keeps it so.
    bool m_resumePending = false;
};
