// How many 1000-byte frames per second the library gets acknowledged by a simulated controller on
// loopback, sent as the program sends a screen image (each reply sends the next frame), and, in
// the same run, how many plain UDP round trips of the same size the machine makes between two
// threads. Most of a frame's time goes into waking the threads that take part, and more where
// idle processors halt, as on a virtual machine; the simulator that never sleeps during a
// transfer (busy_poll_us:200) shows what the library itself costs. Run it inside a network
// namespace of its own:
//     unshare -rn sh -c 'ip link set lo up && build-bench/bin/bench_comm'

#include "comm_bench_support.h"

#include "comm/link_frame.h"
#include "protocol/command_frame.h"
#include "protocol/transfer_series.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using commbench::BusyPollArguments;
using commbench::HeaderBytes;
using commbench::imageBytes;
using commbench::sendImage;
using commbench::Simulator;

constexpr int FrameBytes = 1028; // a 1000-byte block in a dialect-1 frame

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

// The same over a serial line (a pseudo-terminal), dialect 0.
void BM_AcknowledgedFramesSerial(benchmark::State& state)
{
    sendImage(state, QStringLiteral("medium=serial"), DialectSerial);
}
BENCHMARK(BM_AcknowledgedFramesSerial)
    ->Apply(BusyPollArguments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

sockaddr_in loopbackAddress(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The same image's frames in link frames from a plain blocking socket straight to the simulator:
// its share of the time, without the library's threads and messages.
void BM_SimulatorRoundTrip(benchmark::State& state)
{
    Simulator simulator(QStringLiteral("medium=net"), int(state.range(0)));
    const int client = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in address =
        loopbackAddress(std::uint16_t(simulator.place().section(u':', 1).toUInt()));
    QList<QByteArray> requests;
    std::uint32_t sequence = QRandomGenerator::global()->generate();
    for (const QByteArray& frame :
         MakeDataTransferPackets(DialectScreenAddress, imageBytes(), HeaderBytes).frames)
        requests.append(encodeLinkFrame(
            LinkFrame{LinkType::Request, sequence++, std::uint8_t(DialectScreenAddress), frame}));
    char answer[2048];
    qsizetype next = 0;
    for (auto _ : state) {
        const QByteArray& request = requests[next];
        next = (next + 1) % requests.size();
        sendto(client, request.constData(), std::size_t(request.size()), 0,
               reinterpret_cast<const sockaddr*>(&address), sizeof address);
        recv(client, answer, sizeof answer, 0);
    }
    state.SetItemsProcessed(state.iterations());
    close(client);
}
BENCHMARK(BM_SimulatorRoundTrip)->Apply(BusyPollArguments)->UseRealTime();

// Plain UDP round trips of a frame's size between two threads of this process on 127.0.0.1:
// the ceiling any request-reply protocol on this machine meets.
void BM_RawUdpRoundTrip(benchmark::State& state)
{
    const int echo = socket(AF_INET, SOCK_DGRAM, 0);
    const int client = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = loopbackAddress(0);
    socklen_t length = sizeof address;
    if (bind(echo, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(echo, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        state.SkipWithError("no loopback socket");
        return;
    }
    std::thread echoer([echo] {
        char buffer[2048];
        sockaddr_in from{};
        for (;;) {
            socklen_t fromLength = sizeof from;
            const ssize_t count = recvfrom(echo, buffer, sizeof buffer, 0,
                                           reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (count <= 0)
                return;
            sendto(echo, buffer, size_t(count), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        }
    });
    char frame[FrameBytes] = {};
    char answer[2048];
    for (auto _ : state) {
        sendto(client, frame, sizeof frame, 0, reinterpret_cast<sockaddr*>(&address),
               sizeof address);
        recv(client, answer, sizeof answer, 0);
    }
    state.SetItemsProcessed(state.iterations());
    shutdown(echo, SHUT_RDWR);
    close(echo);
    echoer.join();
    close(client);
}
BENCHMARK(BM_RawUdpRoundTrip)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
