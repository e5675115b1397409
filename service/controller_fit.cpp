#include "service/controller_fit.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"

#include <QStringList>

#include <algorithm>

namespace {

// Outside 0..2 a colour type tells nothing.
bool knownColour(int colorType)
{
    return colorType >= 0 && colorType <= 2;
}

} // namespace

bool ControllerOfScreenModel(const ScreenInfo& screen, const CBaseDevice& controller)
{
    const QString model = cardTypeName(controller.cardType);
    const QString screenModel = cardTypeName(screen.cardType);
    return model.isEmpty() || screenModel.isEmpty() || model == screenModel;
}

bool ControllerFitsScreen(const ScreenInfo& screen, const CBaseDevice& controller)
{
    if (!ControllerOfScreenModel(screen, controller))
        return false;
    if ((controller.width > 0 && controller.width != screen.width) ||
        (controller.height > 0 && controller.height != screen.height))
        return false;
    return !knownColour(controller.colorType) || controller.colorType == screen.color;
}

const CNetworkDevice* FoundControllerAt(const QByteArray& address,
                                        std::span<const CNetworkDevice> cards)
{
    const qsizetype colon = address.indexOf(':');
    const QByteArray host = colon < 0 ? address : address.left(colon);
    bool portRead = colon < 0;
    const int port = colon < 0 ? -1 : address.mid(colon + 1).toInt(&portRead);
    if (host.isEmpty() || !portRead)
        return nullptr;
    const auto found = std::find_if(cards.begin(), cards.end(), [&](const CNetworkDevice& card) {
        return card.ipAddress == host.toStdString() && (port < 0 || card.port == port);
    });
    return found == cards.end() ? nullptr : &*found;
}

QString ControllerSummary(int cardType, int width, int height, int colorType)
{
    QStringList parts;
    const QString model = cardTypeName(cardType);
    if (!model.isEmpty())
        parts.append(model);
    if (width > 0 && height > 0)
        parts.append(QStringLiteral("%1 X %2").arg(width).arg(height));
    const QList<LanguageTextEntry> colours = languageTextList(u"color");
    if (knownColour(colorType) && colorType < colours.size())
        parts.append(colours[colorType].text);
    return parts.join(QStringLiteral(", "));
}

QString ControllerSummary(const ScreenInfo& screen)
{
    return ControllerSummary(screen.cardType, screen.width, screen.height, screen.color);
}

QString ControllerSummary(const CBaseDevice& controller)
{
    return ControllerSummary(controller.cardType, controller.width, controller.height,
                             controller.colorType);
}
