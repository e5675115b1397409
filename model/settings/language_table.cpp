#include "model/settings/language_table.h"

#include "model/settings/language_id.h"
#include "model/settings/system_settings.h"
#include "xml/xml_doc.h"
#include "platform/app_folders.h"

#include <QDir>

#include <optional>

namespace {

// The value of the current element's first attribute; empty when it has none.
QString firstAttributeValue(const CXmlDoc& doc)
{
    const QString name = doc.GetAttributeName(0);
    return name.isEmpty() ? QString() : doc.GetAttribute(doc.GetCurrentElement(), name);
}

// The entry the current element gives, if any.
std::optional<LanguageTextEntry> entryOfCurrentElement(const CXmlDoc& doc)
{
    const int element = doc.GetCurrentElement();
    const QString key = firstAttributeValue(doc);
    if (key.isEmpty())
        return std::nullopt;
    const QString idName = doc.GetAttributeName(1);
    const QString id = idName.isEmpty() ? QString() : doc.GetAttribute(element, idName);
    if (!idName.isEmpty() && id.isEmpty())
        return std::nullopt;
    QString text = doc.GetElementData(element);
    if (text.isEmpty())
        return std::nullopt;
    return LanguageTextEntry{key, id, std::move(text)};
}

// Every entry of the document, depth first: an element's own entry before its children's.
QList<LanguageTextEntry> readEntries(CXmlDoc& doc)
{
    QList<LanguageTextEntry> entries;
    doc.ResetPos();
    for (;;) {
        if (doc.FindElement()) {
            if (std::optional<LanguageTextEntry> entry = entryOfCurrentElement(doc))
                entries.append(std::move(*entry));
            doc.IntoElement();
        } else if (!doc.OutOfElement()) {
            break;
        }
    }
    return entries;
}

} // namespace

void CLanguageTable::ScanLanguageFiles()
{
    ScanLanguageFolder(GetAppDirectory() + QStringLiteral("/language"));
}

void CLanguageTable::ScanLanguageFolder(const QString& folder)
{
    m_languages.clear();
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.dll")}, QDir::Files, QDir::Name);
    qint32 nextId = kFirstLanguageId;
    for (const QFileInfo& file : files) {
        const QString name = ReadLanguageName(file.filePath());
        if (!name.isEmpty())
            m_languages.append({file.filePath(), nextId++, name});
    }
}

QString CLanguageTable::LoadLanguage(const QString& name)
{
    return loadFile(FindPath(name));
}

QString CLanguageTable::LoadLanguageById(qint32 id, SystemSettings& settings)
{
    const LanguageFileEntry* language = findLanguage(id);
    if (language)
        settings.languageName = language->name;
    return loadFile(language ? language->path : QString());
}

QString CLanguageTable::FindPath(const QString& name) const
{
    for (const LanguageFileEntry& language : m_languages) {
        if (language.name.compare(name, Qt::CaseInsensitive) == 0)
            return language.path;
    }
    return {};
}

QString CLanguageTable::FindById(qint32 id) const
{
    const LanguageFileEntry* language = findLanguage(id);
    return language ? language->path : QString();
}

const LanguageFileEntry* CLanguageTable::findLanguage(qint32 id) const
{
    for (const LanguageFileEntry& language : m_languages) {
        if (language.id == id)
            return &language;
    }
    return nullptr;
}

void CLanguageTable::Clear()
{
    m_entries.clear();
    m_languages.clear();
}

QString CLanguageTable::loadFile(const QString& path)
{
    m_entries.clear();
    m_currentFile.clear();
    CXmlDoc doc;
    if (!path.isEmpty() && doc.Load(path)) {
        m_entries = readEntries(doc);
        m_currentFile = path;
    }
    Q_EMIT languageChanged();
    return m_currentFile;
}

QString ReadLanguageName(const QString& path)
{
    CXmlDoc doc;
    if (!doc.Load(path))
        return {};
    // Down the chain of first children; their siblings never name the file.
    while (doc.FindElement()) {
        const QString name = firstAttributeValue(doc);
        if (!name.isEmpty())
            return name;
        doc.IntoElement();
    }
    return {};
}

void LoadStartupLanguage(CLanguageTable& table, SystemSettings& settings)
{
    table.ScanLanguageFiles();
    if (!table.LoadLanguage(settings.languageName).isEmpty())
        return;
    settings.languageName = GetDefaultLanguageName();
    table.LoadLanguage(settings.languageName);
}

CLanguageTable& theLanguageTable()
{
    static CLanguageTable table;
    return table;
}

QString languageText(QStringView key)
{
    return theLanguageTable().GetText(key);
}

QList<LanguageTextEntry> languageTextList(QStringView key)
{
    return theLanguageTable().GetTextList(key);
}
