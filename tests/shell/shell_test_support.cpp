#include "tests/shell/shell_test_support.h"

#include "model/settings/language_table.h"

namespace testsupport {

void loadEnglishTexts()
{
    CLanguageTable& table = theLanguageTable();
    table.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
    table.LoadLanguage(QStringLiteral("English"));
}

AppWithFrame::AppWithFrame()
{
    loadEnglishTexts();
    // No plug-ins, and a session folder of its own.
    m_app = std::make_unique<CKorbitApp>(m_folder.filePath(QStringLiteral("plugins")),
                                         m_folder.filePath(QStringLiteral("session")));
    m_app->CreateMainFrame();
}

} // namespace testsupport
