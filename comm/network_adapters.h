#pragma once

// The computer's network adapters, as the adapter pages show them and as the library broadcasts
// on them.

#include "comm/device_records.h"

#include <QHostAddress>

#include <cstdint>
#include <vector>

// Every adapter that is up and has an IPv4 address, in the system's order; the loopback adapter
// only when `includeLoopback`.
std::vector<NETWORK_CARD> listNetworkAdapters(bool includeLoopback);

// An adapter's IPv4 broadcast address and the mask of the subnet it reaches.
struct AdapterBroadcast
{
    QHostAddress address;
    std::uint32_t subnetMask = 0;
};

// The broadcast address of every adapter that is up, can broadcast and is not the loopback.
std::vector<AdapterBroadcast> adapterBroadcastAddresses();
