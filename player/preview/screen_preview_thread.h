#pragma once

// The whole-screen preview: every program of a screen has its program preview, all started at
// once and held paused; a thread of its own waits kScreenStartDelay_ms and then, once per frame
// period, takes one step of the screen's schedule, which resumes the program whose turn it is and
// pauses the one whose turn is over. When it ends it ends every program preview, all at once.
//
// Ownership: the previews share the frames with their threads, as a program preview does; the
// clock is shared with the thread. Construct, start and finish it on one thread.

#include "player/preview/preview_clock.h"
#include "player/preview/preview_frame_record.h"
#include "player/preview/program_preview_thread.h"

#include <memory>
#include <optional>
#include <vector>

class WorkerThread;

// The programs' players have started and been paused before the first program plays.
constexpr int kScreenStartDelay_ms = 200;
// The whole-screen preview has ended within this after requestEnd(): it leaves its schedule at
// once and waits for its program previews, all together, at most kProgramEndWait_ms.
constexpr int kScreenEndWait_ms = kProgramEndWait_ms + 200;

class ScreenPreviewThread
{
public:
    // One frame per program that plays, in screen order; `screenPrograms` counts every program
    // of the screen, those that do not play included.
    ScreenPreviewThread(std::vector<std::shared_ptr<PreviewFrame>> frames, int screenPrograms,
                        int period_ms,
                        std::shared_ptr<const PreviewClock> clock = SystemPreviewClock());
    // Ends the preview as requestEnd() and finish() do, unless that has been done.
    ~ScreenPreviewThread();
    ScreenPreviewThread(const ScreenPreviewThread&) = delete;
    ScreenPreviewThread& operator=(const ScreenPreviewThread&) = delete;

    // Starts the program previews, paused, and the schedule's thread; later calls do nothing.
    void start();
    void requestEnd();
    // Whether a program whose turn is over suspends its players rather than letting them play
    // on hidden.
    bool suspendsPausedPlayers() const;
    // Waits up to `timeout_ms` for the schedule's thread to have ended every program preview; one
    // still running then is left to end and keeps what it uses alive. True when every thread of
    // the preview ended in time. Later calls return the first call's answer.
    bool finish(int timeout_ms);

private:
    struct State;

    std::shared_ptr<State> m_state;
    std::unique_ptr<WorkerThread> m_thread;
    std::optional<bool> m_finished;
};
