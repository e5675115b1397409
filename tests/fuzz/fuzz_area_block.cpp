// Arbitrary bytes as an area data block, read for a screen of one to three planes and played for
// a few hundred steps, each blitted into a small screen. What must hold besides "no crash, no
// hang, no read beyond the block": every page's frames lie inside the data, and no bit beside
// the area changes on the screen.

#include "player/area_data_block.h"
#include "player/effects/area_effect_player.h"
#include "player/plane_blit.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSteps = 300;
constexpr int kScreenWidth = 40;
constexpr int kScreenRows = 24;
// Areas larger than this play too slowly for a fuzzer; the reader still sees them.
constexpr std::size_t kMaxPlayedFrameBytes = 1 << 16;

bool besideTheArea(const AreaGeometry& area, int row, int x)
{
    return row < area.y || row >= area.y + area.height || x < area.x || x >= area.x + area.width;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int colourType = size > 0 ? data[size - 1] % 3 : 0;
    const AreaBlockResult result = readAreaDataBlock({data, size}, colourType);
    if (!result.block)
        return 0;
    const AreaDataBlock& block = *result.block;
    for (const AreaPageHeader& page : block.pages) {
        check(page.frameCount > 0, "a page without frames plays");
        check(page.firstFrame + std::size_t(page.frameCount) * block.frameBytes()
                  <= block.data.size(),
              "a page's frames run past the data");
    }
    if (block.frameBytes() > kMaxPlayedFrameBytes)
        return 0;
    const int rowBytes = (kScreenWidth + 7) / 8;
    std::vector<std::uint8_t> screen(std::size_t(rowBytes * kScreenRows), 0xA5);
    const std::vector<std::uint8_t> before = screen;
    const ScreenPlanes target = screenPlanes({screen.data(), nullptr, nullptr}, kScreenWidth,
                                             int(screen.size()));
    AreaEffectPlayer player(block, size % 2 == 0, 1);
    for (int i = 0; i < kSteps; ++i) {
        if (player.next().kind != PlayerStep::Kind::Idle)
            blitArea(player.display(), target);
    }
    for (int row = 0; row < kScreenRows; ++row) {
        for (int x = 0; x < rowBytes * 8; ++x) {
            const std::size_t at = std::size_t(row * rowBytes + x / 8);
            const int bit = 0x80 >> (x % 8);
            if (besideTheArea(block.geometry, row, x) || x >= kScreenWidth)
                check((screen[at] & bit) == (before[at] & bit), "a bit beside the area changed");
        }
    }
    return 0;
}
