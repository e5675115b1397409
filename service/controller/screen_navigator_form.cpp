#include "service/controller/screen_navigator_form.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"

namespace {

QString mediaText(std::uint8_t flags)
{
    QString text;
    if (flags & kMediaSerial)
        text += languageText(u"COM");
    // Ethernet and Wi-Fi end their lines; the serial port and the USB disk share one.
    if (flags & kMediaUsbDisk)
        text += (text.isEmpty() ? QString() : QStringLiteral(",")) + languageText(u"UDisk");
    if (flags & kMediaEthernet)
        text +=
            (text.isEmpty() ? QString() : QStringLiteral(",")) + languageText(u"Ethernet") + u'\n';
    if (flags & kMediaWifi)
        text += text.isEmpty() ? QStringLiteral("WIFI\n") : QStringLiteral(",WIFI\n");
    return text;
}

} // namespace

QString ScreenSummaryText(const ScreenInfo& screen)
{
    QString text = languageText(u"Module") + u':' + screen.GetCardTypeName() + u"\n\n";
    // One replacement for all four: a label holding "%1" stays as it is.
    text += QStringLiteral("%1:%2\n\n%3:%4\n\n")
                .arg(languageText(u"ScreenWidth"), QString::number(screen.width),
                     languageText(u"ScreenHeight"), QString::number(screen.height));
    const QList<LanguageTextEntry> colours = languageTextList(u"color");
    if (screen.color >= 0 && screen.color <= 2 && screen.color < colours.size())
        text += QStringLiteral("%1: %2\n\n")
                    .arg(languageText(u"ScreenColor"), colours[screen.color].text);
    text += languageText(u"CommunicationMode") + u':';
    return text + mediaText(GetCardTypeFlag(screen.cardType));
}

std::optional<int> RepeatPeriodFromText(const QString& text)
{
    bool number = false;
    const int period_s = text.trimmed().toInt(&number);
    if (!number || period_s < 1)
        return std::nullopt;
    return period_s;
}

std::optional<AdvertSlide> AdvertCycle::step(const QList<AdvertSlide>& slides)
{
    if (slides.isEmpty())
        return std::nullopt;
    next %= int(slides.size());
    return slides[next++];
}
