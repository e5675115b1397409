// The mean time of one step of each effect code on a 512 x 256 area of three planes at x = 3:
// the step's drawing and its blit into the screen's planes. The steps of a code are taken in
// turn, so a code's mean covers all of them. The goal is below 50 microseconds for every code,
// and the blit within three times a plain copy of the same three planes, measured beside it. The
// blit takes the planes' lock as in a preview, where it is never held for long.

#include "player/effect_drawing.h"
#include "player/effect_steps.h"
#include "player/plane_blit.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <mutex>
#include <random>
#include <vector>

namespace {

constexpr AreaGeometry kArea{3, 0, 512, 256};
constexpr int kPlanes = 3;
constexpr int kScreenWidth = 520;

AreaPlanes randomPicture()
{
    std::mt19937 random(1);
    AreaPlanes picture(kArea, kPlanes);
    for (int plane = 0; plane < kPlanes; ++plane) {
        for (int r = 0; r < kArea.height; ++r) {
            for (int c = 0; c < kArea.width; ++c)
                picture.setPixel(plane, r, c, random() % 2 == 1);
        }
    }
    return picture;
}

struct Screen
{
    static constexpr int kRowBytes = (kScreenWidth + 7) / 8;
    static constexpr std::size_t kPlaneBytes = std::size_t(kRowBytes) * kArea.height;
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kPlaneBytes * kPlanes, 0);
    std::mutex lock;
    ScreenPlanes planes()
    {
        return screenPlanes(
            {bytes.data(), bytes.data() + kPlaneBytes, bytes.data() + 2 * kPlaneBytes},
            kScreenWidth, int(kPlaneBytes), &lock);
    }
};

// The baseline: one copy of the display's three planes, as many bytes as the blit moves.
void plainCopy(benchmark::State& state)
{
    AreaPlanes display = randomPicture();
    Screen screen;
    const std::size_t bytes = std::size_t(display.rowBytes()) * kArea.height * kPlanes;
    for (auto _ : state) {
        std::memcpy(screen.bytes.data(), display.row(0, 0), bytes);
        benchmark::DoNotOptimize(screen.bytes.data());
        benchmark::ClobberMemory();
    }
}

// The blit alone, which every step pays.
void blitOnly(benchmark::State& state)
{
    const AreaPlanes display = randomPicture();
    Screen screen;
    const ScreenPlanes target = screen.planes();
    for (auto _ : state) {
        blitArea(display, target);
        benchmark::DoNotOptimize(screen.bytes.data());
    }
}

void effectStep(benchmark::State& state)
{
    const int code = int(state.range(0));
    const int steps = effect::stepCount(code, kArea.width, kArea.height);
    const AreaPlanes source = randomPicture();
    AreaPlanes display(kArea, kPlanes);
    Screen screen;
    const ScreenPlanes target = screen.planes();
    int step = 0;
    for (auto _ : state) {
        drawEffectStep(code, step, display, source);
        blitArea(display, target);
        benchmark::DoNotOptimize(screen.bytes.data());
        if (++step == steps) {
            step = 0;
            display.clear();
        }
    }
    state.SetLabel("steps " + std::to_string(steps));
}

void allCodes(benchmark::internal::Benchmark* benchmark)
{
    for (int code = 0; code <= effect::kLastDrawnCode; ++code)
        benchmark->Arg(code);
    for (int code :
         {effect::kMoveLeftContinuous, effect::kMoveRightContinuous, effect::kMoveUpContinuous})
        benchmark->Arg(code);
}

} // namespace

BENCHMARK(plainCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(blitOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(effectStep)->Apply(allCodes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
