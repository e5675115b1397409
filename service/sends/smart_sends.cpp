#include "service/sends/smart_sends.h"

#include "comm/device_records.h"
#include "model/settings/language_table.h"
#include "protocol/command_frame.h"
#include "protocol/command_packets.h"
#include "protocol/transfer_series.h"
#include "service/service_host.h"

#include <QtEndian>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int kSmartEntryBytes = 7;
constexpr int kMaxSmartEntries = 0xFF;
// The announcement of a parameter block counts its pieces in a 16-bit word.
constexpr qsizetype kMaxSmartPieces = 0xFFFF;

// Where the chosen controller is, and its record.
struct SmartTarget
{
    PacketType packet; // dialect, device, address and reply window filled
    CBaseDevice* record = nullptr;
};

bool sameIdentifier(const std::string& cardId, const QString& name)
{
    return QString::fromStdString(cardId).compare(name, Qt::CaseInsensitive) == 0;
}

template<class Device> Device* findByIdentifier(std::vector<Device>& devices, const QString& name)
{
    const auto found = std::find_if(devices.begin(), devices.end(), [&](const Device& device) {
        return sameIdentifier(device.cardId, name);
    });
    return found == devices.end() ? nullptr : &*found;
}

// The chosen controller; nullopt (with the reason in `result`, empty when nothing is to be said)
// when there is none to send to.
std::optional<SmartTarget> findSmartTarget(ServiceHost& host, QObject* replyWindow,
                                           const SmartChoice& choice, SendResult& result)
{
    result = {};
    if (choice.medium == -1 || choice.name.compare(u"ID", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    SmartTarget target;
    target.packet.replyWindow = replyWindow;
    if (choice.medium == 0) {
        CSerialDevice* device = findByIdentifier(host.portDevices(), choice.name);
        target.record = device;
        target.packet.kind = DialectSerial;
        target.packet.device = device ? device->comPort : 0;
    } else {
        CNetworkDevice* device = findByIdentifier(host.foundCards(), choice.name);
        target.record = device;
        target.packet.kind = DialectScreenAddress;
        target.packet.address =
            device ? QByteArray::fromStdString(device->ipAddress) : QByteArray();
        if (device && target.packet.address.isEmpty()) {
            result.reasonKey = languageKey(u"Relevance");
            return std::nullopt;
        }
    }
    if (!target.record) {
        result.reasonKey = languageKey(u"SmartControllerNotFound");
        return std::nullopt;
    }
    return target;
}

// Sends the frames `build` makes for the chosen controller, in order.
SendResult sendToSmartTarget(ServiceHost& host, QObject* replyWindow, const SmartChoice& choice,
                             const std::function<QList<QByteArray>(int dialect)>& build,
                             const std::function<void(CBaseDevice&)>& onSent = {})
{
    SendResult result;
    std::optional<SmartTarget> target = findSmartTarget(host, replyWindow, choice, result);
    if (!target)
        return result;
    const QList<QByteArray> frames = build(target->packet.kind);
    if (frames.isEmpty() || std::any_of(frames.begin(), frames.end(),
                                        [](const QByteArray& frame) { return frame.isEmpty(); }))
        return {false, languageKey(u"RequestCannotBeBuilt")};
    for (const QByteArray& frame : frames) {
        target->packet.data = frame;
        host.sendPacket(target->packet, false);
    }
    if (onSent)
        onSent(*target->record);
    return {true, {}};
}

QByteArray utf16LittleEndian(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

} // namespace

SendResult SendSmartParameter(ServiceHost& host, QObject* replyWindow, const SmartChoice& choice,
                              const QByteArray& entries)
{
    const qsizetype count = entries.size() / kSmartEntryBytes;
    if (count > kMaxSmartEntries)
        return {false, languageKey(u"SmartSettingTooLong")};
    return sendToSmartTarget(host, replyWindow, choice, [&](int dialect) {
        return QList<QByteArray>{MakeCmdPacket1506(dialect, char(count) + entries)};
    });
}

SendResult SendSmartParameterBlock(ServiceHost& host, QObject* replyWindow,
                                   const SmartChoice& choice, const QByteArray& block)
{
    const qsizetype pieces = (block.size() + TransferBlockSize - 1) / TransferBlockSize;
    // An empty block would announce no piece at all; a longer one a count that wrapped.
    if (pieces == 0 || pieces > kMaxSmartPieces)
        return {false, languageKey(u"SmartBlockSizeRefused")};
    return sendToSmartTarget(host, replyWindow, choice, [&](int dialect) {
        QList<QByteArray> frames{MakeCmdPacket1709(dialect, std::uint16_t(pieces))};
        for (qsizetype start = 0; start < block.size(); start += TransferBlockSize)
            frames.append(MakeCmdPacket1810(dialect, block.mid(start, TransferBlockSize)));
        return frames;
    });
}

SendResult SendSmartFile(ServiceHost& host, QObject* replyWindow, const SmartChoice& choice,
                         const QString& text)
{
    return sendToSmartTarget(
        host, replyWindow, choice,
        [&](int dialect) {
            return QList<QByteArray>{MakeCmdPacket1607(dialect, utf16LittleEndian(text))};
        },
        [&](CBaseDevice& record) { record.cardName = text; });
}

SendResult SendSmartQuery(ServiceHost& host, QObject* replyWindow, const SmartChoice& choice)
{
    return sendToSmartTarget(host, replyWindow, choice, [](int dialect) {
        return QList<QByteArray>{MakeCmdPacket1911(dialect)};
    });
}

SendResult SendSmartExit(ServiceHost& host, QObject* replyWindow, const SmartChoice& choice)
{
    return sendToSmartTarget(host, replyWindow, choice, [](int dialect) {
        return QList<QByteArray>{MakeCmdPacket1A12(dialect)};
    });
}
