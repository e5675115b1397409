#pragma once

// The language table: every text the user sees is looked up by key, at the moment it is shown,
// in the texts of one language file.
//
// How code asks for a text:
//     label->setText(languageText(u"ScanRange"));              // one text
//     FillComboBox(languageTextList(u"ScanMode"), combo);      // an option list (controls/)
//     return languageKey(u"AlreadyOpened");                     // a key a caller looks up
// Always write the key as a u"..." literal inside the call: a test finds every such key in the
// sources (also in GetText(u"...") and GetTextList(u"...") calls on a table) and fails when a
// language file lacks it. A key that is put together at run time must be listed in that test.
//
// Language files are the "*.dll" files of the resource folder's "language" folder: XML text
// files in any encoding the XML reader accepts. Element and attribute names are free; only
// positions count:
//   - the language name is the first attribute of the root element, or, when it has none or an
//     empty one, of the root's first child, and so on down the chain of first children;
//   - every element, at any depth, whose first attribute is not empty and whose text is not empty
//     gives one entry: key = first attribute, id = second attribute, text = the element's text.
//     An element whose second attribute is empty gives none.
// Option lists are runs of entries with the same key and distinct ids, e.g.
//     <Text key="ScanMode" id="0">1/16</Text>

#include "plugin-api/language_texts.h"

#include <QList>
#include <QObject>
#include <QString>

struct SystemSettings;

struct LanguageFileEntry
{
    QString path;
    qint32 id = 0; // also the command of the language's menu item
    QString name;
};

// The loading half of the table: the language files, the current file and the notice that the
// texts changed. The texts and their lookups are the LanguageTexts part, which the item and border
// plug-ins get a pointer to.
class CLanguageTable : public QObject, public LanguageTexts
{
    Q_OBJECT

public:
    // The id of the first language found; the next ones count up from it.
    static constexpr qint32 kFirstLanguageId = 40000;

    // Lists the language files of the resource folder afresh, sorted by file name so that the ids
    // stay the same from run to run. A file without a language name is skipped and takes no id.
    void ScanLanguageFiles();
    void ScanLanguageFolder(const QString& folder);

    // Loads the file of the language named `name` (ignoring case); returns its path, or an empty
    // string when nothing was loaded. The entries are emptied first, so a failed load leaves an
    // empty table whose lookups give the keys. Every load ends with languageChanged().
    QString LoadLanguage(const QString& name);
    // The same for a language id (a command of the language menu); the language's name becomes
    // the settings' languageName.
    QString LoadLanguageById(qint32 id, SystemSettings& settings);

    // The path of the first language named `name`, ignoring case; empty when none.
    QString FindPath(const QString& name) const;
    // The path of the language with that id; empty when none.
    QString FindById(qint32 id) const;

    // Empties the entries and the language list.
    void Clear();

    // The file loaded last; empty before any load and after a failed one.
    const QString& currentFile() const { return m_currentFile; }
    const QList<LanguageFileEntry>& languages() const { return m_languages; }

Q_SIGNALS:
    // The texts changed: every window relabels itself from the table.
    void languageChanged();

private:
    const LanguageFileEntry* findLanguage(qint32 id) const;
    QString loadFile(const QString& path);

    QString m_currentFile;
    QList<LanguageFileEntry> m_languages;
};

// The language name stored in a file; empty when the file cannot be read or holds none.
QString ReadLanguageName(const QString& path);

// Start-up: finds the language files and loads the language the settings name; when that loads
// nothing, the user's interface language (GetDefaultLanguageName) becomes the settings' name and
// is loaded instead.
void LoadStartupLanguage(CLanguageTable& table, SystemSettings& settings);

// The one table of the program, empty until the start-up loads a language.
CLanguageTable& theLanguageTable();
// theLanguageTable().GetText(key) and GetTextList(key); see the top of this file.
QString languageText(QStringView key);
QList<LanguageTextEntry> languageTextList(QStringView key);
// The key itself, for code that hands a message key on to the caller that shows it.
inline QString languageKey(QStringView key)
{
    return key.toString();
}
