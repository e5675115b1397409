#include "platform/ini_file.h"

#include "platform/code_page.h"
#include "platform/crt_text.h"
#include "platform/small_file.h"

#include <QtEndian>

#include <optional>

namespace {

QString folded(QStringView name)
{
    return name.toString().toCaseFolded();
}

// A damaged UTF-16 file keeps what it can: an odd last byte is dropped and a unit that is not
// part of a valid pair reads as U+FFFD.
QString decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const void* unit = bytes.data() + 2 * i;
        units[i] = bigEndian ? qFromBigEndian<char16_t>(unit) : qFromLittleEndian<char16_t>(unit);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (QChar::isHighSurrogate(units[i]) && i + 1 < text.size() &&
            QChar::isLowSurrogate(units[i + 1]))
            ++i;
        else if (QChar::isSurrogate(units[i]))
            units[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// Text that is not UTF-8 as a whole is decided line by line, so one bad byte costs only its own
// line: a line is strict UTF-8, else in the legacy code page, else read as Latin-1. A UTF-8 file
// with one stray byte keeps its other lines, and a legacy file keeps its characters.
QString decodeLineByLine(QByteArrayView bytes, int codePage)
{
    LegacyDecoder legacy(codePage);
    QString text;
    text.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView line = end < 0 ? bytes : bytes.first(end + 1);
        const qsizetype before = text.size();
        if (appendStrictUtf8(line, text) != line.size()) {
            // A line cut off inside a character leaves its start behind.
            text.truncate(before);
            if (const std::optional<QString> decoded = legacy.decode(line))
                text += *decoded;
            else
                text += QLatin1StringView(line);
        }
        bytes = bytes.sliced(line.size());
    }
    return text;
}

QString decodeText(QByteArrayView bytes, int legacyCodePage)
{
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(bytes.sliced(2), false);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(bytes.sliced(2), true);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (strictUtf8Length(bytes) >= 0)
        return QString::fromUtf8(bytes);
    return decodeLineByLine(bytes, legacyCodePage == IniFile::kLocaleCodePage ? systemAnsiCodePage()
                                                                              : legacyCodePage);
}

QString unquoted(QStringView value)
{
    const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                        (value.front() == u'"' || value.front() == u'\'');
    return (quoted ? value.sliced(1, value.size() - 2) : value).toString();
}

} // namespace

IniFile IniFile::fromBytes(QByteArrayView bytes, int legacyCodePage)
{
    IniFile file;
    const QString text = decodeText(bytes, legacyCodePage);
    Section* current = nullptr;
    for (QStringView line : QStringView(text).split(u'\n'))
        file.addLine(line.trimmed(), current);
    return file;
}

std::optional<IniFile> IniFile::load(const QString& path)
{
    const SmallFileRead file = readSmallRegularFile(path, kMaxFileBytes);
    if (!file)
        return std::nullopt;
    return fromBytes(file.bytes);
}

void IniFile::addLine(QStringView line, Section*& current)
{
    if (line.isEmpty() || line.front() == u';' || line.front() == u'#')
        return;
    if (line.front() == u'[') {
        const qsizetype close = line.indexOf(u']');
        const QString name =
            folded(line.sliced(1, (close < 0 ? line.size() : close) - 1).trimmed());
        auto found = m_indexBySection.constFind(name);
        if (found == m_indexBySection.cend()) {
            found = m_indexBySection.insert(name, m_sections.size());
            m_sections.append(Section{});
        }
        current = &m_sections[*found];
        return;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (!current || equals <= 0)
        return;
    const QString key = line.first(equals).trimmed().toString();
    if (key.isEmpty() || current->indexByKey.contains(folded(key)))
        return;
    current->indexByKey.insert(folded(key), current->entries.size());
    current->entries.append({key, unquoted(line.sliced(equals + 1).trimmed())});
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    const auto found = m_indexBySection.constFind(folded(name));
    return found == m_indexBySection.cend() ? nullptr : &m_sections[*found];
}

const IniFile::Entry* IniFile::findEntry(const QString& section, const QString& key) const
{
    const Section* found = findSection(section);
    if (!found)
        return nullptr;
    const auto index = found->indexByKey.constFind(folded(key));
    return index == found->indexByKey.cend() ? nullptr : &found->entries[*index];
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    const Section* found = findSection(section);
    if (!found)
        return names;
    // The list ends with one more terminator after the last name's own.
    qsizetype used = 1;
    for (const Entry& entry : found->entries) {
        used += entry.key.size() + 1;
        if (used > kKeyListBufferChars)
            break;
        names.append(entry.key);
    }
    return names;
}

QString IniFile::firstKey(const QString& section) const
{
    const QStringList names = keys(section);
    return names.isEmpty() ? QString() : names.first();
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    const Entry* entry = findEntry(section, key);
    return (entry ? entry->value : fallback).left(kValueBufferChars - 1);
}

std::optional<QString> IniFile::wholeValue(const QString& section, const QString& key) const
{
    const Entry* entry = findEntry(section, key);
    return entry ? std::optional(entry->value) : std::nullopt;
}

int IniFile::integer(const QString& section, const QString& key, int fallback) const
{
    const Entry* entry = findEntry(section, key);
    return entry ? wtoi(entry->value) : fallback;
}

QStringList IniFile::values(const QString& section) const
{
    QStringList result;
    for (const QString& key : keys(section))
        result.append(value(section, key));
    return result;
}
