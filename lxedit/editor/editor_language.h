#pragma once

// The editor library's own texts. The host tells the library only the name of the program's
// language (WM_EDITOR_SETLANGUAGE), so the library looks its keys up in the program's language
// file of that name itself. The files do not change while the program runs: every editor of the
// process shares one table per language name, read when an editor first asks for it.

#include "model/settings/language_table.h"

#include <QString>
#include <QStringView>

class EditorLanguage
{
public:
    EditorLanguage();

    // Loads the language file named `name` (ignoring case); English when no file has that name.
    void load(const QString& name);
    const QString& name() const { return m_name; }
    // The text of `key`; the key itself when the file lacks it.
    QString text(QStringView key) const { return m_table->GetText(key); }

private:
    const CLanguageTable* m_table = nullptr;
    QString m_name;
};
