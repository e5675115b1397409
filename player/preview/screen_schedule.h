#pragma once

// The decision of the whole-screen preview, one step per frame period: which program of the
// screen plays now, as the controller would choose it. A program plays while its date window
// (the end day included), its weekday and its time window (the end excluded) allow it, for its
// fixed length or until it has played once; then the next program in screen order gets its turn.
// A program that may not play now is passed over at once; when none may play, the steps go round
// the programs and the last picture stays.
//
// The schedule does not own the programs or the clock; it runs on one thread (the whole-screen
// preview's), and a test drives it step by step.

#include "player/preview/preview_clock.h"
#include "player/preview/scheduled_program.h"

#include <vector>

// From this many programs of the screen on (every program counts, played or not), a program that
// is not shown suspends its players rather than letting them play on unseen, so that a large
// screen does not keep every player busy.
constexpr int kSuspendPlayersFromPrograms = 10;

class ScreenSchedule
{
public:
    // `programs` are those that play; `screenPrograms` counts every program of the screen.
    ScreenSchedule(std::vector<ScheduledProgram*> programs, int screenPrograms,
                   const PreviewClock& clock);

    // The first program's turn begins now; nothing plays yet.
    void begin();
    // One step: shows, keeps or passes over the program whose turn it is.
    void step();

    // The program whose turn it is, before the next step takes it modulo the count.
    int current() const { return m_current; }
    // The steps the current program has played; 0 when it has not started.
    int steps() const { return m_steps; }
    qint64 start_ms() const { return m_start_ms; }
    // Whether a program whose turn is over suspends its players.
    bool suspendsPlayers() const { return m_suspendPlayers; }

private:
    // The current program's turn ends: it is paused and the next one's turn begins.
    void next();

    std::vector<ScheduledProgram*> m_programs;
    const PreviewClock& m_clock;
    bool m_suspendPlayers = false;
    int m_current = 0;
    int m_steps = 0;
    qint64 m_start_ms = 0;
};
