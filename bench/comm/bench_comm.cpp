// How many 1000-byte frames per second the library gets acknowledged by a simulated controller on
// loopback, sent as the program sends a screen image (the library sends each next frame as soon as
// the one before was accepted), beside two reference pairs from the same run: plain UDP round
// trips of the same link frames between two sockets, one answering each with a controller's short
// acknowledgement, in two processes, as the library and the simulator are, and in two threads of
// one process, which wake each other faster. They are references, not limits: the pair itself
// swings by more than half between runs, and the library's threads, which wake otherwise, reach
// more than it on some. After the report the ratios are printed ("rate of ... /
// BM_ReferencePairOfProcesses/busy_poll_us:0").
// Most of a frame's time goes into waking the threads and processes that take part, and more
// where idle processors halt, as on a virtual machine. With busy_poll_us:200 the simulator, and
// the answering side of each reference pair alike, looks for the next request for 200 us after
// each answer without sleeping: the library's figure beside those pairs shows what the library
// itself costs. Every time is wall-clock: the work spans threads and processes. Run it inside a
// network namespace of its own:
//     unshare -rn sh -c 'ip link set lo up && build-bench/bin/bench_comm'

#include "comm_bench_support.h"

#include "bench/bench_once.h"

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
    ->MinTime(benchonce::minTime(2));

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
    ->MinTime(benchonce::minTime(2));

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
    if (simulator.place().isEmpty()) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    const int client = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in address =
        loopbackAddress(std::uint16_t(simulator.place().section(u':', 1).toUInt()));
    sendEachAndWaitForItsAnswer(state, client, address);
    close(client);
}
BENCHMARK(BM_SimulatorRoundTrip)->Apply(BusyPollArguments)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    commbench::registerReferencePairs();
    benchreport::RatioReporter reporter(commbench::besideReferencePairs(
        {"BM_AcknowledgedFramesUdp", "BM_AcknowledgedFramesUdpOneByOne"},
        {{"BM_SimulatorRoundTrip", "BM_ReferencePairOfProcesses"},
         {"BM_ReferencePairInOneProcess", "BM_ReferencePairOfProcesses"}}));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
