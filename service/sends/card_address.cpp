#include "service/sends/card_address.h"

#include "comm/device_records.h"
#include "protocol/network_address_text.h"

#include <QStringList>

namespace {

constexpr int kMacOffset = 0;
constexpr int kIpOffset = 8;
constexpr int kMaskOffset = 12;
constexpr int kGatewayOffset = 16;
constexpr int kRandomGroups = 4;

QString dotted(const QByteArray& bytes, int offset)
{
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts.append(QString::number(std::uint8_t(bytes[offset + i])));
    return parts.join(u'.');
}

QString hexPairs(const QByteArray& bytes, int offset)
{
    QStringList pairs;
    for (int i = 0; i < 6; ++i)
        pairs.append(QStringLiteral("%1").arg(std::uint8_t(bytes[offset + i]), 2, 16, QChar(u'0')));
    return pairs.join(u'-').toUpper();
}

} // namespace

std::optional<CardAddress> parseCardAddressReply(const QByteArray& bytes)
{
    if (bytes.size() < kCardAddressReplyBytes)
        return std::nullopt;
    return CardAddress{hexPairs(bytes, kMacOffset), dotted(bytes, kIpOffset),
                       dotted(bytes, kMaskOffset), dotted(bytes, kGatewayOffset)};
}

CardAddress cardAddressOf(const CNetworkDevice& card)
{
    return CardAddress{
        QString::fromStdString(card.macAddress), QString::fromStdString(card.ipAddress),
        QString::fromStdString(card.subnetMask), QString::fromStdString(card.gateway)};
}

bool isMacText(const QString& text)
{
    return parseHardwareAddress(text).has_value();
}

QString randomMacText(const std::function<int()>& nextValue)
{
    QString mac = QStringLiteral("60-00");
    for (int i = 0; i < kRandomGroups; ++i) {
        const QString hex = QString::number(nextValue(), 16).toUpper();
        mac += u'-' + hex.left(2).rightJustified(2, u'0');
    }
    return mac;
}

bool isSameCard(const CNetworkDevice& card, const QString& mac, const QString& ip)
{
    return QString::fromStdString(card.macAddress).compare(mac, Qt::CaseInsensitive) == 0 &&
           QString::fromStdString(card.ipAddress).compare(ip, Qt::CaseInsensitive) == 0;
}
