#pragma once

// The texts of the current language as the plug-ins see them: the entries of one language file
// and the two lookups. The program's language table (model/settings/language_table.h) loads the
// entries and tells its windows when they change; the item and border plug-ins get a pointer to
// this part of it (RegionDisplayInfo::pLanguageTable, BorderPluginFunctions::LoadSettings) and
// look their texts up in it themselves, on the user-interface thread only.

#include <QList>
#include <QString>
#include <QStringView>

struct LanguageTextEntry
{
    QString key;
    QString id; // empty when the element has no second attribute
    QString text;

    bool operator==(const LanguageTextEntry&) const = default;
};

class QObject;

// Tells an item editor, or the editor library's window, the current language's name
// (kEditorLanguageMessage: wParam points to the characters, lParam gives their count). An owned
// copy travels with the message, so the characters stay valid until the editor has handled it,
// even when the language changes in between.
void postLanguageName(QObject* editor, const QString& name);

class LanguageTexts
{
public:
    // The text of the first entry with exactly this key and no id; the key itself when none.
    QString GetText(QStringView key) const;
    // Every entry with exactly this key, with or without id, in file order.
    QList<LanguageTextEntry> GetTextList(QStringView key) const;

    const QList<LanguageTextEntry>& entries() const { return m_entries; }

protected:
    // In the order of the language file.
    QList<LanguageTextEntry> m_entries;
};
