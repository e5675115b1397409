#include "service/sends/controller_sends.h"

#include "controls/user_prompts.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "protocol/command_packets.h"
#include "service/screen_target.h"
#include "service/service_host.h"

#include <QWidget>

#include <functional>

namespace {

using FrameBuilder = std::function<QByteArray(int dialect)>;

enum class WhenBusy { Drop, Wait };

// Sends the frame `build` makes for the selected screen's controller.
SendResult sendToSelectedScreen(ServiceHost& host, QObject* replyWindow, const FrameBuilder& build,
                                WhenBusy whenBusy = WhenBusy::Drop)
{
    if (whenBusy == WhenBusy::Drop && host.busy())
        return {};
    CScreen* screen = host.selectedScreen();
    if (!screen) {
        host.prompts().Tell(qobject_cast<QWidget*>(replyWindow), languageKey(u"PleaseSelectAFile"));
        return {};
    }
    const ScreenTarget target = FindScreenTarget(*screen, host.portDevices(), host.foundCards());
    if (!target.reachable())
        return {false, target.refusalKey};
    PacketType packet;
    packet.data = build(target.dialect);
    if (packet.data.isEmpty())
        return {false, languageKey(u"RequestCannotBeBuilt")};
    packet.kind = target.dialect;
    packet.device = target.device;
    packet.address = target.address;
    packet.replyWindow = replyWindow;
    if (whenBusy == WhenBusy::Wait)
        return {host.sendOperationInTurn(packet, kSettingTimeout_ms), {}};
    return {host.sendOperation(packet, kSettingTimeout_ms), {}};
}

PacketType knownControllerPacket(int dialect, const QByteArray& frame, QObject* replyWindow,
                                 int device = 0)
{
    PacketType packet;
    packet.data = frame;
    packet.kind = dialect;
    packet.replyWindow = replyWindow;
    packet.device = device;
    return packet;
}

} // namespace

SendResult SendTimeSetting(ServiceHost& host, QObject* replyWindow, const QDateTime& localTime)
{
    return sendToSelectedScreen(host, replyWindow,
                                [&](int dialect) { return MakeCmdPacket01(dialect, localTime); });
}

SendResult SendBrightnessSetting(ServiceHost& host, QObject* replyWindow,
                                 const BrightnessSetting& setting)
{
    return sendToSelectedScreen(host, replyWindow,
                                [&](int dialect) { return MakeCmdPacket02(dialect, setting); });
}

SendResult SendSwitchSetting(ServiceHost& host, QObject* replyWindow, int switchOn_s,
                             int switchOff_s, bool use)
{
    return sendToSelectedScreen(host, replyWindow, [&](int dialect) {
        return MakeCmdPacket03(dialect, switchOn_s, switchOff_s, use);
    });
}

SendResult SendParameterCommand(ServiceHost& host, QObject* replyWindow, std::uint8_t controlCode)
{
    return sendToSelectedScreen(
        host, replyWindow, [&](int dialect) { return MakeCmdPacket13A4(dialect, controlCode); });
}

SendResult SendParameterCommandInTurn(ServiceHost& host, QObject* replyWindow,
                                      std::uint8_t controlCode)
{
    return sendToSelectedScreen(
        host, replyWindow, [&](int dialect) { return MakeCmdPacket13A4(dialect, controlCode); },
        WhenBusy::Wait);
}

void SendTimeToSerialCards(ServiceHost& host, QObject* replyWindow, const QDateTime& localTime)
{
    const QByteArray frame = MakeCmdPacket01(DialectSerial, localTime);
    for (const CSerialDevice& device : host.portDevices())
        host.sendPacket(knownControllerPacket(DialectSerial, frame, replyWindow, device.comPort));
}

void SendTimeEthernet(ServiceHost& host, QObject* replyWindow, const QDateTime& localTime)
{
    host.sendPacket(knownControllerPacket(
        DialectEthernet, MakeCmdPacket01(DialectEthernet, localTime), replyWindow));
}

void SendTimeToWifiCards(ServiceHost& host, QObject* replyWindow, const QDateTime& localTime)
{
    // Without a known Wi-Fi controller the frame would go out to the whole network in vain.
    if (host.wifiDevices().empty())
        return;
    host.sendPacket(
        knownControllerPacket(DialectWifi, MakeCmdPacket01(DialectWifi, localTime), replyWindow),
        false);
}

void SyncControllerClocks(ServiceHost& host, QObject* replyWindow, const QDateTime& localTime)
{
    SendTimeToWifiCards(host, replyWindow, localTime);
    SendTimeToSerialCards(host, replyWindow, localTime);
    SendTimeEthernet(host, replyWindow, localTime);
}

void SendFindScreen(ServiceHost& host, QObject* replyWindow, int device)
{
    host.sendPacket(
        knownControllerPacket(DialectSerial, MakeCmdPacket04(DialectSerial), replyWindow, device));
}

void SendFindScreenEthernet(ServiceHost& host, QObject* replyWindow)
{
    host.sendPacket(
        knownControllerPacket(DialectEthernet, MakeCmdPacket04(DialectEthernet), replyWindow));
}

void SendFindScreenWifi(ServiceHost& host, QObject* replyWindow)
{
    host.sendPacket(knownControllerPacket(DialectWifi, MakeCmdPacket04(DialectWifi), replyWindow));
}
