// The mean time of one step of each effect code on a 512 x 256 area of three planes at x = 3:
// the step's drawing and its blit into the screen's planes. The steps of a code are taken in
// turn, so a code's mean covers all of them. The goal is below 50 microseconds for every code,
// and the blit within three times a plain copy of the same three planes, measured beside it. The
// blit takes the planes' lock as in a preview, where it is never held for long.
//
// The blit and its copy are also timed for the commonest placement, an area on byte boundaries
// as wide as its screen (argument 0 is the area's x, 3 or 0).
//
// Times are the processor time of one thread: a step runs on its player's thread and nobody waits
// for one step; what the preview costs as a whole is bench_preview's, in wall-clock time.

#include "player/effects/effect_drawing.h"
#include "player/effects/effect_steps.h"
#include "player/plane_blit.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <mutex>
#include <random>
#include <vector>

namespace {

constexpr AreaGeometry kArea{3, 0, 512, 256};
constexpr int kPlanes = 3;

// The area at x = 3 on a screen 520 pixels wide, or at x = 0 on one 512 wide.
AreaGeometry placedArea(int x)
{
    return {x, kArea.y, kArea.width, kArea.height};
}

int screenWidthFor(const AreaGeometry& area)
{
    return (area.x + area.width + 7) / 8 * 8;
}

AreaPlanes randomPicture(const AreaGeometry& area = kArea)
{
    std::mt19937 random(1);
    AreaPlanes picture(area, kPlanes);
    for (int plane = 0; plane < kPlanes; ++plane) {
        for (int r = 0; r < area.height; ++r) {
            for (int c = 0; c < area.width; ++c)
                picture.setPixel(plane, r, c, random() % 2 == 1);
        }
    }
    return picture;
}

struct Screen
{
    explicit Screen(const AreaGeometry& area = kArea)
        : Screen(area, screenWidthFor(area))
    {}
    Screen(const AreaGeometry& area, int screenWidth)
        : width(screenWidth)
        , planeBytes(std::size_t((width + 7) / 8) * std::size_t(area.height))
        , bytes(planeBytes * kPlanes, 0)
    {}
    int width = 0;
    std::size_t planeBytes = 0;
    std::vector<std::uint8_t> bytes;
    std::mutex lock;
    ScreenPlanes planes()
    {
        return screenPlanes(
            {bytes.data(), bytes.data() + planeBytes, bytes.data() + 2 * planeBytes}, width,
            int(planeBytes), &lock);
    }
};

// The baseline: one copy of the display's three planes, as many bytes as the blit moves.
void plainCopy(benchmark::State& state)
{
    const AreaGeometry area = placedArea(int(state.range(0)));
    AreaPlanes display = randomPicture(area);
    Screen screen(area);
    const std::size_t bytes = std::size_t(display.rowBytes()) * area.height * kPlanes;
    for (auto _ : state) {
        std::memcpy(screen.bytes.data(), display.row(0, 0), bytes);
        benchmark::DoNotOptimize(screen.bytes.data());
        benchmark::ClobberMemory();
    }
}

// The blit alone, which every step pays.
void blitOnly(benchmark::State& state)
{
    const AreaGeometry area = placedArea(int(state.range(0)));
    const AreaPlanes display = randomPicture(area);
    Screen screen(area);
    const ScreenPlanes target = screen.planes();
    for (auto _ : state) {
        blitArea(display, target);
        benchmark::DoNotOptimize(screen.bytes.data());
    }
}

// The blit of the x = 3 area on a screen twice as wide: rows apart, both edges merged bit by bit.
void blitOnWideScreen(benchmark::State& state)
{
    const AreaPlanes display = randomPicture(kArea);
    Screen screen(kArea, 2 * screenWidthFor(kArea));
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

BENCHMARK(plainCopy)->Arg(kArea.x)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(blitOnly)->Arg(kArea.x)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(blitOnWideScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(effectStep)->Apply(allCodes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
