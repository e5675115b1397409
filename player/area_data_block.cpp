#include "player/area_data_block.h"

#include "player/effects/effect_steps.h"

#include <algorithm>
#include <limits>

namespace {

using namespace areaheader;

enum PageByte : std::size_t {
    kPageDisplayEffect = 0,
    kPageClearEffect = 1,
    kPageSpeed = 2,
    kPageClearSpeed = 4,
    kPageDwell = 6,
    kPageFrameCount = 7,
    kPageStill = 9,
};

constexpr int kMaxColourType = 2;

int word16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return (bytes[at] << 8) | bytes[at + 1];
}

std::uint32_t word32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
           (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
}

AreaEffects headerEffects(std::span<const std::uint8_t> header)
{
    AreaEffects effects;
    effects.displayEffect = header[kDisplayEffect];
    effects.clearEffect = header[kClearEffect];
    // A header speed of 0 would let the area run flat out; it plays as 1 ms.
    effects.speed_ms = std::max(word16(header, kSpeed), 1);
    effects.clearSpeed_ms = std::max(word16(header, kClearSpeed), 1);
    effects.dwell_s = header[kDwell + 1];
    return effects;
}

AreaPageHeader pageHeader(std::span<const std::uint8_t> page)
{
    AreaPageHeader header;
    header.still = page[kPageStill] != 0;
    // A page's own speeds play as they are, 0 included.
    header.effects.speed_ms = word16(page, kPageSpeed);
    header.effects.clearSpeed_ms = word16(page, kPageClearSpeed);
    header.frameCount = word16(page, kPageFrameCount);
    if (header.still) {
        header.effects.displayEffect = effect::kShowAtOnce;
        header.effects.clearEffect = effect::kNoClear;
    } else {
        header.effects.displayEffect = page[kPageDisplayEffect];
        header.effects.clearEffect = page[kPageClearEffect];
        header.effects.dwell_s = page[kPageDwell];
    }
    return header;
}

std::vector<AreaPageHeader> singlePage(const AreaDataBlock& block)
{
    // Only a block of more than 2 GiB, which lxtool may read, holds more frames than a count
    // takes; those beyond it do not play.
    const std::size_t frames = std::min<std::size_t>(block.data.size() / block.frameBytes(),
                                                     std::numeric_limits<int>::max());
    if (frames == 0)
        return {};
    return {AreaPageHeader{block.effects, false, int(frames), 0}};
}

std::vector<AreaPageHeader> pageChain(const AreaDataBlock& block)
{
    std::vector<AreaPageHeader> pages;
    const std::size_t frameBytes = block.frameBytes();
    std::size_t at = 0;
    while (block.data.size() - at >= kAreaPageHeaderBytes) {
        AreaPageHeader page = pageHeader(block.data.subspan(at, kAreaPageHeaderBytes));
        page.firstFrame = at + kAreaPageHeaderBytes;
        const std::size_t fitting = (block.data.size() - page.firstFrame) / frameBytes;
        const std::size_t stated = std::size_t(page.frameCount);
        page.frameCount = int(std::min(stated, fitting));
        if (page.frameCount > 0)
            pages.push_back(page);
        if (stated > fitting)
            break;
        at = page.firstFrame + stated * frameBytes;
    }
    return pages;
}

} // namespace

bool AreaDataBlock::usesRandomEffects() const
{
    return std::any_of(pages.begin(), pages.end(), [](const AreaPageHeader& page) {
        return page.effects.displayEffect == effect::kRandom ||
               page.effects.clearEffect == effect::kRandom;
    });
}

AreaBlockResult readAreaDataBlock(std::span<const std::uint8_t> bytes, int colourType)
{
    if (bytes.size() < kAreaHeaderBytes)
        return {AreaBlockFault::TooShort, std::nullopt};
    if (colourType < 0 || colourType > kMaxColourType)
        return {AreaBlockFault::UnknownColourType, std::nullopt};
    const auto header = bytes.first(kAreaHeaderBytes);
    AreaDataBlock block;
    block.mode = char(header[kMode]);
    block.geometry = {word16(header, kX), word16(header, kY), word16(header, kWidth),
                      word16(header, kHeight)};
    block.effects = headerEffects(header);
    block.textEnd = word16(header, kTextEnd);
    block.planeCount = colourType + 1;
    const std::size_t present = bytes.size() - kAreaHeaderBytes;
    block.data = bytes.subspan(kAreaHeaderBytes,
                               std::min<std::size_t>(word32(header, kDataLength), present));
    if (block.frameBytes() == 0)
        return {AreaBlockFault::None, std::move(block)};
    if (block.mode == AreaDataBlock::kSinglePage)
        block.pages = singlePage(block);
    else if (block.mode == AreaDataBlock::kPaged)
        block.pages = pageChain(block);
    return {AreaBlockFault::None, std::move(block)};
}

const char* areaBlockFaultText(AreaBlockFault fault)
{
    switch (fault) {
    case AreaBlockFault::None:
        return "no fault";
    case AreaBlockFault::TooShort:
        return "the area data block is shorter than its 40-byte header";
    case AreaBlockFault::UnknownColourType:
        return "the screen's colour type is not 0, 1 or 2";
    }
    return "unknown fault";
}
