#include "shell/devices/device_event_lines.h"

#include "model/project/controller_models.h"
#include "model/settings/language_table.h"

QString portDeviceLine(const CSerialDevice& device)
{
    return languageText(u"COM") + u':' + serialPortLabel(device.comPort, device.portName) + u',' +
           languageText(u"Baudrate") + u':' + QString::number(device.baudRate);
}

QString wifiDeviceLine()
{
    return languageText(u"CommunicationMode") + QStringLiteral(":WIFI");
}

QString addressDeviceLine(const CNetworkDevice& device)
{
    return languageText(u"IPAddress") + u':' + QString::fromLatin1(device.ipAddress) + u',' +
           languageText(u"MACAddress") + u':' + QString::fromLatin1(device.macAddress);
}

QString cardNumberDeviceLine(const CBaseDevice& device)
{
    return languageText(u"CardNumber") + u':' + cardTypeName(device.cardType);
}

QString sizeDeviceLine(const CBaseDevice& device)
{
    return QStringLiteral("%1:%2 X %3")
        .arg(languageText(u"ScreenSize"))
        .arg(device.width)
        .arg(device.height);
}

QString idDeviceLine(const CBaseDevice& device)
{
    return languageText(u"CradID") + u':' + QString::fromLatin1(device.cardId);
}

QString nameDeviceLine(const CBaseDevice& device)
{
    return languageText(u"CradName") + u':' + device.cardName;
}

QString colourDeviceLine(const CBaseDevice& device)
{
    QString line = languageText(u"ScreenColor");
    const QList<LanguageTextEntry> colours = languageTextList(u"color");
    if (device.colorType >= 0 && device.colorType <= 2 && device.colorType < colours.size())
        line += QStringLiteral(": ") + colours[device.colorType].text;
    return line;
}
