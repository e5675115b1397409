#include "service/screen_target.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "protocol/command_frame.h"

#include <algorithm>

namespace {

bool namesFoundController(const ScreenInfo& screen, const std::vector<CNetworkDevice>& cards)
{
    // Every new screen carries an address: only a found controller's makes it a name.
    return !screen.controllerAddress.isEmpty() &&
           std::any_of(cards.begin(), cards.end(), [&](const CNetworkDevice& card) {
               return card.ipAddress == screen.controllerAddress.toStdString();
           });
}

} // namespace

int BindFirstSerialController(ScreenInfo& screen, const std::vector<CSerialDevice>& ports)
{
    if (screen.serialDeviceId == -1 && !ports.empty())
        screen.serialDeviceId = ports.front().comPort;
    return screen.serialDeviceId;
}

int BindSerialControllerOfModel(ScreenInfo& screen, const std::vector<CSerialDevice>& ports)
{
    if (screen.serialDeviceId != -1)
        return screen.serialDeviceId;
    const auto sameModel = std::find_if(ports.begin(), ports.end(), [&](const CSerialDevice& d) {
        return d.cardType == screen.cardType;
    });
    if (sameModel != ports.end())
        screen.serialDeviceId = sameModel->comPort;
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

ScreenTarget FindScreenTarget(ScreenInfo& screen, const std::vector<CSerialDevice>& ports,
                              const std::vector<CNetworkDevice>& networkCards)
{
    if (screen.communicationType == kMediumUnset)
        screen.communicationType = sendMediumFromMediaFlags(GetCardTypeFlag(screen.cardType));
    ScreenTarget target;
    target.dialect = DialectOfMedium(screen.communicationType);
    switch (target.dialect) {
    case DialectSerial:
        target.device = BindFirstSerialController(screen, ports);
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
