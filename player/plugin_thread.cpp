#include "player/plugin_thread.h"

#include "platform/threads/library_pin.h"

std::unique_ptr<WorkerThread> startPluginThread(PluginThreadStep step, void* context,
                                                PluginThreadEnd end)
{
    if (!step)
        return nullptr;
    // Pinned here, on the caller's thread: the caller is the plug-in itself, so its library is
    // surely loaded now, and the pin holds it from before the thread starts.
    auto pin = std::make_shared<LibraryPin>(reinterpret_cast<const void*>(step));
    auto thread = std::make_unique<WorkerThread>([step, context, end, pin](ThreadQueue& queue) {
        while (queue.waitWhilePaused() && step(context, queue)) {
        }
        if (end)
            end(context);
        // The plug-in's code is behind us; the owner may keep the WorkerThread for long after.
        pin->release();
    });
    thread->start();
    return thread;
}
