// The screen parameters of a project file's screen, sent to its controller through the
// communication library as the wizard's pages send them: the parameter block (operation 13), and
// the automatic scan-mode search driven by the wizard's own search. Meant to run beside
// controller-sim on loopback.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/controller_link.h"
#include "tools/lxtool/support/no_smart_params_host.h"
#include "tools/lxtool/support/project_screen.h"
#include "tools/lxtool/support/recording_prompts.h"
#include "tools/lxtool/support/screen_fields.h"

#include "comm/comm_library.h"
#include "comm/frames/frame_reader.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "params/scan_mode/scan_mode_texts.h"
#include "params/scan_mode/scan_search.h"
#include "params/wizard/screen_param_block.h"
#include "protocol/command_packets.h"
#include "service/pending_command.h"
#include "service/screen_target.h"
#include "service/sends/connection_sends.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// Messages go to standard error in the start language; questions are answered as in every
// command-line run.
class ToolPrompts : public RecordingPrompts
{
public:
    void Tell(QWidget*, const QString& key, const QString& detail) override
    {
        lxtool::err() << "lxtool: " << languageText(key) << ' ' << detail << Qt::endl;
    }
    void TellAfter(QWidget*, const QString& lead, const QString& key) override
    {
        lxtool::err() << "lxtool: " << lead << ' ' << languageText(key) << Qt::endl;
    }
};

// The control code a frame carries: W1 in dialects 1 and 3, the first payload byte in 0 and 2.
int controlCodeOf(const PacketType& packet)
{
    const FrameReading reading = readFrame(packet.kind, packet.data);
    if (isSequencedDialect(packet.kind))
        return reading.fields.payload.isEmpty() ? -1 : std::uint8_t(reading.fields.payload[0]);
    return reading.fields.w1;
}

// The wizard's host as lxtool plays it: the project's screen is the selected one, and one device
// operation runs at a time with the program's time-out, which the host reports to the receiver
// as the main frame does. Every command is printed as "sent CODE" when it goes out. It talks to no
// Smart controller.
class ToolParamsHost : public NoSmartParamsHost
{
public:
    explicit ToolParamsHost(lxtool::ControllerLink& link)
        : m_link(link)
        , m_pending([this] { return m_busy; },
                    [this](const PacketType& packet, unsigned timeout_ms) {
                        return beginOperation(packet, timeout_ms);
                    })
    {
        m_timeout.setSingleShot(true);
        m_timeout.callOnTimeout([this] {
            postMessage(&m_link.receiver, replyMessageForDialect(m_link.target.dialect),
                        ReplyTimeoutCode, 0);
            endDeviceOperation();
        });
    }

    CProjectDocument* document() override { return &m_link.doc; }
    int selectedScreenIndex() const override { return m_link.screenIndex; }
    bool hasSerialControllers() const override { return !m_link.ports.empty(); }
    // The controllers the settings file names stand for the cards a network search found.
    bool hasNetworkControllers() const override { return true; }
    int findPortDevice(int) const override { return -1; }
    bool busy() const override { return m_busy; }
    bool sendFile(int, const QByteArray&, QObject*) override { return false; }
    ParamsSendResult sendParameterCommand(QObject*, std::uint8_t code) override
    {
        const QByteArray frame = MakeCmdPacket13A4(m_link.target.dialect, code);
        return {m_pending.sendInTurn(m_link.packet(frame), kSettingTimeout_ms), {}};
    }
    QString replyText(const WindowMessage& reply) override
    {
        return lxtool::replyText(m_link.target.dialect, int(reply.wParam), int(reply.lParam));
    }
    void endDeviceOperation() override
    {
        m_busy = false;
        m_timeout.stop();
        m_pending.operationEnded();
    }
    std::optional<ScreenInfo> lastConfiguration() override { return std::nullopt; }
    void keepLastConfiguration(const ScreenInfo&) override {}
    void addNewScreen(const ScreenInfo&) override {}
    void screenParametersChanged(int) override {}
    QString resourceFolder() const override { return {}; }
    UserPrompts& prompts() override { return m_prompts; }

    bool commandWaiting() const { return m_pending.waiting(); }

private:
    bool beginOperation(const PacketType& packet, unsigned timeout_ms)
    {
        m_busy = true;
        m_timeout.start(int(timeout_ms));
        lxtool::out() << "sent " << controlCodeOf(packet) << Qt::endl;
        m_link.comm->SendPacket(packet, false);
        return true;
    }

    lxtool::ControllerLink& m_link;
    PendingCommand m_pending;
    QTimer m_timeout;
    bool m_busy = false;
    ToolPrompts m_prompts;
};

} // namespace

LXTOOL_COMMAND(screenParams, "screen-params",
               "FILE.lx3 [--screen N] --comm-config FILE [FIELD=VALUE ...]", "FILE.lx3 FILE",
               "send a project file's screen parameters (the fields named set first) to its "
               "controller; prints the controller's answer")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("screen-params"));
    const auto parsed = lxtool::parseArguments(
        arguments, {QStringLiteral("screen"), QStringLiteral("comm-config")});
    if (!parsed || parsed->positional.isEmpty())
        return lxtool::usageError(self);
    lxtool::ControllerLink link;
    if (const int failed = lxtool::openControllerLink(link, *parsed))
        return failed;
    ScreenInfo params = *link.screen;
    if (!setScreenFields(params, parsed->positional.mid(1)))
        return 2;

    const int dialect = link.target.dialect;
    int kind = int(ReplyTimeoutCode);
    int result = 0;
    link.receiver.onMessage = [&](const WindowMessage& message) {
        if (message.id != replyMessageForDialect(dialect))
            return false;
        kind = int(message.wParam);
        result = int(message.lParam);
        return true;
    };
    link.comm->SendPacket(link.packet(MakeCmdPacket1405(dialect, BuildScreenParamBlock(params))),
                          false);
    link.receiver.wait(int(kSettingTimeout_ms));
    const ReplyText reply = lxtool::describeReply(dialect, kind, result);
    lxtool::out() << reply.text << Qt::endl;
    return reply.success ? 0 : 1;
}

LXTOOL_COMMAND(scanSearch, "scan-search",
               "FILE.lx3 [--screen N] --comm-config FILE [--interval-ms N]", "FILE.lx3 FILE",
               "run the automatic scan-mode search on a project file's screen to its end; prints "
               "each command sent and the scan mode kept")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("scan-search"));
    const auto parsed =
        lxtool::parseArguments(arguments, {QStringLiteral("screen"), QStringLiteral("comm-config"),
                                           QStringLiteral("interval-ms")});
    if (!parsed || parsed->positional.size() != 1)
        return lxtool::usageError(self);
    constexpr int kDefaultInterval_ms = 3000;
    const std::optional<qint64> interval_ms = lxtool::numberOption(
        *parsed, QStringLiteral("interval-ms"), 0, INT_MAX, kDefaultInterval_ms);
    if (!interval_ms)
        return 2;
    lxtool::ControllerLink link;
    if (const int failed = lxtool::openControllerLink(link, *parsed))
        return failed;

    ToolParamsHost host(link);
    ScreenInfo params = *link.screen;
    ScanSearch search(host, params, GetScanModeCount(), &link.receiver);
    search.setInterval_ms(int(*interval_ms));
    bool timedOut = false;
    link.receiver.onMessage = [&](const WindowMessage& message) {
        if (message.id != WM_DEVICE_REPLY && message.id != WM_DEVICE_REPLY2)
            return false;
        search.OnOperationReply(message);
        if (message.wParam == ReplyTimeoutCode) {
            timedOut = true;
            lxtool::err() << "lxtool: " << search.statusText() << Qt::endl;
            return true;
        }
        return !search.searching() && !host.busy() && !host.commandWaiting();
    };
    search.OnBegin();
    if (!search.searching())
        return 1;
    // Each step ends with the controller's answer or the operation's time-out.
    const qint64 stepBound_ms = *interval_ms + qint64(kSettingTimeout_ms);
    const qint64 bound_ms = (qint64(search.scanModeCount()) + 2) * stepBound_ms;
    const bool ended = link.receiver.wait(int(std::min<qint64>(bound_ms, INT_MAX)));
    lxtool::out() << "scan-mode " << params.scanMode << Qt::endl;
    return ended && !timedOut ? 0 : 1;
}
