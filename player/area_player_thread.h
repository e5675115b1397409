#pragma once

// The area effect player on a thread of its own: what an item plug-in's entry 11
// (StartFrameThread) starts for each area of a previewed program. The plug-in calls
//
//     return startAreaEffectPlayer(target, frames, options, outThread);
//
// with its own variant in `options` (the text item's text end, the movie item's start delay and
// block ownership). The thread is this library's code, so it never runs code of an unloaded
// plug-in.
//
// Thread messages, posted to the returned WorkerThread by the preview:
// - 0x41E (play): starts playing, lParam the ItemFinishedCallback; once playing it restarts from
//   the first frame with an empty area, drawing on, and reports (id, 0).
// - 0x41F (pause): wParam 1 blanks the area and waits on the queue until the next message (0x41E
//   resumes it, reporting (id, 0) and starting at the first frame); any other wParam blanks the
//   area, reports (id, 0) and plays on without drawing. The preview pauses a player by posting
//   0x41F with wParam 1 itself and never calls WorkerThread::pause() on it: that posts wParam 0,
//   which hides the player rather than pausing it.
// - 0x408 (quit), or WorkerThread::requestStop(): the thread ends at once, or once the step it is
//   drawing is done, whatever it was doing. Between steps the player waits on its queue until the
//   next step is due, so every message wakes it at once.
// Each time the area has played its block to the end the player reports (id, 1) at the start of
// the next cycle, while drawing is on.
//
// Ownership: the caller owns the returned WorkerThread and stops and joins it before the target
// planes go. The player copies the block at start, and from then on reads nothing of `frames`.
// The movie item's player (ownsBlock) instead takes the block itself once an id is returned: it
// reads the block where it lies (the capture job may still be filling it; frames not yet captured
// are dark), and nobody else may free it. When that player ends it sets frames->playerStop to 1,
// its last touch of the FrameDataResult, which therefore must stay until the thread has ended or,
// at the least, until a step's drawing after the quit (the preview's 500 ms wait for the thread is
// well past that). It then stops the capture job (frames->playerThread), waits up to 1000 ms
// for it, and gives the block back through releaseBlock; a job that does not stop keeps the
// block. The capture job's WorkerThread must therefore stay, joined by nobody else, until the
// player's thread has ended.

#include "platform/threads/worker_thread.h"
#include "player/play_message.h"
#include "plugin-api/item/item_data_records.h"

#include <cstdint>
#include <optional>

constexpr int kMovieStartDelay_ms = 200;

// Player ids start here: entry 11 returns 0 or 1 when an area has no player.
constexpr int kFirstPlayerId = 2;

// A player id no other running player has; every kind of player takes its ids here, as the
// preview keeps the players' reports in one map by id.
int newPlayerId();

// Waits up to `timeout_ms` for one of a player's messages (0x408, 0x41E, 0x41F), removing and
// ignoring others; a queued message is taken even with a timeout of 0. A stop request reads as
// 0x408, so a player ends as soon as it is asked to.
std::optional<ThreadMessage> takePlayerMessage(ThreadQueue& queue, int timeout_ms);
// Blocks until one of a player's messages arrives; a stop request reads as 0x408.
ThreadMessage waitForPlayerMessage(ThreadQueue& queue);

struct AreaPlayerOptions
{
    // The text item: the frame that ends the block (or page), loaded forwards, plays in the
    // header's text-end number of display steps.
    bool useTextEnd = false;
    // The movie item waits this long after its first 0x41E before it draws.
    int startDelay_ms = 0;
    // The movie item: the player reads the block in place and owns it once an id is returned.
    // When it ends it sets the area's capture stop flag, waits for the capture job, and calls
    // releaseBlock (plug-in code, kept loaded until the call has returned) with the block.
    bool ownsBlock = false;
    void (*releaseBlock)(std::uint8_t* block) = nullptr;
    // Random effects draw from a generator with this seed; a fresh seed each start when unset.
    std::optional<std::uint32_t> seed;
};

// Starts a player for the area whose block `frames` holds, drawing into `target`'s planes.
// Returns the player's id (2 or more, as entry 11 returns a thread id) and the thread in
// *outThread; 0 with *outThread null when there is nothing to play (no target, frames or
// outThread, no block, a block under 40 bytes, an unknown colour type). On 0 the caller keeps the
// block, the movie item's included, and its capture job runs on. A block that parses but has no
// whole frame, or an unknown mode, gets a player that only takes messages.
int startAreaEffectPlayer(const FrameTarget* target, FrameDataResult* frames,
                          const AreaPlayerOptions& options, WorkerThread** outThread);
