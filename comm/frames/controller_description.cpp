#include "comm/frames/controller_description.h"

#include "comm/frames/controller_limits.h"
#include "comm/frames/wire_bytes.h"
#include "protocol/frame_bytes.h"

#include <QHostAddress>
#include <QList>

#include <algorithm>

namespace {

constexpr int FixedBytes = 26;
constexpr int MaxTextBytes = 255;
constexpr std::uint8_t MaxState = 2;

void appendText(QByteArray& bytes, const QByteArray& text)
{
    const QByteArray cut = text.first(std::min<qsizetype>(text.size(), MaxTextBytes));
    bytes.append(char(cut.size()));
    bytes.append(cut);
}

template<std::size_t N>
void appendBytes(QByteArray& bytes, const std::array<std::uint8_t, N>& values)
{
    for (std::uint8_t value : values)
        bytes.append(char(value));
}

template<std::size_t N>
void readBytes(const QByteArray& bytes, int offset, std::array<std::uint8_t, N>& values)
{
    for (std::size_t i = 0; i < N; ++i)
        values[i] = std::uint8_t(bytes[offset + int(i)]);
}

// The text at `offset`, advancing it; nullopt when the bytes end inside it.
std::optional<QByteArray> readText(const QByteArray& bytes, int& offset)
{
    if (offset >= bytes.size())
        return std::nullopt;
    const int length = std::uint8_t(bytes[offset]);
    if (offset + 1 + length > bytes.size())
        return std::nullopt;
    QByteArray text = bytes.mid(offset + 1, length);
    offset += 1 + length;
    return text;
}

// Whether `c` would break or rearrange a line of the program's log: a control character, a line
// or paragraph separator, or a bidirectional embedding, override or isolate.
bool breaksLogLine(QChar c)
{
    const char16_t code = c.unicode();
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

// The text up to its first character that breaks a log line; the controllers' own texts never
// hold one, and what follows one is not to be shown.
QString visibleText(const QByteArray& utf8)
{
    const QString text = QString::fromUtf8(utf8);
    const auto cut = std::find_if(text.begin(), text.end(), breaksLogLine);
    return text.first(cut - text.begin());
}

bool withinLimits(const ControllerDescription& description)
{
    const ControllerLimits* limits = controllerLimitsOf(description.cardType);
    return limits && description.colorType <= MaxColorType &&
           description.width <= limits->maxWidth && description.height <= limits->maxHeight;
}

} // namespace

QByteArray encodeDescription(const ControllerDescription& description)
{
    QByteArray bytes;
    bytes.append(char(description.state));
    bytes.append(char(description.colorType));
    appendBigEndian16(bytes, description.cardType);
    appendBigEndian16(bytes, description.width);
    appendBigEndian16(bytes, description.height);
    appendBytes(bytes, description.mac);
    appendBytes(bytes, description.ip);
    appendBytes(bytes, description.mask);
    appendBytes(bytes, description.gateway);
    appendText(bytes, description.cardId);
    appendText(bytes, description.cardName.toUtf8());
    appendText(bytes, description.status);
    return bytes;
}

std::optional<ControllerDescription> decodeDescription(const QByteArray& bytes)
{
    if (bytes.size() < FixedBytes || std::uint8_t(bytes[0]) > MaxState)
        return std::nullopt;
    ControllerDescription description;
    description.state = ControllerState(std::uint8_t(bytes[0]));
    description.colorType = std::uint8_t(bytes[1]);
    description.cardType = readBigEndian16(bytes, 2);
    description.width = readBigEndian16(bytes, 4);
    description.height = readBigEndian16(bytes, 6);
    readBytes(bytes, 8, description.mac);
    readBytes(bytes, 14, description.ip);
    readBytes(bytes, 18, description.mask);
    readBytes(bytes, 22, description.gateway);
    int offset = FixedBytes;
    const std::optional<QByteArray> cardId = readText(bytes, offset);
    const std::optional<QByteArray> cardName = cardId ? readText(bytes, offset) : std::nullopt;
    const std::optional<QByteArray> status = cardName ? readText(bytes, offset) : std::nullopt;
    if (!status || offset != bytes.size())
        return std::nullopt;
    description.cardId = visibleText(*cardId).toUtf8();
    description.cardName = visibleText(*cardName);
    description.status = visibleText(*status).toUtf8();
    if (!withinLimits(description))
        return std::nullopt;
    return description;
}

std::string macText(const std::array<std::uint8_t, 6>& mac)
{
    QByteArray text;
    for (std::uint8_t value : mac) {
        if (!text.isEmpty())
            text.append('-');
        text.append(QByteArray::number(value, 16).rightJustified(2, '0').toUpper());
    }
    return text.toStdString();
}

std::string ipText(const std::array<std::uint8_t, 4>& ip)
{
    return QByteArray::number(ip[0])
        .append('.')
        .append(QByteArray::number(ip[1]))
        .append('.')
        .append(QByteArray::number(ip[2]))
        .append('.')
        .append(QByteArray::number(ip[3]))
        .toStdString();
}

std::optional<std::array<std::uint8_t, 6>> macBytesOfText(const QByteArray& text)
{
    const QList<QByteArray> parts = text.split('-');
    if (parts.size() != 6)
        return std::nullopt;
    std::array<std::uint8_t, 6> mac{};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok, 16);
        if (!ok || parts[i].size() != 2)
            return std::nullopt;
        mac[i] = std::uint8_t(value);
    }
    return mac;
}

std::optional<std::array<std::uint8_t, 4>> ipBytesOfText(const QByteArray& text)
{
    QHostAddress address;
    if (text.count('.') != 3 || !address.setAddress(QString::fromLatin1(text)) ||
        address.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    return ipBytesOf(address);
}

std::array<std::uint8_t, 4> ipBytesOf(const QHostAddress& address)
{
    const quint32 value = address.toIPv4Address();
    return {std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8),
            std::uint8_t(value)};
}

namespace {

void fillBase(CBaseDevice& device, const ControllerDescription& description)
{
    device.width = description.width;
    device.height = description.height;
    device.colorType = description.colorType;
    device.cardType = description.cardType;
    device.cardId = description.cardId.toStdString();
    device.cardName = description.cardName;
}

} // namespace

CNetworkDevice networkDeviceFrom(const ControllerDescription& description, std::uint16_t port)
{
    CNetworkDevice device;
    fillBase(device, description);
    device.ipAddress = ipText(description.ip);
    device.macAddress = macText(description.mac);
    device.subnetMask = ipText(description.mask);
    device.gateway = ipText(description.gateway);
    device.status = description.status.toStdString();
    device.port = port;
    return device;
}

CSerialDevice portDeviceFrom(const ControllerDescription& description, int comPort, int baudRate,
                             bool wifi)
{
    CSerialDevice device;
    fillBase(device, description);
    device.comPort = comPort;
    device.baudRate = baudRate;
    device.wifi = wifi ? 1 : 0;
    device.deviceId = comPort > 0 ? std::uint32_t(comPort) : 0;
    return device;
}

QByteArray cardAddressBytes(const ControllerDescription& description)
{
    QByteArray bytes;
    appendBytes(bytes, description.mac);
    bytes.append(2, char(0));
    appendBytes(bytes, description.ip);
    appendBytes(bytes, description.mask);
    appendBytes(bytes, description.gateway);
    return bytes;
}
