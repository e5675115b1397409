#pragma once

// CI's benchmark stage runs every benchmark program once, to see that each still runs to its end
// and finds its files (LUMEXA_BENCH_ONCE=1, beside --benchmark_min_time=0): there a setting that
// measuring needs gives way to the shortest one. Without the variable each benchmark measures as
// it says.

#include <cstdlib>
#include <string_view>

namespace benchonce {

inline bool runOnce()
{
    const char* value = std::getenv("LUMEXA_BENCH_ONCE");
    return value != nullptr && !std::string_view(value).empty() && std::string_view(value) != "0";
}

// The least time a benchmark measures for: `measuring_s`, or as little as there is in CI.
inline double minTime(double measuring_s)
{
    return runOnce() ? 1e-9 : measuring_s;
}

// How many times a benchmark runs its body: `measuring`, or once in CI.
inline int iterations(int measuring)
{
    return runOnce() ? 1 : measuring;
}

} // namespace benchonce
