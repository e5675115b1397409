#include "plugins/reelpane/reelpane_render.h"

#include "player/area_data_block.h"
#include "plugin-api/region_records.h"

#include <algorithm>
#include <cstring>

namespace reelpane {

namespace {

constexpr int kFrameShareSteps = 20; // the share index counts 5 % steps
constexpr int kMaxFrameRateIndex = 9;
constexpr int kMaxRecordSeconds = 15;
// A page counts its frames in 16 bits.
constexpr int kMaxFrames = 0xFFFF;

constexpr std::uint8_t kSendMarker = 201;
constexpr std::uint8_t kSendPageCount = 1;
constexpr std::uint8_t kSendPlaneKind = 3;

void put16(std::uint8_t* at, int value)
{
    at[0] = std::uint8_t(value >> 8);
    at[1] = std::uint8_t(value);
}

void put32(std::uint8_t* at, std::int64_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(value >> (24 - 8 * i));
}

int frameShareIndex(const FlashItemParams& params)
{
    return std::clamp(int(params.nIndexFrameCount), 0, kFrameShareSteps - 1);
}

bool recording(const FlashItemParams& params)
{
    return params.bRecord != 0 && params.nRecordTime > 0;
}

std::uint8_t lowByte(std::int32_t value)
{
    return std::uint8_t(value & 0xFF);
}

} // namespace

MovieArea movieArea(const FlashItemParams& params)
{
    const int border = params.border.BorderType != 0 ? params.border.WidthMagic : 0;
    MovieArea area;
    area.x = params.rect.PointX + border;
    area.y = params.rect.PointY + border;
    area.width = params.rect.AreaW - 2 * border;
    area.height = params.rect.AreaH - 2 * border;
    // An area left of the screen would put its first pixel before the row.
    area.offset = ((area.x % 8) + 8) % 8;
    area.rowBits = area.empty() ? 0 : (area.offset + area.width + 7) / 8 * 8;
    return area;
}

int planeCount(const RegionDisplayInfo& display)
{
    return std::clamp(display.nColorType + 1, 1, 3);
}

int frameSpeed_ms(const FlashItemParams& params)
{
    const int index = std::clamp(int(params.nIndexFPS), 0, kMaxFrameRateIndex);
    return 1000 / (3 * index + 3);
}

int captureFrameCount(const FlashItemParams& params, std::optional<long> totalFrames)
{
    if (!totalFrames)
        return 1;
    std::int64_t frames = 0;
    if (recording(params))
        frames = std::int64_t(kRecordFramesPerSecond) *
                 std::min(int(params.nRecordTime), kMaxRecordSeconds);
    else
        frames = std::int64_t(frameShareIndex(params) + 1) * std::max(*totalFrames, 0L) * 5 / 100;
    return int(std::clamp<std::int64_t>(frames, 1, kMaxFrames));
}

int steppedMovieFrame(const FlashItemParams& params, int slot)
{
    return int(std::int64_t(kFrameShareSteps) * slot / (frameShareIndex(params) + 1));
}

std::optional<std::int64_t> frameDataSize(const MovieArea& area, int planes, int frames)
{
    if (area.empty() || planes <= 0 || frames <= 0)
        return std::nullopt;
    const std::int64_t size = area.planeBytes() * planes * frames;
    if (size > kMaxCaptureBytes - kFrameBlockHeadBytes)
        return std::nullopt;
    return size;
}

PlaneOrder sendPlaneOrder(const RegionDisplayInfo& display)
{
    return display.nColorType == 2 && display.bSwapBG != 0 ? PlaneOrder::RedBlueGreen
                                                           : PlaneOrder::RedGreenBlue;
}

Thresholds thresholds(const FlashItemParams& params, const RegionDisplayInfo& display,
                      PlaneOrder order)
{
    return {std::clamp(int(params.ScanValueR), 0, 255), std::clamp(int(params.ScanValueG), 0, 255),
            std::clamp(int(params.ScanValueB), 0, 255), std::clamp(display.nColorType, 0, 2),
            order};
}

namespace {

// The bits of up to 8 pixels for the three planes, the first pixel at bit `firstShift`.
struct PixelBits
{
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
};

// A black pixel stays dark by itself: every threshold is at least 0.
inline PixelBits pixelBits(const std::uint8_t* pixel, int count, int firstShift,
                           const Thresholds& levels)
{
    PixelBits bits;
    for (int k = 0; k < count; ++k, pixel += 3) {
        const int shift = firstShift - k;
        bits.red |= unsigned(pixel[0] > levels.red) << shift;
        bits.green |= unsigned(pixel[1] > levels.green) << shift;
        bits.blue |= unsigned(pixel[2] > levels.blue) << shift;
    }
    return bits;
}

// Movies mostly have a black background: 8 black pixels leave their byte alone at once.
bool allBlack(const std::uint8_t* pixel)
{
    std::uint64_t words[3];
    std::memcpy(words, pixel, sizeof words);
    return (words[0] | words[1] | words[2]) == 0;
}

// One row of pixels into the row's bytes of up to three planes (null: not produced), a byte at a
// time.
void thresholdRow(const std::uint8_t* pixel, int width, int offset, const Thresholds& levels,
                  std::uint8_t* const rows[3])
{
    for (int c = 0; c < width;) {
        const int bit = offset + c;
        const int count = std::min(8 - bit % 8, width - c);
        if (count == 8 && allBlack(pixel)) {
            c += 8;
            pixel += 24;
            continue;
        }
        // A whole byte's count is a constant the compiler unrolls.
        const PixelBits bits = count == 8 ? pixelBits(pixel, 8, 7, levels)
                                          : pixelBits(pixel, count, 7 - bit % 8, levels);
        const unsigned planeBits[3] = {bits.red, bits.green, bits.blue};
        for (int plane = 0; plane < 3; ++plane) {
            if (rows[plane])
                rows[plane][bit / 8] |= std::uint8_t(planeBits[plane]);
        }
        c += count;
        pixel += 3 * count;
    }
}

} // namespace

void thresholdFrame(const QImage& picture, const MovieArea& area, const Thresholds& levels,
                    std::uint8_t* slot)
{
    const QImage rgb = picture.format() == QImage::Format_RGB888
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB888);
    const std::int64_t planeBytes = area.planeBytes();
    std::uint8_t* planes[3] = {slot, nullptr, nullptr};
    if (levels.colorType >= 1)
        planes[1] = slot + planeBytes;
    if (levels.colorType >= 2)
        planes[2] = slot + 2 * planeBytes;
    if (levels.order == PlaneOrder::RedBlueGreen && levels.colorType == 2)
        std::swap(planes[1], planes[2]);
    const int width = std::min(area.width, rgb.width());
    const int height = std::min(area.height, rgb.height());
    for (int r = 0; r < height; ++r) {
        const std::int64_t rowStart = std::int64_t(r) * area.rowBytes();
        std::uint8_t* const rows[3] = {planes[0] + rowStart,
                                       planes[1] ? planes[1] + rowStart : nullptr,
                                       planes[2] ? planes[2] + rowStart : nullptr};
        thresholdRow(rgb.constScanLine(r), width, area.offset, levels, rows);
    }
}

void writeSendHead(std::uint8_t* head, const FlashItemParams& params, int frames)
{
    std::memset(head, 0, kSendHeadBytes);
    head[0] = lowByte(params.dispEffect);
    head[1] = kSendMarker;
    put16(head + 2, frameSpeed_ms(params));
    head[5] = kSendPageCount;
    put16(head + 7, frames);
    head[9] = kSendPlaneKind;
    head[10] = 0xFF;
    head[11] = 0xFF;
}

void writeFrameBlockHead(std::uint8_t* head, const FlashItemParams& params, const MovieArea& area,
                         int frames, std::int64_t dataSize)
{
    using namespace areaheader;
    std::memset(head, 0, kFrameBlockHeadBytes);
    const int speed = frameSpeed_ms(params);
    head[kMode] = std::uint8_t(AreaDataBlock::kPaged);
    put16(head + kX, area.x);
    put16(head + kY, area.y);
    put16(head + kWidth, area.width);
    put16(head + kHeight, area.height);
    head[kDisplayEffect] = lowByte(params.dispEffect);
    put16(head + kSpeed, speed);
    head[kClearEffect] = lowByte(params.clearEffect);
    put16(head + kClearSpeed, params.clearSpeed);
    head[kDwell + 1] = lowByte(params.dwellTime);
    put32(head + kDataLength, kAreaPageHeaderBytes + dataSize);

    std::uint8_t* page = head + kAreaHeaderBytes;
    page[0] = lowByte(params.dispEffect);
    page[1] = lowByte(params.clearEffect);
    put16(page + 2, speed);
    put16(page + 4, params.clearSpeed);
    page[6] = lowByte(params.dwellTime);
    put16(page + 7, frames);
    page[9] = 0; // every frame plays with the page's effects
}

} // namespace reelpane
