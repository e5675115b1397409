#pragma once

// The preview player of a multi-colour text area, on a thread of its own: what the multi-colour
// text plug-in's entry 11 (StartFrameThread) starts. It copies the frames of the area's frame
// block (player/colour_text_player_frames.h) into the screen's planes, one every interval, with
// the block's pause after each pass and its play count, as player/colour_text_player_loop.h
// tells; it waits for its first 0x41E before it copies anything.
//
// Ownership: the caller owns the returned WorkerThread and stops and joins it before the target
// planes go. The player reads the block once, at the start, and from then on nothing of
// `frames`; the area keeps and frees its block. The planes are written under the target's lock,
// a whole frame at a time.

class WorkerThread;
struct FrameDataResult;
struct FrameTarget;

// Starts the player of the block in `frames` (frames->frameCount frames, on a screen of
// frames->colorType and frames->screenWidth), drawing into `target`. Returns the player's id
// (kFirstPlayerId or more) and the thread in *outThread; 0 with *outThread null when there is
// nothing to play: no target, frames or outThread, or a block that cannot play.
int startColourTextPlayer(const FrameTarget* target, const FrameDataResult* frames,
                          WorkerThread** outThread);
