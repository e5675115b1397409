#pragma once

// What a Flash area's movie becomes for the controller and the preview, apart from the capture
// itself: the area's place on the controller's byte grid, how many movie frames are taken and
// which, the colour thresholds that turn a movie picture into 1-bit planes, the 20-byte head of
// the send data and the 60-byte head of the preview's frame block. Pure functions on the area's
// parameter block; no widgets and no threads.

#include "plugin-api/item/item_params_flash.h"

#include <QImage>

#include <cstdint>
#include <optional>

struct RegionDisplayInfo;

namespace flash {

// Send data or a frame block larger than this is not built: no controller holds it, and the
// allocation alone could take the machine's memory.
constexpr std::int64_t kMaxCaptureBytes = 256LL * 1024 * 1024;
// The frame block keeps room in front of its frames for the block header and one page header.
constexpr int kFrameBlockHeadBytes = 60;
constexpr int kSendHeadBytes = 20;
// Frames a recording takes per second of its time.
constexpr int kRecordFramesPerSecond = 30;
// A recording waits this long between two pictures of the playing movie.
constexpr int kRecordInterval_ms = 30;

// The inner rectangle of the area (its border taken off) and its rows on the controller's byte
// grid: pixel c of a row is bit offset + c, most significant bit first.
struct MovieArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int offset = 0; // x mod 8
    int rowBits = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    int rowBytes() const { return rowBits / 8; }
    std::int64_t planeBytes() const { return std::int64_t(rowBytes()) * height; }
};

MovieArea movieArea(const FlashItemParams& params);

// Planes per frame: the colour type + 1, held to 1..3.
int planeCount(const RegionDisplayInfo& display);
// Milliseconds per frame from the frame-rate index (0..9), never the stored speed word.
int frameSpeed_ms(const FlashItemParams& params);
// Frames the area holds for a movie of `totalFrames`; 1 without a movie.
int captureFrameCount(const FlashItemParams& params, std::optional<long> totalFrames);
// The 0-based movie frame that stepping slot `slot` shows.
int steppedMovieFrame(const FlashItemParams& params, int slot);
// The planes of all frames in bytes; nothing when the area is empty or the size over
// kMaxCaptureBytes.
std::optional<std::int64_t> frameDataSize(const MovieArea& area, int planes, int frames);

// The order of the second and third plane: the send data follows the screen's exchanged green
// and blue lines; the preview keeps red, green, blue.
enum class PlaneOrder : std::uint8_t { RedGreenBlue, RedBlueGreen };
PlaneOrder sendPlaneOrder(const RegionDisplayInfo& display);

// Channel levels 0..255: a channel strictly above its level lights its plane, so a black pixel
// never lights one.
struct Thresholds
{
    int red = 0;
    int green = 0;
    int blue = 0;
    int colorType = 0;
    PlaneOrder order = PlaneOrder::RedGreenBlue;
};
// The block's thresholds, held to 0..255.
Thresholds thresholds(const FlashItemParams& params, const RegionDisplayInfo& display,
                      PlaneOrder order);

// Sets the bits of one frame slot (`planes` planes of `area`, zero on entry) from `picture`, a
// movie picture of the area's inner size, read as it stands when it is in QImage::Format_RGB32
// (as the movie draws), else from a 32-bit copy.
void thresholdFrame(const QImage& picture, const MovieArea& area, const Thresholds& levels,
                    std::uint8_t* slot);

// The 20-byte head of the send data.
void writeSendHead(std::uint8_t* head, const FlashItemParams& params, int frames);
// The block header and the one page header of the preview's frame block, 60 bytes.
void writeFrameBlockHead(std::uint8_t* head, const FlashItemParams& params, const MovieArea& area,
                         int frames, std::int64_t dataSize);

} // namespace flash
