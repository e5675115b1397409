#include "service/screen_target.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "protocol/command_frame.h"
#include "service/controller_fit.h"
#include "service/found_controllers.h"

#include <QStringList>

#include <algorithm>

namespace {

bool namesFoundController(const ScreenInfo& screen, std::span<const CNetworkDevice> cards)
{
    // Every new screen carries an address: only a found controller's makes it a name.
    return !screen.controllerAddress.isEmpty() &&
           std::any_of(cards.begin(), cards.end(), [&](const CNetworkDevice& card) {
               return card.ipAddress == screen.controllerAddress.toStdString();
           });
}

const CSerialDevice* portDevice(std::span<const CSerialDevice> ports, int port)
{
    const auto found = std::find_if(ports.begin(), ports.end(),
                                    [port](const CSerialDevice& d) { return d.comPort == port; });
    return found == ports.end() ? nullptr : &*found;
}

QString foundLine(const CNetworkDevice& card)
{
    return QString::fromStdString(card.ipAddress) + u": " + ControllerSummary(card);
}

QString foundLine(const CSerialDevice& device)
{
    const QString place =
        device.wifi ? QStringLiteral("WIFI") : serialPortLabel(device.comPort, device.portName);
    return place + u": " + ControllerSummary(device);
}

// Nothing goes out: the screen and the controllers that do not fit it, for the user.
template<typename Device>
ImageTargets noFit(const ScreenInfo& screen, std::span<const Device> controllers)
{
    QStringList lines{languageText(u"ScreenMadeFor").arg(ControllerSummary(screen)),
                      languageText(u"ControllersFound")};
    for (const Device& controller : controllers)
        lines.append(foundLine(controller));
    ImageTargets targets;
    targets.refusalKey = languageKey(u"NoControllerFitsScreen");
    targets.refusalDetail = lines.join(u'\n');
    return targets;
}

// The image to the one controller `target` reaches: refused when it is known and does not fit.
template<typename Device>
ImageTargets toOne(const ScreenInfo& screen, const ScreenTarget& target, const Device* known)
{
    if (known && !ControllerFitsScreen(screen, *known))
        return noFit(screen, std::span<const Device>(known, 1));
    ImageTargets targets;
    targets.transfers.push_back({target, {}, {}});
    return targets;
}

ImageTargets toNetworkController(const ScreenInfo& screen, const ScreenTarget& target,
                                 const CNetworkDevice* known)
{
    ImageTargets targets = toOne(screen, target, known);
    if (known && targets.reachable()) {
        targets.transfers.front().controllerAddress = QString::fromLatin1(target.address);
        targets.transfers.front().controllerSummary = ControllerSummary(*known);
    }
    return targets;
}

// An Ethernet screen that names no controller: every found one that fits, one after another.
ImageTargets toFittingCards(const ScreenInfo& screen, const ScreenTarget& network,
                            std::span<const CNetworkDevice> cards)
{
    ImageTargets targets;
    for (const CNetworkDevice& card : cards) {
        if (!ControllerFitsScreen(screen, card))
            continue;
        ScreenTarget addressed = network;
        addressed.address = QByteArray::fromStdString(card.ipAddress);
        targets.transfers.push_back(
            {addressed, QString::fromStdString(card.ipAddress), ControllerSummary(card)});
    }
    return targets.transfers.empty() ? noFit(screen, cards) : targets;
}

} // namespace

int BindSerialControllerOfModel(ScreenInfo& screen, std::span<const CSerialDevice> ports)
{
    // A screen whose model changed since it was bound lets go of a controller of its old model.
    const CSerialDevice* bound =
        screen.serialDeviceId == -1 ? nullptr : portDevice(ports, screen.serialDeviceId);
    if (bound && !ControllerOfScreenModel(screen, *bound))
        screen.serialDeviceId = -1;
    if (screen.serialDeviceId != -1)
        return screen.serialDeviceId;
    auto chosen = std::find_if(ports.begin(), ports.end(), [&](const CSerialDevice& d) {
        return ControllerFitsScreen(screen, d);
    });
    if (chosen == ports.end())
        chosen = std::find_if(ports.begin(), ports.end(), [&](const CSerialDevice& d) {
            return ControllerOfScreenModel(screen, d);
        });
    if (chosen != ports.end())
        screen.serialDeviceId = chosen->comPort;
    return screen.serialDeviceId;
}

int DialectOfMedium(int medium)
{
    switch (medium) {
    case kMediumSerial:
        return DialectSerial;
    case kMediumRelay:
        return DialectScreenAddress;
    case kMediumEthernet:
        return DialectEthernet;
    case kMediumWifi:
        return DialectWifi;
    default:
        return -1;
    }
}

ScreenTarget FindScreenTarget(ScreenInfo& screen, std::span<const CSerialDevice> ports,
                              std::span<const CNetworkDevice> networkCards)
{
    if (screen.communicationType == kMediumUnset)
        screen.communicationType = sendMediumFromMediaFlags(GetCardTypeFlag(screen.cardType));
    ScreenTarget target;
    target.dialect = DialectOfMedium(screen.communicationType);
    switch (target.dialect) {
    case DialectSerial:
        target.device = BindSerialControllerOfModel(screen, ports);
        if (target.device == -1)
            target.refusalKey = languageKey(u"SerialPortIsClosed");
        break;
    case DialectScreenAddress:
        target.address = screen.controllerAddress;
        if (target.address.isEmpty())
            target.refusalKey = languageKey(u"Relevance");
        break;
    case DialectEthernet:
        if (namesFoundController(screen, networkCards))
            target.address = screen.controllerAddress;
        break;
    case DialectWifi:
        break;
    default:
        target.refusalKey = languageKey(u"NoControllerConnection");
        break;
    }
    return target;
}

ImageTargets FindImageTargets(ScreenInfo& screen, const FoundControllers& found)
{
    const ScreenTarget target = FindScreenTarget(screen, found.ports, found.network);
    if (!target.reachable()) {
        // Serial controllers were found, but every one is of another model.
        if (target.dialect == DialectSerial && !found.ports.empty())
            return noFit(screen, found.ports);
        ImageTargets targets;
        targets.refusalKey = target.refusalKey;
        return targets;
    }
    switch (target.dialect) {
    case DialectSerial:
        return toOne(screen, target, portDevice(found.ports, target.device));
    case DialectWifi:
        // Wi-Fi requests go to the latest Wi-Fi controller found, while there is one.
        return toOne(screen, target, found.wifi.empty() ? nullptr : &found.wifi.front());
    case DialectScreenAddress:
        return toNetworkController(screen, target,
                                   FoundControllerAt(target.address, found.network));
    default:
        if (!target.address.isEmpty())
            return toNetworkController(screen, target,
                                       FoundControllerAt(target.address, found.network));
        if (found.network.empty())
            return toOne<CNetworkDevice>(screen, target, nullptr);
        return toFittingCards(screen, target, found.network);
    }
}
