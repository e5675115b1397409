#pragma once

// The play loop of a multi-colour text area's preview player, apart from its thread: it copies
// the frames one after another, waits the interval after each, pauses after each pass, reports
// the passes, and obeys the player's messages. The thread waits on its queue; a test or a tool
// hands in a wait of its own and so drives the loop without sleeping.
//
// Messages (the preview's):
// - 0x41E: (re)starts from frame 0 with the pass count cleared, reporting (id, 0); lParam, when
//   set, is the preview's ItemFinishedCallback.
// - 0x41F while frames play: reports (id, 0) and starts again at frame 0; wParam below 5 stops
//   copying until the next 0x41E, 5 or more suspends the player until 0x41E.
// - 0x41F during the pause after a pass: wParam 1 suspends the player until 0x41E; any other
//   stops copying and reports (id, 0).
// - 0x408: the loop ends at once.
// A suspended player waits on its queue for 0x41E (or 0x408) and takes no other message.
// After a pause that no message cut short the player reports (id, 1): after every pass, or, with
// the play-count flag, once the count of passes has reached the play count.

#include "platform/threads/worker_thread.h"
#include "player/area_player_thread.h"

#include <functional>
#include <optional>

class ColourTextFrames;

class ColourTextPlayLoop
{
public:
    struct Hooks
    {
        // Waits up to `timeout_ms` (-1: without a limit) for a message, nullopt when none came.
        // A stop request reads as 0x408.
        std::function<std::optional<ThreadMessage>(int timeout_ms)> wait;
        // Copies frame `index` into the screen.
        std::function<void(int index)> copyFrame;
    };

    ColourTextPlayLoop(const ColourTextFrames& frames, int playerId, Hooks hooks);

    // Waits for the first 0x41E, then plays until 0x408.
    void run();
    // Plays from frame 0 until 0x408, reporting to `callback` (may be null).
    void play(ItemFinishedCallback callback);

private:
    enum class PauseEnd { Elapsed, Interrupted, Quit };

    PauseEnd pauseAfterPass(std::optional<ThreadMessage>& pending);
    // False on 0x408.
    bool handle(const ThreadMessage& message, std::optional<ThreadMessage>& pending);
    // The 0x41E that ends a suspension, or 0x408.
    ThreadMessage waitForPlay();
    void restart(bool playing);
    void report(int finished) const;

    const ColourTextFrames& m_frames;
    int m_id = 0;
    Hooks m_hooks;
    ItemFinishedCallback m_callback = nullptr;
    int m_index = 0;
    std::uint32_t m_passes = 0;
    bool m_playing = true;
};
