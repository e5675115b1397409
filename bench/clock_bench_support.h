#pragma once

// What the clock-type plug-ins' benchmarks share: the build's plug-ins loaded once through the
// program's registry, a full-colour screen at dot size 3, the loops over entries 4 and 12, and a
// main that runs offscreen. Each
// benchmark target defines BENCH_PLUGIN_DIR, the build's plug-in folder.

#include "bench/offscreen_bench_main.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/region_records.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace clockbench {

inline PluginRegistry& plugins()
{
    static PluginRegistry registry{QStringLiteral(BENCH_PLUGIN_DIR)};
    return registry;
}

// The plug-in's table; null, with the benchmark skipped, when it is not built or does not load.
inline ItemPluginFunctions* tableOf(benchmark::State& state, int type)
{
    ItemPluginFunctions* table = plugins().GetPluginFunctions(type);
    if (table == nullptr)
        state.SkipWithError("the plug-in is not built or does not load");
    return table;
}

// A full-colour screen of `width` x `height` dots previewed at 3 view pixels a dot.
inline RegionContext fullColourScreen(int width, int height)
{
    RegionContext context;
    context.display.nScreenWidth = width;
    context.display.nScreenHeight = height;
    context.display.nZoom = 3;
    context.display.nColorType = 2;
    context.display.nTextScan = 128;
    return context;
}

// Entry 4 of `params` on `context`'s screen, once an iteration; the bytes it gave as a counter.
template<class Params>
void sendLoop(benchmark::State& state, int type, Params& params, RegionContext context)
{
    ItemPluginFunctions* table = tableOf(state, type);
    if (table == nullptr)
        return;
    std::int32_t bytes = 0;
    for (auto _ : state) {
        const ItemSendData* sent = table->BuildSendData(&params, &context.display, &context, 0);
        bytes = sent != nullptr ? sent->length : 0;
        benchmark::DoNotOptimize(sent);
    }
    state.counters["bytes"] = bytes;
}

// Entry 12 of `params` on `context`'s screen, once an iteration; skipped when there is no preview.
template<class Params>
void previewLoop(benchmark::State& state, int type, Params& params, RegionContext context)
{
    ItemPluginFunctions* table = tableOf(state, type);
    if (table == nullptr)
        return;
    int length = 0;
    for (auto _ : state) {
        const std::uint8_t* pixels =
            table->RenderPreview(0, &length, &params, &context.display, &context);
        benchmark::DoNotOptimize(pixels);
    }
    if (length == 0)
        state.SkipWithError("no preview");
}

using ::runOffscreenBenchmarks;

} // namespace clockbench
