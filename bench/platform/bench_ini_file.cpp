// How long the INI reader takes for a megabyte-sized notices file: clean text, and text whose every
// line is damaged so that each line falls back to the legacy code page on its own. The damaged
// file should cost a small multiple of the clean one, not a converter per line. Times are
// wall-clock: the main frame reads the notices file while the program starts.

#include "platform/ini_file.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kGbkCodePage = 936;

QByteArray megabyteFile(const QByteArray& line)
{
    QByteArray bytes = "[Advert]\n1=first\n";
    while (bytes.size() + line.size() < IniFile::kMaxFileBytes)
        bytes += line;
    return bytes;
}

void BM_ReadCleanFile(benchmark::State& state)
{
    const QByteArray bytes = megabyteFile("k=a plain line\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(IniFile::fromBytes(bytes, kGbkCodePage));
}
BENCHMARK(BM_ReadCleanFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadDamagedFile(benchmark::State& state)
{
    const QByteArray bytes = megabyteFile("\xFF\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(IniFile::fromBytes(bytes, kGbkCodePage));
}
BENCHMARK(BM_ReadDamagedFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
