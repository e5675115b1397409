#pragma once

// A running preview: the program preview of one PreviewFrame, or the whole-screen preview that
// plays the programs of a screen one after another by their schedules. The item toolbar starts
// it and stops it; everything else runs on the preview's own threads.
//
// Frames: after composing a frame into planes->rgb (under planes->rgbMutex), a preview thread
// posts kPreviewFrameReady to the frame's target with wParam = the frame's programIndex, unless
// planes->framePosted shows that the previous message has not been taken yet. The target copies
// the picture under the lock and clears framePosted. A frame posted just before the end may
// arrive after stop() has returned: the target drops a frame of a preview that no longer runs.
//
// Ownership: the run shares the frames, their planes and border records with its threads; the
// areas' frame data and plug-in tables stay the caller's, and the caller frees the areas' frame
// blocks after stop() has returned true. A thread that does not end in time is logged and left to
// end; the planes it writes into stay alive until it has. When stop() returns false, a late
// player may still touch its area's frame data (a movie's player gives its block back as it
// ends): the caller leaves the areas' frame data alone until WorkerThread::joinKeptThreads.
//
// Stopping: stop() asks the preview's threads to end and waits for them, at most
// kProgramEndWait_ms (1 s) for a program preview and kScreenEndWait_ms (1.2 s) for the whole
// screen; the players and border threads get kPlayerEndWait_ms (500 ms) of that. The frames are
// posted, never sent, so the caller's thread need not deliver anything while it waits and
// nothing can deadlock. A frame whose planes do not fit its size or zoom shows nothing.

#include "player/preview/preview_frame_record.h"

#include <memory>
#include <vector>

// The frame period for a display refresh rate: 1000 / rate ms, cut to whole milliseconds, for 40
// to 100 Hz; 20 ms for any other rate.
int PreviewPeriod_ms(double refreshRate);

class PreviewRun
{
public:
    virtual ~PreviewRun() = default;

    // Starts the preview of one program: its border and area border threads and a player per
    // area through the area's plug-in.
    static std::unique_ptr<PreviewRun> startProgram(std::shared_ptr<PreviewFrame> frame,
                                                    int period_ms);
    // Starts the whole-screen preview of `frames`, one per program that plays, in screen order,
    // on a screen of `screenPrograms` programs in all.
    static std::unique_ptr<PreviewRun>
    startScreen(std::vector<std::shared_ptr<PreviewFrame>> frames, int screenPrograms,
                int period_ms);

    // Ends every thread of the run cooperatively and waits for them; true when all have ended.
    // Later calls do nothing and return the first call's answer.
    virtual bool stop() = 0;
    // Whether a program whose turn is over suspends its players rather than letting them play on
    // hidden; never for a program preview, whose one program plays throughout.
    virtual bool suspendsPausedPlayers() const = 0;
};
