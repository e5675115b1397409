#include "player/border_thread.h"

int BorderStepPeriod_ms(int speed)
{
    return speed * 5 + 10;
}

// Placeholder until the animation lands: a thread that only waits for its end.
std::unique_ptr<WorkerThread> startBorderThread(std::shared_ptr<PreviewPlanes> planes, int, int,
                                                int, std::shared_ptr<const AreaBorderRecord> border)
{
    if (!planes || !border)
        return nullptr;
    auto thread = std::make_unique<WorkerThread>([planes, border](ThreadQueue& queue) {
        while (std::optional<ThreadMessage> message = queue.getMessage()) {
            if (message->id == kThreadMessageQuit)
                return;
        }
    });
    thread->start();
    return thread;
}
