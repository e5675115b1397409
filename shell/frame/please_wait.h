#pragma once

// Tells the user that long work on the user-interface thread (compiling a screen for sending or
// export) is going on.
//
//     PleaseWait wait(mainWindow);          // before the work
//     for (each area) { compile(area); PleaseWait::keepAlive(); }
//                                           // the window closes when `wait` goes
//
// The please-wait window (CPleaseWaitWindow) appears, on top and centred over the owner, only once
// the work has lasted more than one second, and only when the work calls keepAlive() between its
// steps: each call then lets the window paint and run its bar. While the window shows, the user's
// input to every other window is blocked. Only one please-wait window exists at a time: a guard
// made while another one's window exists does nothing, so nested work needs no care.
//
// keepAlive() runs the pending events of the user-interface thread: timers and posted messages of
// other windows run inside it. Work that must not be re-entered from such a handler guards itself
// (the send routine returns at once while a device operation runs).
//
// Everything here belongs to the user-interface thread; called from any other thread it does
// nothing, so code shared with worker threads may call keepAlive() freely.

#include <QElapsedTimer>

#include <memory>

class CPleaseWaitWindow;
class QWidget;

class PleaseWait
{
public:
    // How long work goes on before the window appears.
    static constexpr int kShowAfter_ms = 1000;

    // Prepares the window, hidden, centred over `owner` (the screen when null or hidden), unless
    // a please-wait window exists already.
    explicit PleaseWait(QWidget* owner);
    // Closes the window this guard made.
    ~PleaseWait();
    PleaseWait(const PleaseWait&) = delete;
    PleaseWait& operator=(const PleaseWait&) = delete;

    // True when this guard made the window (no other one existed).
    bool ownsWindow() const { return m_window != nullptr; }

    // True while a please-wait window exists, shown or not.
    static bool exists();
    // Called by the work between its steps; see above.
    static void keepAlive();
    // The work has reached the point where it shows its own window: hides the please-wait window
    // and keeps it hidden until its guard goes.
    static void markDone();

private:
    enum class Stage { Waiting, Shown, Done };

    void keepWindowAlive();

    std::unique_ptr<CPleaseWaitWindow> m_window;
    QElapsedTimer m_started;
    Stage m_stage = Stage::Waiting;
};
