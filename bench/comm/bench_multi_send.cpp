// How the multi-screen sender's time grows with its controllers: one 1 MB screen image to 1, 8 and
// 32 simulated controllers (one simulator process playing all of them), in the direct mode (each
// row frames its own screen's image before it starts) and the broadcast mode (one image framed
// once, sent to every row). The rows run side by side as the multi-screen send window runs them:
// every frame is tagged with its row, each row's series goes to the library as one chained
// transfer (the link thread that reads an acceptance sends the row's next frame), and the row's
// logic (MultiSendRows) takes every reply on this thread.
//
// Each figure is taken cold (warm:0: a library started for the one send, as the first send after
// the program starts) and warm (warm:1: the library has sent the same images before). The
// simulator plays its controllers for the whole row either way, as controller cards run long
// before the program starts; the floor's answering process, too, runs for the whole row.
// Every send is timed beside its floor: the same link frames and acknowledgements between plain
// sockets, one pair per controller, in the library's and the simulator's shape
// (raw_acknowledged_pairs.h), played right before or right after the send (the order alternates)
// so that both meet the same machine. Waking an idle virtual processor costs from microseconds to
// milliseconds and swings between runs, so each row reports the median and the minimum of both
// sides over its sends, and the median of the ratios of each send to its own floor. After the
// report each figure's median is printed beside one controller's of the same mode and warmth. Run
// it in a network namespace of its own:
//     unshare -rn sh -c 'ip link set lo up && build-bench/bin/bench_multi_send'

#include "comm_bench_support.h"

#include "bench/bench_once.h"
#include "bench/ratio_reporter.h"
#include "raw_acknowledged_pairs.h"

#include "comm/comm_library.h"
#include "comm/frames/frame_reader.h"
#include "comm/frames/link_frame.h"
#include "protocol/command_frame.h"
#include "protocol/transfer_series.h"
#include "service/sending/multi_send.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kImageBytes = 1024 * 1024;
constexpr int kWait_ms = 120000;
// Enough sends for a median that neither one slow wake-up nor a stretch of several seconds in
// which the virtual machine runs one side slower (seen: ten sends in a row at 1.7 times their
// neighbours' time) moves. CI's run of every benchmark sends once a row (bench_once.h).
constexpr int kSends = 61;

QByteArray screenImage(std::uint32_t seed)
{
    QByteArray image(kImageBytes, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& byte : image)
        byte = char(random.bounded(256));
    return image;
}

// The multi-screen send window's part that talks to the library, without the window: each row's
// series handed over when it starts, each reply taken as it arrives.
class MultiSender : public QObject, public MessageWindow
{
public:
    MultiSender(CCommLibrary& comm, const QStringList& places)
        : MessageWindow(this)
        , m_comm(comm)
        , m_places(places)
    {
        onMessage(WM_MULTI_SEND_REPLY, [this](const WindowMessage& message) -> LRESULT {
            const MultiSendReply reply = decodeMultiSendReply(message.lParam);
            const MultiSendStep step = m_rows.onReply(int(message.wParam), reply.row, reply.result);
            if (step.kind == MultiSendStep::Failed)
                m_loop.quit();
            if (m_rows.running() == 0)
                m_loop.quit();
            return 0;
        });
    }

    // Sends every row its image: `images` holds one image for all rows (broadcast) or one per
    // row (direct). True when every controller confirmed its image.
    bool run(const std::vector<QByteArray>& images)
    {
        m_rows.clear();
        TransferSeries series;
        for (int row = 0; row < m_places.size(); ++row) {
            // Each row of the direct mode frames its own screen's image before it starts.
            if (row < int(images.size()))
                series = MakeDataTransferPackets(DialectScreenAddress, images[std::size_t(row)],
                                                 commbench::HeaderBytes);
            const QByteArray address = m_places[row].toLatin1();
            MultiSendRow entry = multiSendRow(row, series.frames, address);
            const std::shared_ptr<TransferChain> rest = entry.rest;
            m_rows.add(std::move(entry));
            m_comm.SendTransfer(multiSendPacket(series.frames.first(), this, address, row), rest,
                                false);
        }
        QTimer::singleShot(kWait_ms, &m_loop, &QEventLoop::quit);
        m_loop.exec();
        return m_rows.completed() == m_places.size() && m_rows.running() == 0;
    }

private:
    CCommLibrary& m_comm;
    QStringList m_places;
    MultiSendRows m_rows;
    QEventLoop m_loop;
};

// The wire bytes of one row's series, as the library sends them, and the acknowledgement a
// controller answers each with: what the floor plays.
QList<QByteArray> seriesRequests()
{
    QList<QByteArray> requests;
    const TransferSeries series =
        MakeDataTransferPackets(DialectScreenAddress, screenImage(11), commbench::HeaderBytes);
    std::uint32_t sequence = 1;
    for (const QByteArray& frame : series.frames)
        requests.append(encodeLinkFrame(
            LinkFrame{LinkType::Request, sequence++, std::uint8_t(DialectScreenAddress), frame}));
    return requests;
}

QByteArray acknowledgement()
{
    FrameFields block;
    block.code = 10;
    return encodeLinkFrame(LinkFrame{LinkType::Reply, 1, std::uint8_t(DialectScreenAddress),
                                     makeReplyFrame(DialectScreenAddress, block, 0, {})});
}

// How long `send` took, in milliseconds; negative when it failed.
template<class Send> double millisecondsOf(Send send)
{
    const auto begun = std::chrono::steady_clock::now();
    const bool done = send();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begun;
    return done ? took.count() : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each send's time beside its floor's, one pair of figures a send.
class SendsBesideFloor
{
public:
    void add(double send_ms, double floor_ms)
    {
        m_sends.push_back(send_ms);
        m_floors.push_back(floor_ms);
        m_ratios.push_back(send_ms / floor_ms);
    }

    void report(benchmark::State& state) const
    {
        if (m_sends.empty())
            return;
        state.counters["send_med_ms"] = median(m_sends);
        state.counters["send_min_ms"] = *std::min_element(m_sends.begin(), m_sends.end());
        state.counters["floor_med_ms"] = median(m_floors);
        state.counters["floor_min_ms"] = *std::min_element(m_floors.begin(), m_floors.end());
        state.counters["x_floor_med"] = median(m_ratios);
        state.counters["x_floor_min"] = *std::min_element(m_sends.begin(), m_sends.end()) /
                                        *std::min_element(m_floors.begin(), m_floors.end());
    }

private:
    std::vector<double> m_sends;
    std::vector<double> m_floors;
    std::vector<double> m_ratios;
};

// The library and the sender of one send, against the controllers of `simulator`.
struct SendSetup
{
    explicit SendSetup(const commbench::Simulator& simulator)
        : comm(configFor(simulator))
        , sender(comm, simulator.places())
    {}

    static CommConfig configFor(const commbench::Simulator& simulator)
    {
        CommConfig config;
        config.loopbackOnly = true;
        config.searchTargets = simulator.places();
        return config;
    }

    CCommLibrary comm;
    MultiSender sender;
};

void sendToControllers(benchmark::State& state, MultiSendMode mode)
{
    const int controllers = int(state.range(0));
    const bool warm = state.range(1) != 0;
    std::vector<QByteArray> images;
    const int imageCount = mode == MultiSendMode::Broadcast ? 1 : controllers;
    for (int i = 0; i < imageCount; ++i)
        images.push_back(screenImage(std::uint32_t(11 + i)));
    RawAcknowledgedPairs floor(controllers, seriesRequests(), acknowledgement());
    if (!floor.started() || !floor.run()) {
        state.SkipWithError("the raw pairs did not start");
        return;
    }
    // The controllers run for the whole row, as controller cards do, and so does the floor's
    // answering process.
    const commbench::Simulator simulator(QStringList(controllers, QStringLiteral("medium=net")), 0);
    if (simulator.places().size() != controllers) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    SendsBesideFloor figures;
    std::unique_ptr<SendSetup> setup;
    bool floorFirst = true;
    for (auto _ : state) {
        // Cold, every send is the first of a library started for it.
        if (!setup || !warm) {
            setup.reset();
            setup = std::make_unique<SendSetup>(simulator);
            if (warm && !setup->sender.run(images)) {
                state.SkipWithError("a controller did not confirm its image");
                return;
            }
        }
        const auto playFloor = [&] { return millisecondsOf([&] { return floor.run(); }); };
        const auto send = [&] { return millisecondsOf([&] { return setup->sender.run(images); }); };
        double floor_ms = 0;
        double send_ms = 0;
        if (floorFirst) {
            floor_ms = playFloor();
            send_ms = send();
        } else {
            send_ms = send();
            floor_ms = playFloor();
        }
        floorFirst = !floorFirst;
        if (send_ms < 0) {
            state.SkipWithError("a controller did not confirm its image");
            return;
        }
        if (floor_ms < 0) {
            state.SkipWithError("an answer of the raw pairs was lost");
            return;
        }
        state.SetIterationTime(send_ms / 1000);
        figures.add(send_ms, floor_ms);
    }
    figures.report(state);
    state.SetBytesProcessed(state.iterations() * qint64(controllers) * kImageBytes);
}

void ControllersAndWarmth(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"controllers", "warm"});
    for (const int warm : {0, 1}) {
        for (const int controllers : {1, 8, 32})
            benchmark->Args({controllers, warm});
    }
    benchmark->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(benchonce::iterations(kSends));
}

void BM_MultiSendDirect(benchmark::State& state)
{
    sendToControllers(state, MultiSendMode::DirectConnect);
}
BENCHMARK(BM_MultiSendDirect)->Apply(ControllersAndWarmth);

void BM_MultiSendBroadcast(benchmark::State& state)
{
    sendToControllers(state, MultiSendMode::Broadcast);
}
BENCHMARK(BM_MultiSendBroadcast)->Apply(ControllersAndWarmth);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    using Ratio = benchreport::RatioReporter::Ratio;
    using benchreport::RatioReporter;
    std::vector<Ratio> ratios;
    for (const std::string mode : {"BM_MultiSendDirect", "BM_MultiSendBroadcast"}) {
        for (const std::string warm : {"0", "1"}) {
            for (const std::string count : {"8", "32"})
                ratios.push_back(Ratio{mode + "/controllers:" + count + "/warm:" + warm,
                                       mode + "/controllers:1/warm:" + warm,
                                       RatioReporter::Compare::Counter, "send_med_ms"});
        }
    }
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
