#include "lxedit/editor/editor_language.h"

#include <map>
#include <memory>

namespace {

// The table of the language named `name`, read on the first call for that name (ignoring case);
// English when no file has that name.
const CLanguageTable& sharedTable(const QString& name)
{
    static std::map<QString, std::unique_ptr<CLanguageTable>> tables;
    std::unique_ptr<CLanguageTable>& table = tables[name.toCaseFolded()];
    if (!table) {
        table = std::make_unique<CLanguageTable>();
        table->ScanLanguageFiles();
        if (table->LoadLanguage(name).isEmpty())
            table->LoadLanguage(QStringLiteral("English"));
    }
    return *table;
}

} // namespace

EditorLanguage::EditorLanguage()
{
    load(QStringLiteral("English"));
}

void EditorLanguage::load(const QString& name)
{
    if (!name.isEmpty() && name.compare(m_name, Qt::CaseInsensitive) == 0)
        return;
    m_table = &sharedTable(name);
    m_name = name;
}
