#include "plugin-api/language_texts.h"

#include "platform/threads/window_message.h"
#include "plugin-api/item/item_plugin.h"

#include <utility>

void postLanguageName(QObject* editor, const QString& name)
{
    QString owned(name.constData(), name.size());
    const auto characters = reinterpret_cast<WPARAM>(owned.constData());
    const auto length = LPARAM(owned.size());
    postMessage(editor, kEditorLanguageMessage, characters, length, std::move(owned));
}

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
