#pragma once

// One program as the whole-screen preview switches it on and off: its schedule, and the pause,
// resume and "has it played once" of its program preview. The program previews implement it;
// tests give programs of their own.

#include "player/preview/preview_frame_record.h"

#include <QtGlobal>

class ScheduledProgram
{
public:
    virtual ~ScheduledProgram() = default;

    virtual const ProgramSchedule& schedule() const = 0;
    // Stops showing the program. suspendPlayers: its area players stop until resumed (chosen for
    // screens of many programs); otherwise they play on unseen.
    virtual void pause(bool suspendPlayers) = 0;
    // Shows the program again, its areas from their first frame.
    virtual void resume(bool suspendPlayers) = 0;
    // Whether the program has played once, started at start_ms and now at now_ms on the same
    // monotonic clock.
    virtual bool isPlayFinished(qint64 start_ms, qint64 now_ms) const = 0;
};
