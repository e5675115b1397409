#pragma once

// ScanSearch: the basic page's automatic scan-mode search. The controller of the selected screen
// shows one scan mode after another on the real screen while the user watches; the mode shown
// last stays in the wizard's `scanMode`. The search sends one-byte control commands through the
// host: ControlScanSearchBegin (149), then scan mode n as ControlScanMode(n) (150 + n) for
// n = 0 .. count - 1, then ControlScanSearchEnd (148). Each step waits for the controller's
// answer to the command before it and then for the interval, so the controller is never sent a
// mode before it showed the last one. A command that meets the running operation waits for its
// end (ParamsHost::sendParameterCommand) instead of being lost.
//
// The page owns one and wires its controls to it:
//   Begin (1351)                 -> OnBegin; its text is the language key beginTextKey()
//   Stop (1199)                  -> OnStop
//   check box 1350 cleared       -> OnAutoSearchCleared
//   PrevScan (1200), NextScan (1201) -> OnPrevScan, OnNextScan; these two and the send button
//                                   (1234) are enabled while manualStepsEnabled()
//   interval list (1334)         -> OnIntervalChosen(entry index)
//   every WM_USER+203 / WM_USER+206 the page receives -> OnOperationReply: the search shows the
//                                   reply's text, ends the operation the page owned and takes
//                                   its next step
//   scan-mode button (1046)      -> shows the params' ScanMode, highlighting highlightedMode()
//   status line (1367)           -> statusText(), in the green of every reply text
// `changed` is called after every change of what the page shows. Refusals (language keys) are
// told through the host's prompts, with the reply window as parent.
//
// The params and the host belong to the wizard and outlive the search; the reply window is the
// page, the window the controller's answers reach.

#include "platform/threads/window_message.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

class ParamsHost;
class QObject;
struct ScreenInfo;

class ScanSearch
{
public:
    // The interval entry selected when the page opens: "3" seconds.
    static constexpr int kDefaultIntervalEntry = 2;

    ScanSearch(ParamsHost& host, ScreenInfo& params, int scanModeCount, QObject* replyWindow);

    // Begin: starts the search, or pauses and resumes a running one.
    void OnBegin();
    // Stop, or the check box cleared while the search runs: back to idle, the end sent.
    void OnStop();
    void OnAutoSearchCleared();
    // One mode back or forward (wrapping), shown at once; only while no search runs.
    void OnPrevScan();
    void OnNextScan();
    // The interval list's entry `entry` (0 = "1" second ... 14 = "15" seconds).
    void OnIntervalChosen(int entry);
    // The same in milliseconds, for the tools that run a search without a page.
    void setInterval_ms(int interval_ms);
    // A reply (WM_DEVICE_REPLY or WM_DEVICE_REPLY2) that reached the page.
    void OnOperationReply(const WindowMessage& reply);

    std::function<void()> changed;

    // What the page shows.
    QString beginTextKey() const; // "Begin" or "Pause"
    bool manualStepsEnabled() const { return !m_searching; }
    int highlightedMode() const { return m_highlightedMode; } // -1: none
    const QString& statusText() const { return m_statusText; }

    // The search's state.
    bool searching() const { return m_searching; }
    bool paused() const { return m_searchPaused; }
    int searchIndex() const { return m_searchIndex; } // the next mode to try
    int interval_ms() const { return m_interval_ms; }
    // How long the armed step waits after the answer that armed it; nullopt while none is armed.
    std::optional<int> armedStep_ms() const;
    int scanModeCount() const { return m_scanModeCount; }

private:
    // The step timer: the controller answered and the interval passed.
    void OnStepTimer();
    void showMode(int mode);
    // Back to idle: the search's buttons as before it began.
    void finish();
    // Sends `code`; false (the refusal told) when the host refused it.
    bool send(std::uint8_t code);
    QString begunRefusal() const;
    void notify();

    ParamsHost& m_host;
    ScreenInfo& m_params;
    QPointer<QObject> m_replyWindow;
    int m_scanModeCount = 0;
    bool m_searching = false;
    bool m_searchPaused = false;
    bool m_firstStep = false;
    int m_searchIndex = 0;
    int m_interval_ms = (kDefaultIntervalEntry + 1) * 1000;
    int m_highlightedMode = -1;
    QString m_statusText;
    QTimer m_stepTimer;
};
