#include "service/search/found_screen_entry.h"

#include "model/image/screen_reply.h"
#include "model/project/controller_models.h"
#include "model/settings/language_table.h"

#include <algorithm>

namespace {

constexpr int kWifiPort = -1;
constexpr int kListedColourTypes = 3;

std::optional<ScreenInfo> parsedReply(const QByteArray& reply)
{
    ScreenInfo params;
    if (!ParseScreenReply(reply.toStdString(), &params))
        return std::nullopt;
    return params;
}

// How the log names a serial port: its system name when the serial search reported one.
QString portLabel(const QByteArray& address, const std::vector<CSerialDevice>& ports)
{
    bool isNumber = false;
    const int port = address.toInt(&isNumber);
    const auto listed = std::find_if(ports.begin(), ports.end(), [&](const CSerialDevice& device) {
        return isNumber && device.comPort == port && !device.portName.isEmpty();
    });
    return listed != ports.end() ? listed->portName
                                 : QStringLiteral("COM") + QString::fromLatin1(address);
}

QString connectionText(const FoundScreenEntry& entry, const std::vector<CSerialDevice>& ports)
{
    switch (entry.kind) {
    case FoundScreenEntry::Serial:
        return portLabel(entry.address, ports);
    case FoundScreenEntry::Wifi:
        return QStringLiteral("WIFI");
    default:
        return QString::fromLatin1(entry.address);
    }
}

} // namespace

FoundScreenEntry portEntry(const QByteArray& reply, int port)
{
    return {reply, port == kWifiPort ? FoundScreenEntry::Wifi : FoundScreenEntry::Serial,
            QByteArray::number(port)};
}

FoundScreenEntry networkEntry(const QByteArray& reply, const QByteArray& address)
{
    return {reply, FoundScreenEntry::Network, address};
}

FoundScreenRow foundScreenRow(const FoundScreenEntry& entry,
                              const std::vector<CSerialDevice>& ports)
{
    FoundScreenRow row;
    row.connection = connectionText(entry, ports);
    const std::optional<ScreenInfo> params = parsedReply(entry.reply);
    if (!params)
        return row;
    const QList<LanguageTextEntry> colours = languageTextList(u"color");
    if (colours.size() >= kListedColourTypes && params->color >= 0 &&
        params->color < kListedColourTypes)
        row.colour = colours[params->color].text;
    row.size = QStringLiteral("%1 X %2").arg(params->width).arg(params->height);
    return row;
}

std::optional<ScreenToLoad> screenToLoad(const FoundScreenEntry& entry)
{
    std::optional<ScreenInfo> params = parsedReply(entry.reply);
    if (!params)
        return std::nullopt;
    ScreenToLoad screen{*params, kMediumRelay};
    switch (entry.kind) {
    case FoundScreenEntry::Serial:
        screen.medium = kMediumSerial;
        screen.params.controllerAddress = entry.address;
        screen.params.serialDeviceId = entry.address.toInt();
        break;
    case FoundScreenEntry::Wifi:
        screen.medium = kMediumWifi;
        screen.params.controllerAddress.clear();
        break;
    default:
        screen.params.controllerAddress = entry.address;
        break;
    }
    return screen;
}

std::optional<std::vector<int>> rowsToLoad(std::vector<int> selectedRows, int rowCount)
{
    if (selectedRows.empty()) {
        if (rowCount != 1)
            return std::nullopt;
        selectedRows.push_back(0);
    }
    std::sort(selectedRows.begin(), selectedRows.end());
    return selectedRows;
}
