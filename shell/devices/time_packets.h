#pragma once

// The packets that set the controllers' clocks (command 0x01) to a local time. Their answers go
// to `replyWindow`, the main window.

#include "protocol/packet_type.h"

#include <QDateTime>

#include <vector>

class DeviceLists;

// For the latest card found over Wi-Fi: one packet over Wi-Fi; none while no such card is known.
std::vector<PACKET_TYPE> wifiTimePackets(const DeviceLists& devices, const QDateTime& localTime,
                                         WindowHandle replyWindow);
// One packet over the serial line for every controller found on a serial port, in list order,
// addressed to its port.
std::vector<PACKET_TYPE> serialTimePackets(const DeviceLists& devices, const QDateTime& localTime,
                                           WindowHandle replyWindow);
// One packet for the controllers on the network.
PACKET_TYPE networkTimePacket(const QDateTime& localTime, WindowHandle replyWindow);
