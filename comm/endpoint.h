#pragma once

// Where a datagram goes: an IPv4 address and a UDP port, the rules that decide which of them the
// library may reach, and who may answer a datagram sent to one.

#include "comm/comm_config.h"
#include "comm/network_adapters.h"

#include <QHostAddress>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct Endpoint
{
    QHostAddress address;
    std::uint16_t port = 0;

    bool operator==(const Endpoint& other) const
    {
        return port == other.port && address.isEqual(other.address);
    }
    QString toString() const;
};

// Endpoints as keys of hashed containers (IPv4 only, as everything the library reaches).
struct EndpointHash
{
    std::size_t operator()(const Endpoint& endpoint) const
    {
        return std::hash<std::uint64_t>()(std::uint64_t(endpoint.address.toIPv4Address()) << 16 |
                                          endpoint.port);
    }
};

// Where a request or a search goes, and who may answer it from there: the endpoint itself, or,
// for a broadcast address, the hosts of the subnet it reaches, each at the port it went to (a
// controller answers from the port it listens at).
struct Destination
{
    static constexpr std::uint32_t OneHost = 0xFFFFFFFF;

    Endpoint endpoint;
    std::uint32_t subnetMask = OneHost; // a broadcast's subnet mask; 0 for 255.255.255.255

    bool isBroadcast() const { return subnetMask != OneHost; }
    // Whether `from` is one of the endpoints a datagram to this destination reached.
    bool reaches(const Endpoint& from) const;
};

// "a.b.c.d" (with `defaultPort`) or "a.b.c.d:port"; nullopt for anything else.
std::optional<Endpoint> parseEndpoint(QStringView text, std::uint16_t defaultPort);

// Whether the library may send to `address`: in loopback-only mode only 127.0.0.0/8.
bool mayReach(const QHostAddress& address, const CommConfig& config);

// The destination of `endpoint`: a broadcast to the subnet of the adapter whose broadcast address
// it is (`broadcasts`, adapterBroadcastAddresses()) or to the local link (255.255.255.255), else
// the endpoint alone.
Destination destinationOf(const Endpoint& endpoint,
                          const std::vector<AdapterBroadcast>& broadcasts);

// The endpoints of configured targets ("broadcast" or "host[:port]"), without those the library
// may not reach and without repeats; entries that do not parse are left out.
std::vector<Endpoint> resolveTargets(const QStringList& targets, const CommConfig& config);
