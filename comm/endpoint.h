#pragma once

// Where a datagram goes: an IPv4 address and a UDP port, and the rules that decide which of them
// the library may reach.

#include "comm/comm_config.h"

#include <QHostAddress>
#include <QStringView>

#include <cstdint>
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

// "a.b.c.d" (with `defaultPort`) or "a.b.c.d:port"; nullopt for anything else.
std::optional<Endpoint> parseEndpoint(QStringView text, std::uint16_t defaultPort);

// Whether the library may send to `address`: in loopback-only mode only 127.0.0.0/8.
bool mayReach(const QHostAddress& address, const CommConfig& config);

// The endpoints of configured targets ("broadcast" or "host[:port]"), without those the library
// may not reach and without repeats; entries that do not parse are left out.
std::vector<Endpoint> resolveTargets(const QStringList& targets, const CommConfig& config);
