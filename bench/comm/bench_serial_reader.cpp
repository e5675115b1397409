// How long the serial line's frame reader takes over a burst of bytes that a hostile device could
// send, beside random bytes of the same size, in the same run, at 8, 16, 32 and 64 KB: time
// linear in the burst shows as the same bytes per second at every size. The burst opens with a
// header that claims a frame longer than the burst, so the reader waits for it throughout, and
// every 16 bytes after it holds another header whose frame arrives whole but does not check out
// (a wrong checksum behind a correct end byte): each of them makes the reader look whether the
// waiting header can be given up. A second burst holds a header every 12 bytes, each claiming a
// frame that ends before the one of the header in front of it, so that none arrives within the
// burst and the reader keeps every one in the order their frames end. The bytes come in pieces,
// as a serial port delivers them. Each burst goes to a reader of its own, as the first burst after
// the port opened. Times are the processor time of the one thread that reads, as the serial
// link's thread does: nobody waits for the reader itself; what matters is that its time stays
// linear in the bytes. After the report the 64 KB bursts' times are printed beside random bytes'
// and beside their own 16 KB burst's (four times the bytes: four times the time is linear).
//     build-bench/bin/bench_serial_reader

#include "bench/ratio_reporter.h"

#include "comm/frames/link_frame.h"
#include "comm/frames/link_stream_reader.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

constexpr int Block = 16; // a header, two checksum bytes, the end byte and a filler

void putHeader(QByteArray& bytes, int at, int contentBytes)
{
    bytes[at] = 'L';
    bytes[at + 1] = 'X';
    bytes[at + 2] = char(contentBytes >> 8);
    bytes[at + 3] = char(contentBytes);
    bytes[at + 4] = 0x4C;
    bytes[at + 5] = char(LinkType::Reply);
    bytes[at + 10] = 0; // dialect 0
    bytes[at + 11] = 0;
}

QByteArray craftedBurst(int burstBytes)
{
    QByteArray bytes(burstBytes, char(0));
    // The end byte sits where every later header's frame ends; the checksum slots before it
    // stay 0, which no header's sum is.
    for (int at = 0; at < burstBytes; at += Block)
        bytes[at + 14] = char(0xAA);
    putHeader(bytes, 0, 0xFFFF);
    for (int k = 1; k * Block + 12 <= burstBytes; ++k) {
        // The header at block k claims k blocks of content: its frame ends in block 2k.
        const int content = std::min(k * Block, 0xFFFF - 15);
        putHeader(bytes, k * Block, content);
    }
    return bytes;
}

QByteArray fallingEndsBurst(int burstBytes)
{
    QByteArray bytes(burstBytes, char(0));
    for (int at = 0; at + LinkHeaderBytes <= burstBytes; at += LinkHeaderBytes)
        putHeader(bytes, at, MaxLinkContentBytes - at);
    return bytes;
}

QByteArray randomBytes(int burstBytes)
{
    QByteArray bytes(burstBytes, Qt::Uninitialized);
    QRandomGenerator random(11);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

int burstBytes(const benchmark::State& state)
{
    return int(state.range(0)) * 1024;
}

void readInPieces(benchmark::State& state, const QByteArray& bytes)
{
    const qsizetype piece = state.range(1);
    for (auto _ : state) {
        LinkStreamReader reader;
        int frames = 0;
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            reader.append(bytes.mid(at, piece));
            while (reader.next())
                ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_SerialReaderCraftedBurst(benchmark::State& state)
{
    readInPieces(state, craftedBurst(burstBytes(state)));
}

void BM_SerialReaderFallingEnds(benchmark::State& state)
{
    readInPieces(state, fallingEndsBurst(burstBytes(state)));
}

void BM_SerialReaderRandomBytes(benchmark::State& state)
{
    readInPieces(state, randomBytes(burstBytes(state)));
}

// Bursts of 8 to 64 KB, so that time linear in the bytes shows as a constant rate across them;
// pieces of 64 bytes, as a USB serial adapter delivers them, and of 1 byte, the worst case.
void BurstArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"kb", "piece"})
        ->ArgsProduct({{8, 16, 32, 64}, {64, 1}})
        ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SerialReaderCraftedBurst)->Apply(BurstArguments);
BENCHMARK(BM_SerialReaderFallingEnds)->Apply(BurstArguments);
BENCHMARK(BM_SerialReaderRandomBytes)->Apply(BurstArguments);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    using Ratio = benchreport::RatioReporter::Ratio;
    constexpr auto cpuTime = benchreport::RatioReporter::Compare::CpuTime;
    std::vector<Ratio> ratios;
    for (const std::string piece : {"64", "1"}) {
        const std::string random64 = "BM_SerialReaderRandomBytes/kb:64/piece:" + piece;
        for (const std::string burst :
             {"BM_SerialReaderCraftedBurst", "BM_SerialReaderFallingEnds"}) {
            const std::string burst64 = burst + "/kb:64/piece:" + piece;
            ratios.push_back(Ratio{burst64, random64, cpuTime});
            ratios.push_back(Ratio{burst64, burst + "/kb:16/piece:" + piece, cpuTime});
        }
    }
    benchreport::RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
