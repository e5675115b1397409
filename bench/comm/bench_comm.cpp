// How many 1000-byte frames per second the library gets acknowledged by a simulated controller on
// loopback, sent as the program sends a screen image (each reply sends the next frame), and, in
// the same run, how many plain UDP round trips of the same size the machine makes between two
// threads. Most of a frame's time goes into waking the threads that take part, and more where
// idle processors halt, as on a virtual machine; the simulator that never sleeps during a
// transfer (busy_poll_us:200) shows what the library itself costs. Run it inside a network
// namespace of its own:
//     unshare -rn sh -c 'ip link set lo up && build-bench/bin/bench_comm'

#include "comm/export.h"
#include "comm/link_frame.h"
#include "protocol/transfer_series.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int ImageBytes = 8 * 1024 * 1024;
constexpr int HeaderBytes = 200;
constexpr int FrameBytes = 1028; // a 1000-byte block in a dialect-1 frame

// The simulator with one controller, for the whole run. After each request it looks for the next
// one for `busy_us` without sleeping, as a controller card that never sleeps: waking a sleeping
// process is the largest cost of a request on a machine whose idle processors halt.
class Simulator
{
public:
    Simulator(const QString& controller, int busy_us)
    {
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/controller-sim"),
                        {QStringLiteral("--stdin-commands"), QStringLiteral("--output"),
                         m_output.path(), QStringLiteral("--busy-poll"), QString::number(busy_us),
                         QStringLiteral("--controller"), controller});
        while (m_process.waitForReadyRead(5000)) {
            while (m_process.canReadLine()) {
                const QStringList words = QString::fromLatin1(m_process.readLine()).split(u' ');
                if (words.value(0) == u"listening")
                    m_place = words.value(3).trimmed();
                if (words.value(0).trimmed() == u"ready")
                    return;
            }
        }
    }
    ~Simulator()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(3000);
    }
    QString place() const { return m_place; }

private:
    QTemporaryDir m_output;
    QProcess m_process;
    QString m_place;
};

// Receives the replies and sends the next frame from the reply, as the program's main frame does.
class Sender : public QObject, public MessageWindow
{
public:
    Sender(CExport& comm, PACKET_TYPE packet, const QList<QByteArray>& frames)
        : MessageWindow(this)
        , m_comm(comm)
        , m_packet(std::move(packet))
        , m_frames(frames)
    {
        m_packet.replyWindow = this;
        const MessageId reply = replyMessageForDialect(m_packet.kind);
        // The last block of a dialect 0 image is answered with 171, every other frame with the
        // family's "accepted".
        const int accepted = isSequencedDialect(m_packet.kind) ? 1 : 0;
        const int lastAccepted = isSequencedDialect(m_packet.kind) ? 171 : 0;
        onMessage(reply, [this, accepted, lastAccepted](const WindowMessage& message) -> LRESULT {
            const bool last = m_next == m_frames.size();
            if (int(message.lParam) != (last ? lastAccepted : accepted) || last) {
                m_ok = last && int(message.lParam) == lastAccepted;
                m_loop.quit();
            } else {
                sendNext();
            }
            return 0;
        });
    }

    // Sends every frame; false when a reply refused one or none came within 30 seconds.
    bool run()
    {
        m_next = 0;
        m_ok = false;
        QTimer::singleShot(30000, &m_loop, &QEventLoop::quit);
        sendNext();
        m_loop.exec();
        return m_ok;
    }

private:
    void sendNext()
    {
        m_packet.data = m_frames[m_next++];
        m_comm.SendPacket(m_packet, false);
    }

    CExport& m_comm;
    PACKET_TYPE m_packet;
    QList<QByteArray> m_frames;
    qsizetype m_next = 0;
    bool m_ok = false;
    QEventLoop m_loop;
};

QByteArray imageBytes()
{
    QByteArray image(ImageBytes, Qt::Uninitialized);
    QRandomGenerator random(3);
    for (char& byte : image)
        byte = char(random.bounded(256));
    return image;
}

void sendImage(benchmark::State& state, const QString& controller, int dialect)
{
    Simulator simulator(controller, int(state.range(0)));
    if (simulator.place().isEmpty()) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    CommConfig config;
    config.loopbackOnly = true;
    config.searchTargets = {simulator.place()};
    config.serialPorts = {simulator.place()};
    CExport comm(config);
    PACKET_TYPE packet;
    packet.kind = dialect;
    packet.device = 1;
    if (dialect == DialectScreenAddress)
        packet.address = simulator.place().toLatin1();
    const QList<QByteArray> frames =
        MakeDataTransferPackets(dialect, imageBytes(), HeaderBytes).frames;
    Sender sender(comm, packet, frames);
    for (auto _ : state) {
        if (!sender.run()) {
            state.SkipWithError("the transfer did not complete");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * frames.size());
    state.SetBytesProcessed(state.iterations() * qint64(frames.size()) * 1000);
    state.counters["frames"] = double(frames.size());
}

// Every benchmark against the simulator runs twice: with a simulator that sleeps between
// requests, and with one that never sleeps during a transfer.
void BusyPollArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("busy_poll_us")->Arg(0)->Arg(200);
}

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
