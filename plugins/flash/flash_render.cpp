#include "plugins/flash/flash_render.h"

#include "player/area_data_block.h"
#include "plugin-api/region_records.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace flash {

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
inline PixelBits pixelBits(const QRgb* pixel, int count, int firstShift, const Thresholds& levels)
{
    PixelBits bits;
    for (int k = 0; k < count; ++k) {
        const int shift = firstShift - k;
        bits.red |= unsigned(qRed(pixel[k]) > levels.red) << shift;
        bits.green |= unsigned(qGreen(pixel[k]) > levels.green) << shift;
        bits.blue |= unsigned(qBlue(pixel[k]) > levels.blue) << shift;
    }
    return bits;
}

// Pixels `first` .. `width` - 1 of a row into the row's bytes of up to three planes (null: not
// produced), a byte at a time.
void thresholdPixels(const QRgb* row, int first, int width, int offset, const Thresholds& levels,
                     std::uint8_t* const rows[3])
{
    for (int c = first; c < width;) {
        const int bit = offset + c;
        const int count = std::min(8 - bit % 8, width - c);
        const PixelBits bits = pixelBits(row + c, count, 7 - bit % 8, levels);
        const unsigned planeBits[3] = {bits.red, bits.green, bits.blue};
        for (int plane = 0; plane < 3; ++plane) {
            if (rows[plane])
                rows[plane][bit / 8] |= std::uint8_t(planeBits[plane]);
        }
        c += count;
    }
}

#if defined(__SSE2__)

// The levels of a pixel's four bytes (blue, green, red and one unused, whose level 255 no byte
// passes) as SSE2 compares them: signed, so with the top bits flipped the bytes order as the
// channel values do.
__m128i runLevels(const Thresholds& levels)
{
    const QRgb bounds = qRgba(levels.red, levels.green, levels.blue, 255) ^ 0x80808080u;
    return _mm_set1_epi32(int(bounds));
}

// One byte per 16-bit lane of two vectors of lit flags (0 or 0xFF a byte), whose top bit is the
// flag of the lane's high or low byte: signed saturation keeps a lane's sign.
inline __m128i highBytes(__m128i first, __m128i second)
{
    return _mm_packs_epi16(first, second);
}

inline __m128i lowBytes(__m128i first, __m128i second)
{
    return _mm_packs_epi16(_mm_slli_epi16(first, 8), _mm_slli_epi16(second, 8));
}

// Each plane's two bytes of 16 pixels, the first byte low, its first pixel in the top bit.
struct PlanePairs
{
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
};

// From the lit flags of 16 pixels in four compares, in memory order.
inline PlanePairs planePairs(const __m128i lit[4])
{
    // Each byte's pixels last to first, so that its first pixel ends in its top bit.
    constexpr int kReversed = _MM_SHUFFLE(0, 1, 2, 3);
    const __m128i pixels7to4 = _mm_shuffle_epi32(lit[1], kReversed);
    const __m128i pixels3to0 = _mm_shuffle_epi32(lit[0], kReversed);
    const __m128i pixels15to12 = _mm_shuffle_epi32(lit[3], kReversed);
    const __m128i pixels11to8 = _mm_shuffle_epi32(lit[2], kReversed);
    // A pixel's 16-bit lanes hold (blue, green) and (red, unused).
    const __m128i blueRedFirst = lowBytes(pixels7to4, pixels3to0);
    const __m128i blueRedSecond = lowBytes(pixels15to12, pixels11to8);
    const __m128i greenFirst = highBytes(pixels7to4, pixels3to0);
    const __m128i greenSecond = highBytes(pixels15to12, pixels11to8);
    return {unsigned(_mm_movemask_epi8(highBytes(blueRedFirst, blueRedSecond))),
            unsigned(_mm_movemask_epi8(lowBytes(greenFirst, greenSecond))),
            unsigned(_mm_movemask_epi8(lowBytes(blueRedFirst, blueRedSecond)))};
}

// A plane's two bytes of the run at pixel `c` into its row (null: not produced), from bit
// `offset` + c on.
inline void putRun(std::uint8_t* row, int c, int offset, unsigned pair)
{
    if (row == nullptr)
        return;
    std::uint8_t* out = row + c / 8;
    if (offset == 0) {
        // The run has its two bytes to itself.
        out[0] = std::uint8_t(pair);
        out[1] = std::uint8_t(pair >> 8);
        return;
    }
    const unsigned bits = (pair & 0xFF) << 8 | pair >> 8; // the first pixel in bit 15
    out[0] |= std::uint8_t(bits >> (8 + offset));
    out[1] |= std::uint8_t(bits >> offset);
    out[2] |= std::uint8_t(bits << (8 - offset));
}

// The pixels of a row in runs of 16, compared 4 at once, up to the last whole run; returns the
// pixels done.
int thresholdRuns(const QRgb* row, int width, int offset, __m128i levels,
                  std::uint8_t* const rows[3])
{
    const __m128i flip = _mm_set1_epi8(char(0x80));
    int c = 0;
    for (; c + 16 <= width; c += 16) {
        const auto* quads = reinterpret_cast<const __m128i*>(row + c);
        __m128i lit[4];
        for (int k = 0; k < 4; ++k)
            lit[k] = _mm_cmpgt_epi8(_mm_xor_si128(_mm_loadu_si128(quads + k), flip), levels);
        // Movies mostly have a black background: a dark run writes nothing.
        const __m128i any =
            _mm_or_si128(_mm_or_si128(lit[0], lit[1]), _mm_or_si128(lit[2], lit[3]));
        if (_mm_movemask_epi8(any) == 0)
            continue;
        const PlanePairs pairs = planePairs(lit);
        putRun(rows[0], c, offset, pairs.red);
        putRun(rows[1], c, offset, pairs.green);
        putRun(rows[2], c, offset, pairs.blue);
    }
    return c;
}

#endif

} // namespace

void thresholdFrame(const QImage& picture, const MovieArea& area, const Thresholds& levels,
                    std::uint8_t* slot)
{
    // The movie draws in 32 bits; a picture in another format is read as the same.
    const QImage rgb = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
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
#if defined(__SSE2__)
    const __m128i levelBytes = runLevels(levels);
#endif
    for (int r = 0; r < height; ++r) {
        const std::int64_t rowStart = std::int64_t(r) * area.rowBytes();
        std::uint8_t* const rows[3] = {planes[0] + rowStart,
                                       planes[1] ? planes[1] + rowStart : nullptr,
                                       planes[2] ? planes[2] + rowStart : nullptr};
        const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(r));
        int done = 0;
#if defined(__SSE2__)
        done = thresholdRuns(pixels, width, area.offset, levelBytes, rows);
#endif
        thresholdPixels(pixels, done, width, area.offset, levels, rows);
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

} // namespace flash
