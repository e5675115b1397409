#pragma once

// The capture of a Flash area's movie into 1-bit colour planes: the send data, captured
// synchronously, and the preview's frame block, filled by a job that runs on while the preview
// plays it. Each job works on a movie object of its own, loaded for it, so no movie is drawn by
// two threads and nobody's cache can destroy it under a job. Jobs are plug-in code run on a
// thread of player/ (startPluginThread).
//
// A job draws frames without antialiasing, the stage stretched to the area's inner size, and
// either steps through the movie (it is stopped; slot i shows movie frame 20 x i / (share index
// + 1), counted from the first) or records the movie playing from its first frame, slot i
// showing it at i x 30 ms of its own time. So the same area always gives the same frames. The
// preview's job takes a recorded picture every 30 ms, the send capture as fast as it can.

#include "plugin-api/item/item_params_flash.h"
#include "swf/flash.h"

#include <cstdint>
#include <optional>
#include <vector>

class FrameBlockLedger;
struct FrameDataResult;
struct RegionDisplayInfo;

namespace flash {

// The movie at `params.Path`, loaded at the area's inner size and playing by `clock` (the
// machine's steady clock when none); null when the file does not exist or cannot be read
// (CFlash::LoadError says why on the object LoadMovie failed with).
std::unique_ptr<myflash::CFlash> loadAreaMovie(const FlashItemParams& params,
                                               myflash::CFlash::Clock clock = {});

// The send data: the 20-byte head and the frames, with the screen's plane order. Captured on a
// job thread while the caller runs its event loop (user input held back) until the job ends;
// frames beyond the controller's memory (`memoryLimit`) are sent dark, at their full size.
// Nothing for an area without inner pixels or data over 256 MB.
std::optional<std::vector<std::uint8_t>> captureSendData(const FlashItemParams& params,
                                                         const RegionDisplayInfo& display);

// The preview's frame block into `out`: the screen, a block from `ledger` with its 60-byte head,
// and a job filling its frames (red, green, blue planes) on a thread of its own, which `out`
// names in playerThread and the ledger owns; frames not captured yet are dark. A job stops after
// its current frame once its thread is asked to stop. `out` keeps no block (null, length 0, no
// job) for an area without inner pixels or a block over 256 MB.
void startFrameCapture(FrameDataResult& out, const FlashItemParams& params,
                       const RegionDisplayInfo& display, FrameBlockLedger& ledger);

} // namespace flash
