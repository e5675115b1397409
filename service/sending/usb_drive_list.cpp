#include "service/sending/usb_drive_list.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"

namespace {

constexpr double kBytesPerGB = 1073741824.0;

QString letterText(char letter)
{
    return QString(QChar::fromLatin1(letter));
}

QString gigabytes(qint64 bytes)
{
    return QString::asprintf("%4.2fGB", double(bytes) / kBytesPerGB);
}

// The text of entry `index` of a language list; empty when it has none.
QString listEntry(const QList<LanguageTextEntry>& list, int index)
{
    return index >= 0 && index < list.size() ? list[index].text : QString();
}

// The scan mode's entry is found by its number, not its place.
QString scanModeText(int scanMode)
{
    for (const LanguageTextEntry& entry : languageTextList(u"ScanMode")) {
        bool number = false;
        if (entry.id.toInt(&number) == scanMode && number)
            return entry.text;
    }
    return {};
}

QString screenLine(const QString& screenName, const ScreenInfo& screen)
{
    QString line = screenName + languageText(u"Module") + u":  " + cardTypeName(screen.cardType) +
                   languageText(u"ScreenWidth") + u':' + QString::number(screen.width) + u"  " +
                   languageText(u"ScreenHeight") + u':' + QString::number(screen.height) + u"  ";
    const QList<LanguageTextEntry> colours = languageTextList(u"color");
    if (screen.color >= 0 && screen.color <= 2 && screen.color < colours.size())
        line += languageText(u"ScreenColor") + u": " + colours[screen.color].text + u"  \n";
    return line + u"  ";
}

QString polarityLines(const ScreenInfo& screen, bool smartModel, const SmartPolarities& smart)
{
    const int dataEntry = smartModel ? (smart.data != 0 ? 1 : 0) : screen.dataPolarity;
    const int oeEntry =
        smartModel ? (smart.oe != 0 ? 1 : 0) : (screen.outputEnablePolarity == 1 ? 0 : 1);
    return languageText(u"DataPolarity") + u": " +
           listEntry(languageTextList(u"polarity"), dataEntry) + u'\n' +
           languageText(u"OEPolarity") + u": " +
           listEntry(languageTextList(u"listCtlDelay"), oeEntry) + u'\n';
}

} // namespace

QList<DriveListEntry> ListedDrives(const DriveService& drives, bool showFixedDisks)
{
    QList<DriveListEntry> entries;
    for (const DriveVolume& volume : drives.volumes()) {
        const DriveType type = volume.usbBus ? DriveType::Removable : volume.type;
        const bool listed =
            type == DriveType::Removable || (showFixedDisks && type == DriveType::Fixed);
        if (!listed || !volume.ready || volume.systemDisk)
            continue;
        QString name = volume.label;
        if (name.isEmpty()) {
            name = type == DriveType::Removable ? languageText(u"Device")
                                                : languageText(u"LocalDisck");
        }
        entries.append(
            {name + u'(' + letterText(volume.letter) + u":)", volume.letter, volume.root});
    }
    return entries;
}

std::optional<DriveListEntry> ArrivedDriveEntry(const DriveService& drives, char letter)
{
    const std::optional<DriveVolume> volume = drives.volume(letter);
    if (!volume || !volume->ready)
        return std::nullopt;
    const QString name = volume->label.isEmpty() ? languageText(u"Device") : volume->label;
    return DriveListEntry{name + u":(" + letterText(letter) + u')', letter, volume->root};
}

EjectRefusalText DescribeEjectRefusal(const DriveRemoval& removal)
{
    switch (removal.failure) {
    case RemovalFailure::Busy:
        return {languageKey(u"PopUdiskfailure"), removal.refusal};
    case RemovalFailure::ServiceUnreachable:
        return {languageKey(u"DiskServiceUnreachable"), removal.refusal};
    case RemovalFailure::NotAuthorized:
        return {languageKey(u"EjectNotAuthorized"), removal.refusal};
    case RemovalFailure::NoDisk:
        return {languageKey(u"EjectNoDisk"), {}};
    case RemovalFailure::None:
    case RemovalFailure::Refused:
        break;
    }
    return {languageKey(u"EjectFailed"), removal.refusal};
}

QString DriveInfoText(const DriveSpace& space, qint64 fileBytes, const QString& screenName,
                      const ScreenInfo& screen, const SmartPolarities& smart)
{
    const bool smartModel = GetCardTypeEntry(screen.cardType).smart;
    QString text = languageText(u"TotalSpace") + u":\t\t" + gigabytes(space.totalBytes) + u'\n' +
                   languageText(u"FreeSpace") + u":\t\t" + gigabytes(space.freeBytes) + u'\n' +
                   languageText(u"FileSize") + u":\t\t" + QString::number(fileBytes) + u"b\n" +
                   screenLine(screenName, screen) + polarityLines(screen, smartModel, smart);
    if (!smartModel)
        text += languageText(u"ScanMode") + u": " + scanModeText(screen.scanMode) + u'\n';
    return text;
}
