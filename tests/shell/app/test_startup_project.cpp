// The project file named on the command line: opened at start-up beside the projects of the
// open-file list, once.

#include "model/project/project_document.h"
#include "platform/app_folders.h"
#include "shell/app/application.h"
#include "tests/shell/shell_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(CLumexaApp, StartUpOpensTheProjectNamedOnTheCommandLineOnce)
{
    const testsupport::FreshUserFolders folders;
    CreateProjectFolders();
    QTemporaryDir elsewhere;
    const QString listed = GetProjectDirectory() + u"/listed.lx3"_s;
    const QString named = elsewhere.filePath(u"named.lx3"_s);
    {
        CProjectDocument document;
        document.AddScreen()->SetFilePath(listed);
        document.AddScreen()->SetFilePath(named);
        ASSERT_TRUE(document.SaveAllScreens().ok());
        document.RemoveScreen(1);
        ASSERT_TRUE(document.SaveOpenFileList(CProjectDocument::OpenFileListPath()));
    }
    struct Case
    {
        QString project;
        QStringList opened;
    };
    // A project the open-file list reopens already is not opened a second time.
    for (const Case& c : {Case{named, {listed, named}}, Case{listed, {listed}}}) {
        SCOPED_TRACE(c.project.toStdString());
        QTemporaryDir folder;
        CLumexaApp app(folder.filePath(u"plugins"_s), folder.filePath(u"session"_s));
        app.SetStartupProject(c.project);
        ASSERT_TRUE(app.InitInstance());
        QStringList opened;
        for (int screen = 0; screen < app.document().GetScreenCount(); ++screen)
            opened << app.document().GetScreen(screen)->GetFilePath();
        EXPECT_EQ(opened, c.opened);
    }
}

} // namespace
