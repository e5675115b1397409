#include "service/sends/connection_sends.h"

#include "comm/device_records.h"
#include "controls/user_prompts.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "protocol/command_packets.h"
#include "protocol/network_address_text.h"
#include "service/screen_target.h"
#include "service/sends/card_address.h"
#include "service/service_host.h"

#include <QWidget>

namespace {

bool allDottedQuads(const AddressChange& change)
{
    for (const QString* text : {&change.ip, &change.mask, &change.gateway}) {
        if (!parseDottedQuad(*text))
            return false;
    }
    return true;
}

} // namespace

int baudRateIndex(int rate)
{
    for (std::size_t i = 0; i < kBaudRates.size(); ++i) {
        if (kBaudRates[i] == rate)
            return int(i);
    }
    return -1;
}

SendResult SendIPSetting(ServiceHost& host, QObject* replyWindow, const AddressChange& change)
{
    if (host.busy() || !host.selectedScreen())
        return {};
    if (!allDottedQuads(change))
        return {false, QStringLiteral("InvalidAddress")};
    if (!isMacText(change.newMac) || !isMacText(change.previousMac))
        return {false, QStringLiteral("InvalidMac")};
    NetworkSetting setting;
    setting.ipAddress = change.ip;
    setting.mask = change.mask;
    setting.gateway = change.gateway;
    setting.hardwareAddress = change.newMac;
    setting.secondHardwareAddress = change.previousMac;
    setting.flag = change.changeMac;
    setting.value = kAddressChangeValue;
    PacketType packet;
    packet.data = MakeCmdPacket0E(DialectEthernet, setting);
    // The builder also refuses a broadcast address, which no card can take.
    if (packet.data.isEmpty())
        return {false, QStringLiteral("InvalidAddress")};
    packet.kind = DialectEthernet;
    packet.replyWindow = replyWindow;
    return {host.sendOperation(packet, kAddressChangeTimeout_ms), {}};
}

SendResult SendSerialSetting(ServiceHost& host, QObject* replyWindow, int rateIndex)
{
    if (host.busy())
        return {};
    CScreen* screen = host.selectedScreen();
    if (!screen) {
        host.prompts().Tell(qobject_cast<QWidget*>(replyWindow),
                            QStringLiteral("PleaseSelectAFile"));
        return {};
    }
    if (screen->communicationType != kMediumSerial)
        return {false, QStringLiteral("SerialMediumOnly")};
    // An index outside the table would reach the controller as a rate it does not have.
    if (rateIndex < 0 || rateIndex >= int(kBaudRates.size()))
        return {false, QStringLiteral("NoBaudRateSelected")};
    PacketType packet;
    // Only a controller of the screen's own model takes the rate the screen was set up for.
    packet.device = BindSerialControllerOfModel(*screen, host.portDevices());
    // No controller on a port: the frame would reach no one and the page wait for its time-out.
    if (packet.device == -1)
        return {false, languageKey(u"SerialPortIsClosed")};
    packet.data = MakeCmdPacketEB(std::uint8_t(rateIndex));
    packet.kind = DialectSerial;
    packet.replyWindow = replyWindow;
    return {host.sendOperation(packet, kSettingTimeout_ms), {}};
}

void SendNetworkSearch(ServiceHost& host, QObject* replyWindow, bool force)
{
    if (host.busy() && !force)
        return;
    PacketType packet;
    packet.data = MakeCmdPacket11();
    packet.kind = DialectEthernet;
    packet.replyWindow = replyWindow;
    host.sendPacket(packet);
}
