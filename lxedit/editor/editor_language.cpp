#include "lxedit/editor/editor_language.h"

EditorLanguage::EditorLanguage()
{
    m_table.ScanLanguageFiles();
    load(QStringLiteral("English"));
}

void EditorLanguage::load(const QString& name)
{
    if (!name.isEmpty() && name.compare(m_name, Qt::CaseInsensitive) == 0)
        return;
    if (m_table.LoadLanguage(name).isEmpty())
        m_table.LoadLanguage(QStringLiteral("English"));
    m_name = name;
}
