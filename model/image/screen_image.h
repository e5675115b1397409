#pragma once

// The screen image: the bytes a controller receives for one screen. It is built anew for every
// send, export or multi-screen job:
//   - the screen header, 1000 bytes, or 200 when 35 programs or fewer are written; it opens with
//     "HS" and lists the offset of every program block;
//   - one block per program ticked for sending, in the order the project file stores them: an
//     80-byte header (schedule, border, area offsets), the program's border planes, then one
//     block per area that its item plug-in gave bytes for;
//   - for a cross-shaped screen, the 24-byte split-screen block;
//   - the closing "HS".
// Every number is big-endian; every offset counts from the first byte of the image.

#include "model/image/image_notice.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CScreen;

// The refresh frequency the controller takes for a screen's `frequencyIndex` (0..8: 0, 60, 80
// ... 200 Hz); 0 for any other entry.
std::uint32_t FrequencyCode(int index);

// What the build needs beside the screen.
struct ScreenImageInputs
{
    // The application setting bSwapBG: on full-colour screens the controller then takes border
    // planes in the order red, blue, green.
    bool swapBlueGreen = false;
    // The image id; by default a fresh pseudo-random number from 1 to 65535 for every build.
    std::function<quint16()> imageId;
    // Called between the areas of a program and after each program block, so that the
    // user-interface thread can show that it works, even through one long program.
    std::function<void()> betweenSteps;
};

struct ScreenImage
{
    QByteArray bytes;      // empty when the build was refused
    int headerLength = 0;  // 200 or 1000
    bool overflow = false; // the program data passed the controller's memory; later programs are
                           // not in the image, and the send must be refused ("OutOfMemory")
    // Why there is no image: the screen holds more than the image can address.
    std::optional<ImageNotice> refusal;
    // Areas left out (plug-in missing, or no bytes from it), files that areas name but that cannot
    // be read, and borders sent without their planes; one log line each.
    std::vector<ImageNotice> notices;
};

// The controller's program memory in bytes by a screen's Memory setting: 2 MB for 0, 8 MB for 1,
// none for any other value.
std::int32_t controllerMemoryLimit(int memory);

// The most programs a 1000-byte header lists.
constexpr int kMaxImagePrograms = 235;

// Builds the image of `screen` (see CScreen::BuildSendData).
ScreenImage BuildScreenImage(CScreen& screen, const ScreenImageInputs& inputs);
