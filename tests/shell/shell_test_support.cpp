#include "tests/shell/shell_test_support.h"

#include "model/settings/language_table.h"

namespace testsupport {

void loadEnglishTexts()
{
    CLanguageTable& table = theLanguageTable();
    table.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
    table.LoadLanguage(QStringLiteral("English"));
}

AppWithFrame::AppWithFrame(const QString& pluginFolder)
{
    loadEnglishTexts();
    // An empty plug-in folder of its own unless one is named, and a session folder of its own.
    m_app = std::make_unique<CKorbitApp>(
        pluginFolder.isEmpty() ? m_folder.filePath(QStringLiteral("plugins")) : pluginFolder,
        m_folder.filePath(QStringLiteral("session")));
    m_app->CreateMainFrame();
}

} // namespace testsupport
