#pragma once

// The border animation of a preview: a ring pattern of one or more LED rows that runs around a
// rectangle of the screen, clockwise or anticlockwise, or blinks, drawn into the preview's shared
// planes by a thread of its own.

#include "platform/threads/worker_thread.h"
#include "player/borders/area_border_record.h"
#include "player/preview/preview_frame_record.h"

#include <memory>

// The step period of a border of speed index `speed`: speed x 5 + 10 ms; a negative speed counts
// as 0.
int BorderStepPeriod_ms(int speed);

// Starts the animation of `border` in `planes`, a screen of screenWidth x screenHeight LEDs of
// which colourType + 1 planes are in use. The thread waits for kThreadMessagePlay before it draws
// for the first time; WorkerThread::pause() holds it between two steps and resume() lets it go
// on; kThreadMessageQuit or requestStop() end it. It keeps the planes and the record alive while
// it runs. A border that cannot be played (border_animation.h) ends the thread at the play
// message without drawing. Null without planes or record.
std::unique_ptr<WorkerThread> startBorderThread(std::shared_ptr<PreviewPlanes> planes,
                                                int screenWidth, int screenHeight, int colourType,
                                                std::shared_ptr<const AreaBorderRecord> border);
