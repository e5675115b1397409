#pragma once

// The computer's network adapters, as the adapter pages show them and as the library broadcasts
// on them.

#include "comm/device_records.h"

#include <QHostAddress>

#include <vector>

// Every adapter that is up and has an IPv4 address, in the system's order; the loopback adapter
// only when `includeLoopback`.
std::vector<NETWORK_CARD> listNetworkAdapters(bool includeLoopback);

// The IPv4 broadcast address of every adapter that is up, can broadcast and is not the loopback.
std::vector<QHostAddress> adapterBroadcastAddresses();
