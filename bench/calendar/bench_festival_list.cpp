// Adding own festivals to the installation's festival list, as `lxtool festival-edit --add N`
// does before it saves: 2,000 rows, and 20,000, the most the list file is read with. Ten times
// the rows should cost about ten times the time; the goal is under 1 s for 20,000. The time is
// wall-clock: the user of the tool waits for it.
// Run it: build-bench/bin/bench_festival_list

#include "calendar/festival.h"
#include "plugins/calendar/festival_list.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AddOwnFestivals(benchmark::State& state)
{
    const auto count = int(state.range(0));
    const std::vector<FestivalRow> builtIn = FestivalRowsOf(ParseFestivalList({}));
    for (auto _ : state) {
        std::vector<FestivalRow> rows = builtIn;
        AddOwnFestivals(rows, count);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_AddOwnFestivals)
    ->Arg(2000)
    ->Arg(kMaxFestivalFileRecords)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
