#pragma once

// The records an item plug-in fills for the program: the area's bytes for the controller and the
// frame data that the preview plays.

#include <atomic>
#include <cstdint>
#include <mutex>

class WorkerThread;

// What BuildSendData returns. The record and its bytes belong to the plug-in and stay valid until
// the plug-in's next BuildSendData call; the program copies the bytes before that.
struct ItemSendData
{
    std::uint8_t* data = nullptr;
    std::int32_t length = 0;
    // Most plug-ins keep the last argument of BuildSendData here.
    std::int32_t tag = 0;
};

// One per area: BuildFrameData fills it, StartFrameThread hands it to the area's player.
struct FrameDataResult
{
    // Colour planes of the screen: 0, 1, 2 = one, two, three.
    std::uint8_t colorType = 0;
    // LED dot size in view pixels (1..3).
    std::int32_t zoom = 0;
    // The frame block, allocated by the plug-in with array new; from then on the area owns it and
    // releases it through the plug-in's FreeBuffer with kind 0.
    std::uint8_t* data = nullptr;
    std::int32_t length = 0;
    std::int32_t frameCount = 0;
    // The screen in LED dots; a frame plane row is (screenWidth + 7) / 8 bytes.
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    // A Flash area's capture job: the plug-in starts the thread and clears the flag; the area sets
    // the flag to 1 to stop the job before it releases the frame block.
    WorkerThread* playerThread = nullptr;
    std::atomic<std::int32_t> playerStop{0};
};

// The whole screen's destination planes that StartFrameThread hands to the player unchanged.
struct FrameTarget
{
    // ((screen width + 7) / 8) x screen height.
    std::int32_t planeBytes = 0;
    // Rows in screen order, the most significant bit the leftmost LED.
    std::uint8_t* redPlane = nullptr;
    std::uint8_t* greenPlane = nullptr;
    std::uint8_t* bluePlane = nullptr;
    // The preview thread that owns the planes.
    WorkerThread* ownerThread = nullptr;
    // The lock under which every thread of the preview reads and writes the planes.
    std::mutex* planesLock = nullptr;
};
