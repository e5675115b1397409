#include "tools/lxtool/support/smart_controller.h"

#include "tools/lxtool/support/recording_prompts.h"

#include "comm/comm_library.h"
#include "model/settings/language_table.h"
#include "service/service_host.h"

#include <algorithm>

namespace lxtool {

namespace {

// What the Smart sends need of the program: the library and the controllers found.
class SmartServiceHost : public ServiceHost
{
public:
    explicit SmartServiceHost(CCommLibrary& comm)
        : m_comm(comm)
    {}

    CCommLibrary& comm() override { return m_comm; }
    std::vector<CNetworkDevice>& foundCards() override { return m_cards; }
    std::vector<CSerialDevice>& portDevices() override { return m_ports; }
    void sendPacket(const PacketType& packet) override { m_comm.SendPacket(packet); }
    void sendPacket(const PacketType& packet, bool firmware) override
    {
        m_comm.SendPacket(packet, firmware);
    }

    CProjectDocument& document() override { return m_doc; }
    int selectedScreenIndex() const override { return -1; }
    QString screenNodeText(int) const override { return {}; }
    void fillRelayScreenCombo(QComboBox*, const QByteArray&) const override {}
    const std::vector<CSerialDevice>& wifiDevices() const override { return m_wifi; }
    void addFoundPortController(const CSerialDevice&) override {}
    void addScreenFromParameters(const ScreenInfo&, int) override {}
    void clearScreens() override {}
    bool busy() const override { return false; }
    bool sendOperation(const PacketType&, unsigned) override { return false; }
    bool sendFile(int, const QByteArray&, QObject*, bool) override { return false; }
    void setRestartTime(const QDateTime&, bool) override {}
    void setFirmwareTransferView(FirmwareTransferView*) override {}
    void startRepeatSend(int) override {}
    void stopRepeatSend() override {}
    void beginUntimedOperation() override {}
    void endDeviceOperation() override {}
    void endOperationOwnedBy(const QObject*) override {}
    void passReplyToFrame(const WindowMessage&) override {}
    void holdNetworkPolling() override {}
    void releaseNetworkPolling() override {}
    void markSearchRunning() override {}
    void setWaitingWindow(QObject*) override {}
    void forgetWaitingWindow(const QObject*) override {}
    WindowHandle logWindow() override { return nullptr; }
    void addLogLine(const QString&) override {}
    QString timePrefix() override { return {}; }
    void connectionChanged() override {}
    UserPrompts& prompts() override { return m_prompts; }
    const ServiceTimings& timings() const override { return m_timings; }

private:
    CCommLibrary& m_comm;
    CProjectDocument m_doc;
    std::vector<CNetworkDevice> m_cards;
    std::vector<CSerialDevice> m_ports;
    std::vector<CSerialDevice> m_wifi;
    RecordingPrompts m_prompts;
    ServiceTimings m_timings;
};

bool hasIdentifier(const CBaseDevice& device, const QString& name)
{
    return QString::fromStdString(device.cardId).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

std::unique_ptr<ServiceHost> makeSmartServiceHost(CCommLibrary& comm)
{
    return std::make_unique<SmartServiceHost>(comm);
}

SmartChoice findSmartController(ServiceHost& host, Receiver& receiver, const QString& name,
                                const CommConfig& config)
{
    std::vector<CNetworkDevice>& cards = host.foundCards();
    receiver.onMessage = [&](const WindowMessage& message) {
        const auto* card = std::any_cast<CNetworkDevice>(&message.payload);
        if (message.id != WM_DEVICE_EVENT || message.wParam != DeviceEventNetworkCardFound || !card)
            return false;
        cards.push_back(*card);
        return hasIdentifier(*card, name);
    };
    host.comm().startNetworkSide(&receiver);
    host.comm().searchNetworkAgain(&receiver);
    // Answers are taken while the search is open: as long as a request waits for its reply.
    receiver.wait(config.resendInterval_ms * (config.resends + 1));
    const auto isNamed = [&](const CBaseDevice& device) { return hasIdentifier(device, name); };
    if (std::any_of(cards.begin(), cards.end(), isNamed))
        return {name, 1};
    host.portDevices() = searchSerialPorts(host.comm(), receiver);
    const std::vector<CSerialDevice>& ports = host.portDevices();
    return {name, std::any_of(ports.begin(), ports.end(), isNamed) ? 0 : 1};
}

QString awaitSmartReplies(Receiver& receiver, const SmartChoice& choice, int count)
{
    const int dialect = choice.medium == 0 ? DialectSerial : DialectScreenAddress;
    QString refusal;
    int replies = 0;
    receiver.onMessage = [&](const WindowMessage& message) {
        if (message.id != replyMessageForDialect(dialect))
            return false;
        const ReplyText reply = describeReply(dialect, int(message.wParam), int(message.lParam));
        if (!reply.success)
            refusal = reply.text;
        receiver.restartTimeout();
        return ++replies == count || !reply.success;
    };
    if (!receiver.wait(kFrameTimeout_ms))
        return languageText(u"SendTimeOut");
    return refusal;
}

} // namespace lxtool
