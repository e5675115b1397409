#include "service/found_controllers.h"

#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "service/service_host.h"

QString FoundControllerRefusal(int medium, bool serialFound, bool networkFound)
{
    if (medium == kMediumSerial && !serialFound)
        return languageKey(u"SerialPortIsClosed");
    if ((medium == kMediumRelay || medium == kMediumEthernet) && !networkFound)
        return languageKey(u"CannotFindNetWordDrive");
    return {};
}

QString FoundControllerRefusal(ServiceHost& host)
{
    const CScreen* screen = host.selectedScreen();
    if (!screen)
        return {};
    return FoundControllerRefusal(screen->communicationType, !host.portDevices().empty(),
                                  !host.foundCards().empty());
}

QString serialPortLabel(int number, const QString& name)
{
    return name.isEmpty() ? QStringLiteral("COM%1").arg(number) : name;
}
