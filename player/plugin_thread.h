#pragma once

// The one way a plug-in's code runs on a thread of its own. The plug-in gives a step function and
// its context; the loop that calls the step is this library's code, and the thread pins the
// plug-in's library while it runs, so the program may unload the plug-in at any time: the code
// stays mapped until the thread has ended. The caller owns the returned thread and stops it
// cooperatively (WorkerThread::requestStop, join); the context stays the plug-in's, and the
// plug-in releases it in its end function.

#include "platform/threads/worker_thread.h"

#include <memory>

// Plug-in code: one round of the thread's work, such as drawing one frame. Returns false when the
// work is done. It checks `queue` for messages and a stop itself when a round takes long.
using PluginThreadStep = bool (*)(void* context, ThreadQueue& queue);
// Plug-in code called once on the thread as it ends, however it ends.
using PluginThreadEnd = void (*)(void* context);

// Starts a thread that calls step(context, queue) until it returns false or a stop is requested,
// checking for a stop between rounds and waiting while paused, then calls end(context) when given.
// `end` is code of the same library as `step`. Null when `step` is null.
std::unique_ptr<WorkerThread> startPluginThread(PluginThreadStep step, void* context,
                                                PluginThreadEnd end = nullptr);
