#pragma once

// The preview of one program: a border thread for the program's border and one for each area
// border, an area player per area through the area's plug-in (entry 11), and a thread of its own
// that turns the shared planes into the LED picture once per frame period and tells the frame's
// target that a picture is ready (the frame protocol of preview_run.h). The whole-screen preview
// pauses and resumes it as the program's turn comes and goes.
//
// Ownership: the preview shares the frame and its planes with its threads. It owns the border
// threads and players and ends them when it ends: it asks all of them to stop and waits for them
// together at most kPlayerEndWait_ms; one that has not ended by then is logged and left to end,
// and keeps the planes it draws into alive until it has. The areas' frame data and plug-in tables
// stay the caller's; the players copy the frame data when they start (the movie item's player
// reads its block in place until it ends).
//
// Threads: start, requestEnd and finish come from one thread at a time (the user-interface
// thread, or the whole-screen preview's once it runs); pause, resume and isPlayFinished may come
// from another one (the whole-screen preview's) once start() has returned, and the thread lists
// they use are guarded.
//
// The composing thread wakes only while the preview plays: paused, it sleeps on its queue until
// resume() or the end wakes it. Playing, it draws a picture only when the planes have changed
// since the last one, and after each resume. The window draws the areas that have no player (the
// clocks) itself over every picture, from the time it is then: while the program has such an
// area, each new second of the local wall clock brings a picture too, changed planes or not.

#include "player/preview/preview_clock.h"
#include "player/preview/scheduled_program.h"

#include <memory>
#include <optional>

class WorkerThread;

// How long a preview waits for its border threads and players to end.
constexpr int kPlayerEndWait_ms = 500;
// A program preview has ended within this after requestEnd(): its last frame period and frame,
// and its wait for its threads.
constexpr int kProgramEndWait_ms = 1000;

class ProgramPreviewThread : public ScheduledProgram
{
public:
    // Nothing runs until start(). A period under 1 ms counts as 1 ms. `clock` gives the seconds
    // by which the areas without a player are drawn again.
    ProgramPreviewThread(std::shared_ptr<PreviewFrame> frame, int period_ms,
                         std::shared_ptr<const PreviewClock> clock = SystemPreviewClock());
    // Ends the preview as requestEnd() and finish() do, unless that has been done.
    ~ProgramPreviewThread() override;
    ProgramPreviewThread(const ProgramPreviewThread&) = delete;
    ProgramPreviewThread& operator=(const ProgramPreviewThread&) = delete;

    // Whether the frame can be shown: planes of the frame's size, zoom 1-3, a screen of at least
    // one LED. Otherwise start() starts nothing.
    bool frameUsable() const;

    // Starts the border threads, the players and the composing thread; later calls do nothing.
    // Paused (the whole-screen preview), nothing is composed until resume(), the borders are held
    // and the players hidden (suspended with suspendPlayers).
    void start(bool paused = false, bool suspendPlayers = false);

    const ProgramSchedule& schedule() const override;
    void pause(bool suspendPlayers) override;
    void resume(bool suspendPlayers) override;
    bool isPlayFinished(qint64 start_ms, qint64 now_ms) const override;

    // Tells the composing thread to end: it stops composing at once, then ends the border
    // threads and players.
    void requestEnd();
    // Waits up to `timeout_ms` for the composing thread to have ended everything; a thread still
    // running then is left to end on its own and keeps the frame alive. True when every thread
    // of the preview ended in time. Later calls return the first call's answer.
    bool finish(int timeout_ms);

    // Frames composed so far, and the composing thread's passes (one a period while it plays,
    // composing or not; none while it is paused): what a test sees of a paused preview.
    int framesComposed() const;
    int passes() const;

private:
    struct State;

    std::shared_ptr<State> m_state;
    std::unique_ptr<WorkerThread> m_thread;
    std::optional<bool> m_finished;
};
