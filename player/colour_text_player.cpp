#include "player/colour_text_player.h"

#include "platform/threads/worker_thread.h"
#include "player/area_player_thread.h"
#include "player/colour_text_player_frames.h"
#include "player/colour_text_player_loop.h"
#include "player/plane_blit.h"
#include "plugin-api/item/item_data_records.h"

#include <memory>

namespace {

// The loop's wait on the queue: -1 waits until a message comes.
std::optional<ThreadMessage> waitOnQueue(ThreadQueue& queue, int timeout_ms)
{
    if (timeout_ms < 0)
        return waitForPlayerMessage(queue);
    return takePlayerMessage(queue, timeout_ms);
}

} // namespace

int startColourTextPlayer(const FrameTarget* target, const FrameDataResult* frames,
                          WorkerThread** outThread)
{
    if (outThread)
        *outThread = nullptr;
    if (!target || !frames || !outThread || !frames->data || frames->length <= 0)
        return 0;
    auto read = ColourTextFrames::read({frames->data, std::size_t(frames->length)},
                                       frames->colorType, frames->frameCount);
    if (!read)
        return 0;
    auto played = std::make_shared<const ColourTextFrames>(std::move(*read));
    const ScreenPlanes screen =
        screenPlanes({target->redPlane, target->greenPlane, target->bluePlane}, frames->screenWidth,
                     target->planeBytes, target->planesLock);
    const int id = newPlayerId();
    auto thread = std::make_unique<WorkerThread>([played, screen, id](ThreadQueue& queue) {
        ColourTextPlayLoop::Hooks hooks;
        hooks.wait = [&queue](int timeout_ms) { return waitOnQueue(queue, timeout_ms); };
        hooks.copyFrame = [&](int index) { played->copyFrame(index, screen); };
        ColourTextPlayLoop(*played, id, std::move(hooks)).run();
    });
    thread->start();
    *outThread = thread.release();
    return id;
}
