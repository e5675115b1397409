#pragma once

// Where a datagram goes: an IPv4 address and a UDP port, the rules that decide which of them the
// library may reach, and who may answer a datagram sent to one.

#include "comm/comm_config.h"
#include "comm/network/network_adapters.h"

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
// for a broadcast address, every host of the link it goes out on, each at the port it went to (a
// controller answers from the port it listens at). A broadcast frame reaches a controller whatever
// address it holds, so one set up for another subnet answers from an address outside the
// adapter's subnet: finding such controllers and giving them a new address is what the search is
// for.
struct Destination
{
    Endpoint endpoint;
    bool broadcast = false;

    bool isBroadcast() const { return broadcast; }
    // Whether `from` is one of the endpoints a datagram to this destination reached.
    bool reaches(const Endpoint& from) const;
};

// "a.b.c.d" (with `defaultPort`) or "a.b.c.d:port"; nullopt for anything else.
std::optional<Endpoint> parseEndpoint(QStringView text, std::uint16_t defaultPort);

// Whether the library may send to `address`: in loopback-only mode only 127.0.0.0/8.
bool mayReach(const QHostAddress& address, const CommConfig& config);

// The destination of `endpoint`: a broadcast when it is an adapter's broadcast address
// (`broadcasts`, adapterBroadcastAddresses()) or 255.255.255.255, else the endpoint alone.
Destination destinationOf(const Endpoint& endpoint, const std::vector<QHostAddress>& broadcasts);

// The endpoints of configured targets ("broadcast" or "host[:port]"), without those the library
// may not reach and without repeats; entries that do not parse are left out.
std::vector<Endpoint> resolveTargets(const QStringList& targets, const CommConfig& config);
