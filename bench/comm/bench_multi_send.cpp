// How the multi-screen sender's time grows with its controllers: one 1 MB screen image to 1, 8 and
// 32 simulated controllers (one simulator process playing all of them), in the direct mode (each
// row frames its own screen's image before it starts) and the broadcast mode (one image framed
// once, sent to every row). The rows run side by side as the multi-screen send window runs them:
// every frame is tagged with its row, each row's series goes to the library as one chained
// transfer (the link thread that reads an acceptance sends the row's next frame), and the row's
// logic (MultiSendRows) takes every reply on this thread. After the report each figure's time is
// printed beside one controller's of the same mode. Run it in a network namespace of its own:
//     unshare -rn sh -c 'ip link set lo up && build-bench/bin/bench_multi_send'

#include "comm_bench_support.h"

#include "comm/export.h"
#include "protocol/transfer_series.h"
#include "service/multi_send.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kImageBytes = 1024 * 1024;
constexpr int kWait_ms = 120000;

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
    MultiSender(CExport& comm, const QStringList& places)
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
    CExport& m_comm;
    QStringList m_places;
    MultiSendRows m_rows;
    QEventLoop m_loop;
};

void sendToControllers(benchmark::State& state, MultiSendMode mode)
{
    const int controllers = int(state.range(0));
    commbench::Simulator simulator(QStringList(controllers, QStringLiteral("medium=net")), 0);
    if (simulator.places().size() != controllers) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    CommConfig config;
    config.loopbackOnly = true;
    config.searchTargets = simulator.places();
    CExport comm(config);
    std::vector<QByteArray> images;
    const int imageCount = mode == MultiSendMode::Broadcast ? 1 : controllers;
    for (int i = 0; i < imageCount; ++i)
        images.push_back(screenImage(std::uint32_t(11 + i)));
    MultiSender sender(comm, simulator.places());
    for (auto _ : state) {
        if (!sender.run(images)) {
            state.SkipWithError("a controller did not confirm its image");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(controllers) * kImageBytes);
    state.counters["controllers"] = controllers;
}

void BM_MultiSendDirect(benchmark::State& state)
{
    sendToControllers(state, MultiSendMode::DirectConnect);
}
BENCHMARK(BM_MultiSendDirect)
    ->ArgName("controllers")
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_MultiSendBroadcast(benchmark::State& state)
{
    sendToControllers(state, MultiSendMode::Broadcast);
}
BENCHMARK(BM_MultiSendBroadcast)
    ->ArgName("controllers")
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    using Ratio = commbench::RatioReporter::Ratio;
    using commbench::RatioReporter;
    std::vector<Ratio> ratios;
    for (const std::string mode : {"BM_MultiSendDirect", "BM_MultiSendBroadcast"}) {
        for (const std::string count : {"8", "32"})
            ratios.push_back(Ratio{mode + "/controllers:" + count, mode + "/controllers:1",
                                   RatioReporter::Compare::Time});
    }
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
