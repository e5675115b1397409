#include "comm/comm_library.h"

#include "comm/link_thread.h"
#include "comm/network/network_adapters.h"
#include "comm/network/network_link.h"
#include "comm/serial/serial_link.h"

#include <atomic>
#include <mutex>

class CCommLibraryPrivate
{
public:
    explicit CCommLibraryPrivate(const CommConfig& settings)
        : config(settings)
        , network([this] { return std::make_unique<NetworkLink>(config, mainWindow); })
        , serial([this] { return std::make_unique<SerialLink>(config, mainWindow); })
    {
        network.startLink();
        serial.startLink();
    }

    const CommConfig config;
    std::atomic<WindowHandle> mainWindow{nullptr};
    LinkThread<NetworkLink> network;
    LinkThread<SerialLink> serial;
    mutable std::mutex adaptersMutex;
    mutable std::vector<NETWORK_CARD> adapters;
};

CCommLibrary::CCommLibrary()
    : CCommLibrary(loadCommConfig())
{}

CCommLibrary::CCommLibrary(const CommConfig& config)
    : d(std::make_unique<CCommLibraryPrivate>(config))
{}

CCommLibrary::~CCommLibrary() = default;

void CCommLibrary::SetMainWnd(WindowHandle mainWindow)
{
    d->mainWindow = mainWindow;
}

void CCommLibrary::startNetworkSide(WindowHandle eventWindow)
{
    d->network.link().setEventWindow(eventWindow);
}

void CCommLibrary::BeginPortThread(WindowHandle eventWindow)
{
    d->serial.post([eventWindow](SerialLink& link) { link.startSearch(eventWindow); });
}

void CCommLibrary::PauseNetworkThread()
{
    d->network.link().setPaused(true);
    d->serial.post([](SerialLink& link) { link.setPaused(true); });
}

void CCommLibrary::StartNetworkThread()
{
    d->network.link().setPaused(false);
    d->serial.post([](SerialLink& link) { link.setPaused(false); });
}

void CCommLibrary::reopenNetworkSide()
{
    d->network.post([](NetworkLink& link) { link.restart(); });
    d->serial.post([](SerialLink& link) { link.setPaused(false); });
}

void CCommLibrary::searchNetworkAgain(WindowHandle window)
{
    d->network.link().search(window);
}

void CCommLibrary::ClearResources()
{
    d->network.link().clearCards();
}

void CCommLibrary::ChangeTcpSocket(const QByteArray& currentIp, const QByteArray& newIp,
                                   const QByteArray& newMac, const QByteArray& mask,
                                   const QByteArray& gateway)
{
    d->network.link().changeAddress(currentIp, newIp, newMac, mask, gateway);
}

void CCommLibrary::searchWifi()
{
    d->network.link().checkWifi();
}

int CCommLibrary::GetNetworkCount() const
{
    std::lock_guard lock(d->adaptersMutex);
    d->adapters = listNetworkAdapters(d->config.loopbackOnly);
    return int(d->adapters.size());
}

NETWORK_CARD CCommLibrary::GetNetworkCard(int index) const
{
    std::lock_guard lock(d->adaptersMutex);
    if (index < 0 || index >= int(d->adapters.size()))
        return {};
    return d->adapters[std::size_t(index)];
}

void CCommLibrary::SendPacket(const PacketType& packet)
{
    queue(packet, true, false);
}

void CCommLibrary::SendPacket(const PacketType& packet, bool firmware)
{
    queue(packet, false, firmware);
}

void CCommLibrary::SendTransfer(const PacketType& first, std::shared_ptr<TransferChain> rest,
                                bool firmware)
{
    queue(first, false, firmware, std::move(rest));
}

CommDiagnostics CCommLibrary::diagnostics() const
{
    CommDiagnostics diagnostics = d->network.link().diagnostics();
    d->serial.link().dropped().addTo(diagnostics);
    return diagnostics;
}

void CCommLibrary::queue(const PacketType& packet, bool searchReadBack, bool firmware,
                         std::shared_ptr<TransferChain> chain)
{
    // A frame too short for its dialect's fixed bytes is nothing a controller could take, and no
    // reply could be told to be its own: no answer comes.
    const std::optional<ReplyEcho> echo = expectedEcho(packet.kind, packet.data);
    if (!echo)
        return;
    OutgoingRequest request;
    request.echo = *echo;
    request.frame = packet.data;
    request.address = packet.address;
    request.device = packet.device;
    request.firmware = firmware;
    request.route.window = packet.replyWindow ? packet.replyWindow : d->mainWindow.load();
    request.route.windowAlive = request.route.window; // alive during this call (comm_library.h)
    request.route.dialect = packet.kind;
    request.route.tagged = packet.multiScreen;
    request.route.tag = packet.tag;
    request.route.searchReadBack = searchReadBack;
    request.route.port = packet.device;
    request.chain = std::move(chain);
    if (packet.kind == DialectSerial)
        d->serial.post([request](SerialLink& link) mutable { link.send(std::move(request)); });
    else
        d->network.link().send(std::move(request)); // sent at once, from the caller's thread
}
