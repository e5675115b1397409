// How many 1000-byte frames per second the library gets acknowledged by a simulated controller on
// loopback, sent as the program sends a screen image (the library sends each next frame as soon as
// the one before was accepted), beside its baseline from the same run: plain UDP round trips of
// the same link frames between two sockets in two processes, as the library and the simulator
// are, one answering with a controller's short acknowledgement, both sleeping in their receive
// calls. Beside that baseline, the same pair as two threads of one process, which wakes faster.
// After the report the ratios are printed ("rate of ... / BM_RawUdpAcknowledgedByAProcess").
// Most of a frame's time goes into waking the threads and processes that take part, and more
// where idle processors halt, as on a virtual machine; the simulator that never sleeps during a
// transfer (busy_poll_us:200) shows what the library itself costs. Every time is wall-clock: the
// work spans threads and processes. Run it inside a network namespace of its own:
//     unshare -rn sh -c 'ip link set lo up && build-bench/bin/bench_comm'

#include "comm_bench_support.h"

#include "bench/ratio_reporter.h"

#include "protocol/command_frame.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using commbench::BusyPollArguments;
using commbench::loopbackAddress;
using commbench::sendEachAndWaitForItsAnswer;
using commbench::sendImage;
using commbench::Simulator;

// An 8 MB image to one network controller in dialect 1, one acknowledged frame at a time.
void BM_AcknowledgedFramesUdp(benchmark::State& state)
{
    sendImage(state, QStringLiteral("medium=net"), DialectScreenAddress);
}
BENCHMARK(BM_AcknowledgedFramesUdp)
    ->Apply(BusyPollArguments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

// The same, each frame handed over by the thread that took the reply to the one before.
void BM_AcknowledgedFramesUdpOneByOne(benchmark::State& state)
{
    sendImage(state, QStringLiteral("medium=net"), DialectScreenAddress,
              commbench::Pacing::OneByOne);
}
BENCHMARK(BM_AcknowledgedFramesUdpOneByOne)
    ->Apply(BusyPollArguments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

// The same over a serial line (a pseudo-terminal), dialect 0.
void BM_AcknowledgedFramesSerial(benchmark::State& state)
{
    sendImage(state, QStringLiteral("medium=serial"), DialectSerial);
}
BENCHMARK(BM_AcknowledgedFramesSerial)
    ->Apply(BusyPollArguments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same image's frames in link frames from a plain blocking socket straight to the simulator:
// its share of the time, without the library's threads and messages.
void BM_SimulatorRoundTrip(benchmark::State& state)
{
    Simulator simulator(QStringLiteral("medium=net"), int(state.range(0)));
    const int client = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in address =
        loopbackAddress(std::uint16_t(simulator.place().section(u':', 1).toUInt()));
    sendEachAndWaitForItsAnswer(state, client, address);
    close(client);
}
BENCHMARK(BM_SimulatorRoundTrip)->Apply(BusyPollArguments)->UseRealTime();

// The same link frames between two plain sockets of this process on 127.0.0.1, one answering each
// with a controller's short acknowledgement, both sleeping in their receive calls: the pair that
// wakes fastest, beside the baseline.
void BM_RawUdpAcknowledged(benchmark::State& state)
{
    commbench::rawAcknowledgedRoundTrips(state, commbench::Answerer::Thread);
}
BENCHMARK(BM_RawUdpAcknowledged)->UseRealTime();

// The baseline: the same with the answering socket in a process of its own, as the simulated
// controller is: the most that any library can reach against a controller in another process.
void BM_RawUdpAcknowledgedByAProcess(benchmark::State& state)
{
    commbench::rawAcknowledgedRoundTrips(state, commbench::Answerer::Process);
}
BENCHMARK(BM_RawUdpAcknowledgedByAProcess)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    using Ratio = benchreport::RatioReporter::Ratio;
    const std::string baseline = "BM_RawUdpAcknowledgedByAProcess";
    const std::string threadPair = "BM_RawUdpAcknowledged";
    benchreport::RatioReporter reporter({
        Ratio{"BM_AcknowledgedFramesUdp/busy_poll_us:0", baseline},
        Ratio{"BM_AcknowledgedFramesUdp/busy_poll_us:200", baseline},
        Ratio{"BM_AcknowledgedFramesUdpOneByOne/busy_poll_us:0", baseline},
        Ratio{"BM_SimulatorRoundTrip/busy_poll_us:0", baseline},
        Ratio{threadPair, baseline},
        Ratio{"BM_AcknowledgedFramesUdp/busy_poll_us:0", threadPair},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
