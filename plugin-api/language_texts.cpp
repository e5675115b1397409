#include "plugin-api/language_texts.h"

QString LanguageTexts::GetText(QStringView key) const
{
    for (const LanguageTextEntry& entry : m_entries) {
        if (entry.id.isEmpty() && entry.key == key)
            return entry.text;
    }
    return key.toString();
}

QList<LanguageTextEntry> LanguageTexts::GetTextList(QStringView key) const
{
    QList<LanguageTextEntry> list;
    for (const LanguageTextEntry& entry : m_entries) {
        if (entry.key == key)
            list.append(entry);
    }
    return list;
}
