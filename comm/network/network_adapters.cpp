#include "comm/network/network_adapters.h"

#include <QFile>
#include <QNetworkInterface>
#include <QtEndian>

namespace {

bool usable(const QNetworkInterface& adapter)
{
    return adapter.flags().testFlag(QNetworkInterface::IsUp) &&
           adapter.flags().testFlag(QNetworkInterface::IsRunning);
}

// The default gateway of `adapterName` from the kernel's routing table ("/proc/net/route": the
// destination and gateway columns hold addresses as little-endian hexadecimal); empty when it
// has none.
std::string defaultGateway(const QString& adapterName)
{
    QFile routes(QStringLiteral("/proc/net/route"));
    if (!routes.open(QIODevice::ReadOnly))
        return {};
    routes.readLine(); // the column titles
    while (!routes.atEnd()) {
        const QList<QByteArray> columns = routes.readLine().simplified().split(' ');
        if (columns.size() < 3 || QString::fromLatin1(columns[0]) != adapterName ||
            columns[1] != "00000000")
            continue;
        bool ok = false;
        const quint32 gateway = columns[2].toUInt(&ok, 16);
        if (!ok || gateway == 0)
            continue;
        return QHostAddress(qFromLittleEndian(gateway)).toString().toStdString();
    }
    return {};
}

} // namespace

std::vector<NETWORK_CARD> listNetworkAdapters(bool includeLoopback)
{
    std::vector<NETWORK_CARD> cards;
    for (const QNetworkInterface& adapter : QNetworkInterface::allInterfaces()) {
        const bool loopback = adapter.flags().testFlag(QNetworkInterface::IsLoopBack);
        if (!usable(adapter) || (loopback && !includeLoopback))
            continue;
        for (const QNetworkAddressEntry& entry : adapter.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            NETWORK_CARD card;
            card.ipAddress = entry.ip().toString().toStdString();
            card.macAddress = adapter.hardwareAddress().replace(u':', u'-').toStdString();
            card.subnetMask = entry.netmask().toString().toStdString();
            card.defaultGateway = defaultGateway(adapter.name());
            card.adapterName = adapter.name().toStdString();
            // An address with a limited lifetime was leased.
            card.dhcpEnabled = entry.isLifetimeKnown() && !entry.isPermanent() ? 1 : 0;
            cards.push_back(std::move(card));
            break;
        }
    }
    return cards;
}

std::vector<QHostAddress> adapterBroadcastAddresses()
{
    std::vector<QHostAddress> addresses;
    for (const QNetworkInterface& adapter : QNetworkInterface::allInterfaces()) {
        if (!usable(adapter) || adapter.flags().testFlag(QNetworkInterface::IsLoopBack) ||
            !adapter.flags().testFlag(QNetworkInterface::CanBroadcast))
            continue;
        for (const QNetworkAddressEntry& entry : adapter.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol &&
                !entry.broadcast().isNull())
                addresses.push_back(entry.broadcast());
        }
    }
    return addresses;
}
