#include "shell/devices/time_packets.h"

#include "protocol/command_packets.h"
#include "shell/devices/device_lists.h"

namespace {

PACKET_TYPE timePacket(int dialect, const QDateTime& localTime, WindowHandle replyWindow)
{
    PACKET_TYPE packet;
    packet.data = MakeCmdPacket01(dialect, localTime);
    packet.kind = dialect;
    packet.replyWindow = replyWindow;
    return packet;
}

} // namespace

std::vector<PACKET_TYPE> wifiTimePackets(const DeviceLists& devices, const QDateTime& localTime,
                                         WindowHandle replyWindow)
{
    if (devices.lastSerialDevice().empty())
        return {};
    return {timePacket(DialectWifi, localTime, replyWindow)};
}

std::vector<PACKET_TYPE> serialTimePackets(const DeviceLists& devices, const QDateTime& localTime,
                                           WindowHandle replyWindow)
{
    std::vector<PACKET_TYPE> packets;
    for (const CPortDevice& device : devices.portDevices()) {
        packets.push_back(timePacket(DialectSerial, localTime, replyWindow));
        packets.back().device = device.comPort;
    }
    return packets;
}

PACKET_TYPE networkTimePacket(const QDateTime& localTime, WindowHandle replyWindow)
{
    return timePacket(DialectEthernet, localTime, replyWindow);
}
