#pragma once

// What the shell's window tests share: the English texts of the source tree and an application
// object with its main frame, built as start-up builds them, without plug-ins unless a test names
// a plug-in folder.

#include "shell/app/korbit_app.h"

#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// Loads the English language file of the source tree into the program's language table.
void loadEnglishTexts();

class AppWithFrame
{
public:
    explicit AppWithFrame(const QString& pluginFolder = {});
    CKorbitApp& app() { return *m_app; }
    CMainFrame& frame() { return *m_app->mainFrame(); }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<CKorbitApp> m_app;
};

} // namespace testsupport
