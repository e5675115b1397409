#include "comm_bench_support.h"

#include "comm/export.h"
#include "protocol/transfer_series.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

namespace commbench {

namespace {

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

} // namespace

Simulator::Simulator(const QString& controller, int busy_us)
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

} // namespace commbench
