// Arbitrary bytes as the frame block of a multi-colour text area, read as its preview player
// reads it and each frame copied into a small screen; the last byte picks the screen's colour
// type and how many frames the plug-in said it built. What must hold besides "no crash, no hang,
// no read beyond the block":
//   - the frames read are the whole frames the block holds, no more than were asked for;
//   - a frame copied sets every bit of the area on the screen as the block holds it, and no bit
//     beside the area changes.

#include "player/colour_text_player_frames.h"
#include "player/plane_blit.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

constexpr int kScreenWidth = 40;
constexpr int kScreenRows = 24;
constexpr int kRowBytes = (kScreenWidth + 7) / 8;
constexpr std::size_t kHeader = ColourTextFrames::kHeaderBytes;

std::uint32_t bigEndian(std::span<const std::uint8_t> block, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | block[at + std::size_t(i)];
    return value;
}

bool bitAt(const std::uint8_t* row, int bit)
{
    return (row[bit / 8] & (0x80 >> (bit % 8))) != 0;
}

// The screen after frame `index`: inside the area the block's bits, elsewhere what was there.
void checkCopiedFrame(std::span<const std::uint8_t> block, int planes, int index,
                      const std::array<std::vector<std::uint8_t>, kMaxColourPlanes>& before,
                      const std::array<std::vector<std::uint8_t>, kMaxColourPlanes>& screen)
{
    const AreaGeometry area{int(bigEndian(block, 0, 2)), int(bigEndian(block, 2, 2)),
                            int(bigEndian(block, 4, 2)), int(bigEndian(block, 6, 2))};
    const std::size_t frameLength = bigEndian(block, 8, 4);
    const std::size_t rowBytes = frameLength / std::size_t(planes * area.height);
    const std::uint8_t* frame = block.data() + kHeader + std::size_t(index) * frameLength;
    for (int plane = 0; plane < planes; ++plane) {
        for (int y = 0; y < kScreenRows; ++y) {
            const std::uint8_t* now = screen[plane].data() + y * kRowBytes;
            const std::uint8_t* was = before[plane].data() + y * kRowBytes;
            for (int x = 0; x < kScreenWidth; ++x) {
                const int r = y - area.y;
                const int c = x - area.x;
                const bool inside = r >= 0 && r < area.height && c >= 0 && c < area.width;
                const std::uint8_t* source =
                    inside ? frame + std::size_t(plane * area.height + r) * rowBytes : was;
                check(bitAt(now, x) == bitAt(source, inside ? area.bitOffset() + c : x),
                      inside ? "a bit of the area is not the frame's" : "a bit beside the area");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int colourType = data[size - 1] % 3;
    const int asked = 1 + data[size - 1] / 3 % 6;
    const std::span<const std::uint8_t> block(data, size - 1);
    const std::optional<ColourTextFrames> frames = ColourTextFrames::read(block, colourType, asked);
    if (!frames)
        return 0;
    const std::size_t frameLength = bigEndian(block, 8, 4);
    const std::size_t whole = (block.size() - kHeader) / frameLength;
    check(frames->frameCount() == int(std::min<std::size_t>(std::size_t(asked), whole)),
          "not the whole frames asked for");

    const int planes = colourType + 1;
    std::array<std::vector<std::uint8_t>, kMaxColourPlanes> screen;
    std::array<std::uint8_t*, kMaxColourPlanes> pointers{};
    for (int plane = 0; plane < planes; ++plane) {
        screen[plane].assign(std::size_t(kRowBytes * kScreenRows), std::uint8_t(0xA5 + plane));
        pointers[plane] = screen[plane].data();
    }
    const ScreenPlanes target = screenPlanes(pointers, kScreenWidth, kRowBytes * kScreenRows);
    for (int index = 0; index < frames->frameCount(); ++index) {
        const auto before = screen;
        frames->copyFrame(index, target);
        checkCopiedFrame(block, planes, index, before, screen);
    }
    return 0;
}
