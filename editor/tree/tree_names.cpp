#include "editor/tree/tree_names.h"

#include "model/settings/language_table.h"
#include "platform/crt_text.h"
#include "plugin-api/item/area_kind.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kProjectExtension = QStringLiteral(".lx3");
// The longest file name the file systems take, in bytes, less the suffix of the temporary file
// that a save writes beside the project file before it takes the file's place.
constexpr qsizetype kMaxFileNameBytes = 255 - 16;

bool anyEndsInNumber(const QStringList& texts, int n)
{
    return std::any_of(texts.begin(), texts.end(),
                       [n](const QString& text) { return TrailingNumber(text) == n; });
}

} // namespace

QString GetAreaKindName(int kind)
{
    switch (kind) {
    case kSingleLineTextArea:
        return languageText(u"SingleLineoftext");
    case kMultiLineTextArea:
        return languageText(u"MultipleLinesoftext");
    case kHyperTextArea:
        return languageText(u"hypertext");
    case kDigitalClockArea:
        return languageText(u"time");
    case kAnalogClockArea:
        return languageText(u"Clock");
    case kCountArea:
        return languageText(u"Count");
    case kTemperatureArea:
        return languageText(u"Temp");
    case kColorTextArea:
        return languageText(u"ColorfulText");
    case kExcelArea:
        return QStringLiteral("Excel");
    case kFlashArea:
        return QStringLiteral("SWF");
    case kCalendarArea:
        return languageText(u"Nongli");
    case kTempHumidityArea:
        return languageText(u"TempHumidity");
    default:
        return {};
    }
}

QString SanitizeFileName(const QString& name)
{
    static const QString forbidden = QStringLiteral("*\\/:?<>|\"");
    QString result;
    result.reserve(name.size());
    for (QChar c : name) {
        if (!forbidden.contains(c))
            result.append(c);
    }
    return result;
}

bool IsUsableScreenName(const QString& name)
{
    if (name.contains(u'/') || name.contains(u'\\'))
        return false;
    const QString fileName = SanitizeFileName(name);
    return !fileName.trimmed().isEmpty() && !fileName.startsWith(u'.') &&
           (fileName + kProjectExtension).toUtf8().size() <= kMaxFileNameBytes;
}

int TrailingNumber(const QString& text)
{
    const qsizetype hyphen = text.lastIndexOf(u'-');
    const QStringView tail = QStringView(text).mid(hyphen + 1);
    // Only the digits count: a sign or blanks after the hyphen make no number.
    if (tail.isEmpty() || !tail.front().isDigit())
        return 0;
    return wtoi(tail);
}

QString MakeScreenName(bool cross, const QStringList& rootTexts, const QString& projectFolder)
{
    const QString word = languageText(cross ? u"CrossScreen" : u"screen") + u'-';
    for (int n = 1;; ++n) {
        const QString name = word + QString::number(n);
        if (QFileInfo::exists(ScreenFilePath(projectFolder, name)))
            continue;
        if (!anyEndsInNumber(rootTexts, n))
            return name;
    }
}

QString MakeProgramName(const QStringList& siblingTexts)
{
    const QString word = languageText(u"program") + u'-';
    int n = 1;
    while (anyEndsInNumber(siblingTexts, n))
        ++n;
    return word + QString::number(n);
}

QString MakeAreaName(int kind, const QStringList& siblingTexts)
{
    const QString word = GetAreaKindName(kind) + u'-';
    for (int n = 1;; ++n) {
        const QString name = word + QString::number(n);
        if (!siblingTexts.contains(name, Qt::CaseSensitive))
            return name;
    }
}

QString MakeCopyName(const QString& copied, const QStringList& rootTexts)
{
    for (int n = 0;; ++n) {
        const QString name = copied + u'(' + QString::number(n) + u')';
        if (!rootTexts.contains(name, Qt::CaseSensitive))
            return name;
    }
}

QString ScreenFilePath(const QString& projectFolder, const QString& name)
{
    return projectFolder + u'/' + SanitizeFileName(name) + kProjectExtension;
}
