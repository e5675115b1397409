#include "comm/network/endpoint.h"

#include <algorithm>

QString Endpoint::toString() const
{
    return address.toString() + u':' + QString::number(port);
}

std::optional<Endpoint> parseEndpoint(QStringView text, std::uint16_t defaultPort)
{
    const qsizetype colon = text.indexOf(u':');
    const QStringView host = colon < 0 ? text : text.first(colon);
    Endpoint endpoint;
    endpoint.port = defaultPort;
    if (colon >= 0) {
        bool ok = false;
        const uint port = text.sliced(colon + 1).toUInt(&ok);
        if (!ok || port == 0 || port > 65535)
            return std::nullopt;
        endpoint.port = std::uint16_t(port);
    }
    if (host.count(u'.') != 3 || !endpoint.address.setAddress(host.toString()) ||
        endpoint.address.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    return endpoint;
}

bool Destination::reaches(const Endpoint& from) const
{
    return from.port == endpoint.port && (broadcast || from.address.isEqual(endpoint.address));
}

Destination destinationOf(const Endpoint& endpoint, const std::vector<QHostAddress>& broadcasts)
{
    const bool broadcast =
        endpoint.address.isEqual(QHostAddress(QHostAddress::Broadcast)) ||
        std::any_of(broadcasts.begin(), broadcasts.end(),
                    [&](const QHostAddress& address) { return address.isEqual(endpoint.address); });
    return Destination{endpoint, broadcast};
}

bool mayReach(const QHostAddress& address, const CommConfig& config)
{
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    return !config.loopbackOnly || address.isLoopback();
}

std::vector<Endpoint> resolveTargets(const QStringList& targets, const CommConfig& config)
{
    std::vector<Endpoint> endpoints;
    const auto add = [&](const Endpoint& endpoint) {
        if (mayReach(endpoint.address, config) &&
            std::find(endpoints.begin(), endpoints.end(), endpoint) == endpoints.end())
            endpoints.push_back(endpoint);
    };
    for (const QString& target : targets) {
        if (target.compare(u"broadcast", Qt::CaseInsensitive) == 0) {
            if (config.loopbackOnly)
                continue;
            for (const QHostAddress& broadcast : adapterBroadcastAddresses())
                add(Endpoint{broadcast, config.controllerPort});
        } else if (const std::optional<Endpoint> endpoint =
                       parseEndpoint(target, config.controllerPort)) {
            add(*endpoint);
        }
    }
    return endpoints;
}
