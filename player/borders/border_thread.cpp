#include "player/borders/border_thread.h"

#include "player/borders/border_animation.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace {

constexpr int kStepBase_ms = 10;
constexpr int kStepPerSpeed_ms = 5;
// The largest speed whose period still fits an int.
constexpr int kMaxSpeed = (INT_MAX - kStepBase_ms) / kStepPerSpeed_ms;

// Waits for the play message; false when the thread is told to end first.
bool waitForPlay(ThreadQueue& queue)
{
    while (const std::optional<ThreadMessage> message = queue.getMessage()) {
        if (message->id == kThreadMessageQuit)
            return false;
        if (message->id == kThreadMessagePlay)
            return true;
    }
    return false;
}

// The screen planes in use, cut to the rows that every one of them holds.
BorderCanvas previewCanvas(PreviewPlanes& planes, int width, int height, int colourType)
{
    BorderCanvas canvas = borderCanvas({planes.red.data(), planes.green.data(), planes.blue.data()},
                                       width, height, colourType);
    const std::vector<std::uint8_t>* vectors[] = {&planes.red, &planes.green, &planes.blue};
    const std::size_t rowBytes = (std::size_t(std::max(canvas.width, 0)) + 7) / 8;
    for (int plane = 0; plane < canvas.planeCount && rowBytes > 0; ++plane)
        canvas.height =
            int(std::min(std::size_t(canvas.height), vectors[plane]->size() / rowBytes));
    return canvas;
}

// Draws once, then moves the border one step a period until a quit message or a stop request;
// a pause holds it between two steps. Each drawing and step holds the planes' lock.
void animate(BorderAnimator& animator, std::mutex& planesMutex, int period_ms, ThreadQueue& queue)
{
    {
        std::lock_guard lock(planesMutex);
        animator.draw();
    }
    for (;;) {
        {
            std::lock_guard lock(planesMutex);
            animator.step();
        }
        if (const std::optional<ThreadMessage> message = queue.peekMessage(true);
            message && message->id == kThreadMessageQuit)
            return;
        if (!queue.waitWhilePaused() || !queue.sleepFor(period_ms))
            return;
    }
}

} // namespace

int BorderStepPeriod_ms(int speed)
{
    return std::clamp(speed, 0, kMaxSpeed) * kStepPerSpeed_ms + kStepBase_ms;
}

std::unique_ptr<WorkerThread> startBorderThread(std::shared_ptr<PreviewPlanes> planes,
                                                int screenWidth, int screenHeight, int colourType,
                                                std::shared_ptr<const AreaBorderRecord> border)
{
    if (!planes || !border)
        return nullptr;
    auto thread = std::make_unique<WorkerThread>(
        [planes, screenWidth, screenHeight, colourType, border](ThreadQueue& queue) {
            // A border paused before it was told to play holds before its first drawing.
            if (!waitForPlay(queue) || !queue.waitWhilePaused())
                return;
            BorderAnimator animator(*border,
                                    previewCanvas(*planes, screenWidth, screenHeight, colourType));
            if (animator.playable())
                animate(animator, planes->planesMutex, BorderStepPeriod_ms(border->speed), queue);
        });
    thread->start();
    return thread;
}
