#include "protocol/command_packets.h"

#include "protocol/command_codes.h"
#include "protocol/command_frame.h"
#include "protocol/frame_bytes.h"
#include "protocol/network_address_text.h"

#include "platform/local_time.h"

namespace {

constexpr int SecondsPerDay = 86400;

QByteArray makeCommand(int dialect, CommandCodes codes, const QByteArray& payload = {},
                       std::uint16_t w1 = 0, std::uint16_t w2 = DefaultW2)
{
    const int code = commandCodeIn(dialect, codes);
    if (code == NoCommandCode)
        return {};
    return MakeCommandPacket(dialect, std::uint8_t(code), w1, w2, 0, payload);
}

bool isTimeOfDay(int seconds)
{
    return seconds >= 0 && seconds < SecondsPerDay;
}

// The low 32 bits of the wall-clock seconds of `localTime`, 4 bytes; empty when it is invalid.
QByteArray wallClockPayload(const QDateTime& localTime)
{
    if (!localTime.isValid())
        return {};
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    const qint64 seconds = LocalTimeToTimeT(date.year(), date.month(), date.day(), time.hour(),
                                            time.minute(), time.second());
    QByteArray payload;
    appendBigEndian32(payload, std::uint32_t(seconds));
    return payload;
}

// Appends the four bytes of an exact dotted IPv4 text; false for any other text and for
// 255.255.255.255, the broadcast address, which is never a card's address, mask or gateway.
bool appendCardIpAddress(QByteArray& payload, const QString& text)
{
    const auto bytes = parseDottedQuad(text);
    if (!bytes || *bytes == std::array<std::uint8_t, 4>{255, 255, 255, 255})
        return false;
    for (std::uint8_t byte : *bytes)
        payload.append(char(byte));
    return true;
}

} // namespace

QByteArray MakeCmdPacket01(int dialect, const QDateTime& localTime)
{
    const QByteArray payload = wallClockPayload(localTime);
    if (payload.isEmpty())
        return {};
    return makeCommand(dialect, {0x01, 0x01}, payload);
}

QByteArray MakeCmdPacket02(int dialect, const BrightnessSetting& setting)
{
    QByteArray payload;
    payload.append(char(setting.mode));
    payload.append(char(setting.defaultLevel));
    for (std::uint8_t flag : setting.useFlags)
        payload.append(char(flag));
    for (std::uint8_t level : setting.levels)
        payload.append(char(level));
    for (int time_s : setting.times_s) {
        if (!isTimeOfDay(time_s))
            return {};
        appendBigEndian24(payload, std::uint32_t(time_s));
    }
    return makeCommand(dialect, {0x02, 0x02}, payload);
}

QByteArray MakeCmdPacket03(int dialect, int switchOn_s, int switchOff_s, bool use)
{
    if (!isTimeOfDay(switchOn_s) || !isTimeOfDay(switchOff_s))
        return {};
    QByteArray payload;
    appendBigEndian24(payload, std::uint32_t(switchOn_s));
    appendBigEndian24(payload, std::uint32_t(switchOff_s));
    payload.append(char(use ? 1 : 0));
    return makeCommand(dialect, {0x03, 0x03}, payload);
}

QByteArray MakeCmdPacket04(int dialect)
{
    return makeCommand(dialect, {0x04, 0x04});
}

QByteArray MakeCmdPacket05A0(int dialect)
{
    return makeCommand(dialect, {0x05, 0xA0});
}

QByteArray MakeCmdPacket07A2(int dialect)
{
    return makeCommand(dialect, {0x07, 0xA2});
}

QByteArray MakeCmdPacket0E(int dialect, const NetworkSetting& setting)
{
    QByteArray payload;
    for (const QString* address : {&setting.ipAddress, &setting.mask, &setting.gateway}) {
        if (!appendCardIpAddress(payload, *address))
            return {};
    }
    const auto card = parseHardwareAddress(setting.hardwareAddress);
    const auto second = parseHardwareAddress(setting.secondHardwareAddress);
    if (!card || !second)
        return {};
    // The card keeps its own hardware address in this order; v1..v6 are (*card)[0..5].
    for (std::size_t index : {3, 2, 1, 0})
        payload.append(char((*card)[index]));
    payload.append(2, char(0));
    payload.append(char((*card)[5]));
    payload.append(char((*card)[4]));
    for (std::uint8_t value : *second)
        payload.append(char(value));
    payload.append(2, char(0));
    const std::uint16_t w1 = setting.flag ? 15 : 7;
    return makeCommand(dialect, {0x0E, NoCommandCode}, payload, w1, setting.value);
}

QByteArray MakeCmdPacket11()
{
    return makeCommand(DialectEthernet, {0x11, NoCommandCode});
}

QByteArray MakeCmdPacket12A3(int dialect)
{
    return makeCommand(dialect, {0x12, 0xA3});
}

QByteArray MakeCmdPacket13A4(int dialect, std::uint8_t controlCode)
{
    if (isZeroTailDialect(dialect))
        return makeCommand(dialect, {0x13, NoCommandCode}, {}, controlCode);
    QByteArray payload(4, char(0));
    payload[0] = char(controlCode);
    return makeCommand(dialect, {NoCommandCode, 0xA4}, payload);
}

QByteArray MakeCmdPacket1405(int dialect, const QByteArray& parameters)
{
    return makeCommand(dialect, {0x14, 0x05}, parameters);
}

QByteArray MakeCmdPacket1506(int dialect, const QByteArray& setting)
{
    return makeCommand(dialect, SmartSettingCodes, setting);
}

QByteArray MakeCmdPacket1607(int dialect, const QByteArray& data)
{
    return makeCommand(dialect, SmartDataCodes, data);
}

QByteArray MakeCmdPacket1709(int dialect, std::uint16_t value)
{
    return makeCommand(dialect, SmartBlockAnnounceCodes, {}, value);
}

QByteArray MakeCmdPacket1810(int dialect, const QByteArray& piece)
{
    return makeCommand(dialect, SmartBlockPieceCodes, piece);
}

QByteArray MakeCmdPacket1911(int dialect)
{
    return makeCommand(dialect, SmartQueryCodes);
}

QByteArray MakeCmdPacket1A12(int dialect)
{
    return makeCommand(dialect, SmartExitCodes);
}

QByteArray MakeCmdPacketEB(std::uint8_t serialSetting)
{
    return makeCommand(DialectSerial, {NoCommandCode, 0xEB}, QByteArray(1, char(serialSetting)));
}

QByteArray MakeCmdPacket30(int dialect, const QDateTime& restartTime, bool flag)
{
    QByteArray payload = wallClockPayload(restartTime);
    if (payload.isEmpty())
        return {};
    payload.append(char(flag ? 1 : 2));
    return makeCommand(dialect, {0x30, 0x30}, payload);
}

QByteArray MakeTimeStampField(const QDateTime& localTime)
{
    const QByteArray seconds = wallClockPayload(localTime);
    if (seconds.isEmpty())
        return {};
    return QByteArray("LX") + seconds;
}
