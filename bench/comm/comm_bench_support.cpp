#include "comm_bench_support.h"

#include "comm/comm_library.h"
#include "comm/frames/frame_reader.h"
#include "comm/frames/link_frame.h"
#include "comm/requests/transfer_chain.h"
#include "protocol/transfer_series.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace commbench {

namespace {

// Takes the replies as the program's main frame does. Chained, it hands the library the whole
// series and the library sends each next frame itself once the one before was accepted; one by
// one, the reply's handler hands over the next frame, as the multi-screen sender does.
class Sender : public QObject, public MessageWindow
{
public:
    Sender(CCommLibrary& comm, PacketType packet, const QList<QByteArray>& frames, Pacing pacing)
        : MessageWindow(this)
        , m_comm(comm)
        , m_packet(std::move(packet))
        , m_frames(frames)
        , m_pacing(pacing)
    {
        m_packet.replyWindow = this;
        const MessageId reply = replyMessageForDialect(m_packet.kind);
        // The last block of a dialect 0 image is answered with 171, every other frame with the
        // family's "accepted".
        const int accepted = isSequencedDialect(m_packet.kind) ? 1 : 0;
        const int lastAccepted = isSequencedDialect(m_packet.kind) ? 171 : 0;
        onMessage(reply, [this, accepted, lastAccepted](const WindowMessage& message) -> LRESULT {
            const bool last = ++m_replies == m_frames.size();
            if (int(message.lParam) != (last ? lastAccepted : accepted) || last) {
                m_ok = last && int(message.lParam) == lastAccepted;
                m_chain->cancel();
                m_loop.quit();
            } else if (m_pacing == Pacing::OneByOne) {
                m_packet.data = m_frames[m_replies];
                m_comm.SendPacket(m_packet, false);
            }
            return 0;
        });
    }

    // Sends every frame; false when a reply refused one or none came within 30 seconds.
    bool run()
    {
        m_replies = 0;
        m_ok = false;
        QTimer::singleShot(30000, &m_loop, &QEventLoop::quit);
        m_chain = std::make_shared<TransferChain>(
            m_pacing == Pacing::Chained ? m_frames.mid(1) : QList<QByteArray>());
        m_packet.data = m_frames.first();
        m_comm.SendTransfer(m_packet, m_chain, false);
        m_loop.exec();
        m_chain->cancel();
        return m_ok;
    }

private:
    CCommLibrary& m_comm;
    PacketType m_packet;
    QList<QByteArray> m_frames;
    const Pacing m_pacing;
    std::shared_ptr<TransferChain> m_chain;
    qsizetype m_replies = 0;
    bool m_ok = false;
    QEventLoop m_loop;
};

} // namespace

Simulator::Simulator(const QString& controller, int busy_us)
    : Simulator(QStringList{controller}, busy_us)
{}

Simulator::Simulator(const QStringList& controllers, int busy_us)
{
    // It saves nothing it receives: a controller card writes no files, and neither does the raw
    // pair that is the baseline; writing a whole image's file would count in the next transfer.
    QStringList arguments{QStringLiteral("--stdin-commands"), QStringLiteral("--discard"),
                          QStringLiteral("--busy-poll"), QString::number(busy_us)};
    for (const QString& controller : controllers)
        arguments << QStringLiteral("--controller") << controller;
    m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/controller-sim"),
                    arguments);
    while (m_process.waitForReadyRead(5000)) {
        while (m_process.canReadLine()) {
            const QStringList words = QString::fromLatin1(m_process.readLine()).split(u' ');
            if (words.value(0) == u"listening")
                m_places.append(words.value(3).trimmed());
            if (words.value(0).trimmed() == u"ready")
                return;
        }
    }
    m_places.clear();
}

Simulator::~Simulator()
{
    m_process.closeWriteChannel();
    m_process.waitForFinished(3000);
}

QByteArray imageBytes()
{
    QByteArray image(ImageBytes, Qt::Uninitialized);
    QRandomGenerator random(3);
    for (char& byte : image)
        byte = char(random.bounded(256));
    return image;
}

void BusyPollArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("busy_poll_us")->Arg(0)->Arg(200);
}

void sendImage(benchmark::State& state, const QString& controller, int dialect, Pacing pacing)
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
    CCommLibrary comm(config);
    PacketType packet;
    packet.kind = dialect;
    packet.device = 1;
    if (dialect == DialectScreenAddress)
        packet.address = simulator.place().toLatin1();
    const QList<QByteArray> frames =
        MakeDataTransferPackets(dialect, imageBytes(), HeaderBytes).frames;
    Sender sender(comm, packet, frames, pacing);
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

QList<QByteArray> imageRequests()
{
    QList<QByteArray> requests;
    std::uint32_t sequence = QRandomGenerator::global()->generate();
    for (const QByteArray& frame :
         MakeDataTransferPackets(DialectScreenAddress, imageBytes(), HeaderBytes).frames)
        requests.append(encodeLinkFrame(
            LinkFrame{LinkType::Request, sequence++, std::uint8_t(DialectScreenAddress), frame}));
    return requests;
}

sockaddr_in loopbackAddress(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

void sendEachAndWaitForItsAnswer(benchmark::State& state, int client, const sockaddr_in& address)
{
    const QList<QByteArray> requests = imageRequests();
    const timeval patience{5, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char answer[2048];
    qsizetype next = 0;
    for (auto _ : state) {
        const QByteArray& request = requests[next];
        next = (next + 1) % requests.size();
        sendto(client, request.constData(), std::size_t(request.size()), 0,
               reinterpret_cast<const sockaddr*>(&address), sizeof address);
        if (recv(client, answer, sizeof answer, 0) <= 0) {
            state.SkipWithError("an answer did not come within 5 s");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

namespace {

// Answers every datagram on `socket` with `acknowledgement` until the socket is shut down; after
// each answer it looks for the next request for `busy_us` without sleeping.
void answerEach(int socket, const QByteArray& acknowledgement, int busy_us)
{
    using Clock = std::chrono::steady_clock;
    char request[2048];
    sockaddr_in from{};
    Clock::time_point busyUntil;
    for (;;) {
        socklen_t fromLength = sizeof from;
        const bool looking = Clock::now() < busyUntil;
        const ssize_t count = recvfrom(socket, request, sizeof request, looking ? MSG_DONTWAIT : 0,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (count < 0 && looking && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (count <= 0)
            return;
        sendto(socket, acknowledgement.constData(), std::size_t(acknowledgement.size()), 0,
               reinterpret_cast<sockaddr*>(&from), fromLength);
        busyUntil = Clock::now() + std::chrono::microseconds(busy_us);
    }
}

} // namespace

void rawAcknowledgedRoundTrips(benchmark::State& state, Answerer answerer)
{
    const int answering = socket(AF_INET, SOCK_DGRAM, 0);
    const int client = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = loopbackAddress(0);
    socklen_t length = sizeof address;
    if (bind(answering, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(answering, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        state.SkipWithError("no loopback socket");
        return;
    }
    // A controller's acceptance of a block, in its link frame: what the simulator answers.
    FrameFields block;
    block.code = 10;
    const QByteArray acknowledgement =
        encodeLinkFrame(LinkFrame{LinkType::Reply, 1, std::uint8_t(DialectScreenAddress),
                                  makeReplyFrame(DialectScreenAddress, block, 0, {})});
    const int busy_us = int(state.range(0));
    std::thread thread;
    pid_t process = -1;
    if (answerer == Answerer::Thread) {
        thread = std::thread([answering, acknowledgement, busy_us] {
            answerEach(answering, acknowledgement, busy_us);
        });
    } else {
        // The child only receives and sends on its socket, then ends without running anything
        // of the parent's.
        process = fork();
        if (process == 0) {
            answerEach(answering, acknowledgement, busy_us);
            _exit(0);
        }
    }
    sendEachAndWaitForItsAnswer(state, client, address);
    state.counters["answer_bytes"] = double(acknowledgement.size());
    shutdown(answering, SHUT_RDWR);
    close(answering);
    if (thread.joinable())
        thread.join();
    if (process > 0) {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
    }
    close(client);
}

void registerReferencePairs()
{
    benchmark::RegisterBenchmark(
        "BM_ReferencePairOfProcesses",
        [](benchmark::State& state) { rawAcknowledgedRoundTrips(state, Answerer::Process); })
        ->Apply(BusyPollArguments)
        ->UseRealTime();
    benchmark::RegisterBenchmark(
        "BM_ReferencePairInOneProcess",
        [](benchmark::State& state) { rawAcknowledgedRoundTrips(state, Answerer::Thread); })
        ->Apply(BusyPollArguments)
        ->UseRealTime();
}

std::vector<benchreport::RatioReporter::Ratio>
besideReferencePairs(const std::vector<std::string>& figures,
                     const std::vector<std::pair<std::string, std::string>>& extra)
{
    using Ratio = benchreport::RatioReporter::Ratio;
    std::vector<Ratio> ratios;
    for (const std::string busy : {"/busy_poll_us:0", "/busy_poll_us:200"}) {
        for (const std::string& figure : figures) {
            ratios.push_back(Ratio{figure + busy, "BM_ReferencePairOfProcesses" + busy});
            ratios.push_back(Ratio{figure + busy, "BM_ReferencePairInOneProcess" + busy});
        }
        for (const auto& [measured, reference] : extra)
            ratios.push_back(Ratio{measured + busy, reference + busy});
    }
    return ratios;
}

} // namespace commbench
