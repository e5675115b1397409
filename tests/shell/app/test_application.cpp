// The application's start-up: fonts, obsolete files, the open-file list, the shown frame and the
// notice of missing plug-ins.

#include "controls/log/log_list_model.h"
#include "controls/log/log_pane_list.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/app_folders.h"
#include "shell/app/application.h"
#include "shell/app/shipped_plugins.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(CLumexaApp, StartUpReopensTheListedProjectsAndShowsTheFrame)
{
    const testsupport::FreshUserFolders folders;
    CreateProjectFolders();
    {
        CProjectDocument document;
        for (int i = 0; i < 2; ++i)
            document.AddScreen()->SetFilePath(GetProjectDirectory() + u"/s%1.lx3"_s.arg(i));
        ASSERT_TRUE(document.SaveAllScreens().ok());
        ASSERT_TRUE(document.SaveOpenFileList(CProjectDocument::OpenFileListPath()));
    }
    QTemporaryDir folder;
    CLumexaApp app(folder.filePath(u"plugins"_s), folder.filePath(u"session"_s));
    ASSERT_TRUE(app.ClaimSingleInstance());
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.mainFrame(), nullptr);
    EXPECT_TRUE(app.mainFrame()->isVisible());
    EXPECT_EQ(app.document().GetScreenCount(), 2);
    EXPECT_EQ(app.mainFrame()->menuBar()->actions().size(), CMainFrame::kMenuCount);
    EXPECT_FALSE(app.mainFrame()->menuBar()->actions().first()->text().isEmpty());
    EXPECT_TRUE(QFileInfo(GetUserDataDirectory() + u"/ProjFile/Jieri"_s).isDir());
}

TEST(CLumexaApp, AFirstRunStartsWithAScreenThatTheNextStartReopens)
{
    const testsupport::FreshUserFolders folders;
    testsupport::loadEnglishTexts();
    theSystemSettings().languageName = u"English"_s;
    CreateProjectFolders();
    // A project left by an earlier installation keeps its file.
    const QString word = GetProjectDirectory() + u"/Screen"_s;
    const QByteArray earlier = "kept";
    ASSERT_TRUE(testsupport::writeFile(word + u"-1.lx3"_s, earlier));
    QString firstPath;
    {
        QTemporaryDir folder;
        CLumexaApp app(folder.filePath(u"plugins"_s), folder.filePath(u"session"_s));
        ASSERT_TRUE(app.ClaimSingleInstance());
        ASSERT_TRUE(app.InitInstance());

        ASSERT_EQ(app.document().GetScreenCount(), 1);
        CScreen* screen = app.document().GetScreen(0);
        firstPath = screen->GetFilePath();
        EXPECT_EQ(firstPath, word + u"-2.lx3"_s);
        EXPECT_EQ(screen->GetAttribute(u"name"_s), QFileInfo(firstPath).completeBaseName());
        // The default controller model is reached over its serial port first.
        EXPECT_EQ(screen->cardType, 24);
        EXPECT_EQ(screen->communicationType, 0);
        EXPECT_EQ((QSize(screen->width, screen->height)), QSize(128, 32));
        EXPECT_EQ(screen->GetProgramCount(), 1);
        app.mainFrame()->close();
    }
    EXPECT_EQ(testsupport::readFile(word + u"-1.lx3"_s), earlier);
    EXPECT_TRUE(QFileInfo::exists(firstPath));

    QTemporaryDir folder;
    CLumexaApp again(folder.filePath(u"plugins"_s), folder.filePath(u"session"_s));
    ASSERT_TRUE(again.InitInstance());
    ASSERT_EQ(again.document().GetScreenCount(), 1);
    EXPECT_EQ(again.document().GetScreen(0)->GetFilePath(), firstPath);
    EXPECT_EQ(again.document().GetScreen(0)->GetProgramCount(), 1);
}

// The Qt messages written while it lives (they go to stderr otherwise).
class AppMessageRecorder
{
public:
    AppMessageRecorder() { s_previous = qInstallMessageHandler(&AppMessageRecorder::record); }
    ~AppMessageRecorder()
    {
        qInstallMessageHandler(s_previous);
        s_lines.clear();
    }
    AppMessageRecorder(const AppMessageRecorder&) = delete;
    AppMessageRecorder& operator=(const AppMessageRecorder&) = delete;

    static const QStringList& lines() { return s_lines; }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        s_lines.append(text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

// The log pane's lines.
QStringList logLines(CLumexaApp& app)
{
    const LogListModel* model = app.mainFrame()->logPane()->logList()->lineModel();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines.append(model->line(row).text);
    return lines;
}

TEST(CLumexaApp, AStartNamesTheMissingShippedPluginsInOneLogLineAndNothingElse)
{
    const testsupport::FreshUserFolders folders;
    testsupport::loadEnglishTexts();
    const QStringList shipped = ShippedPlugins();
    ASSERT_GE(shipped.size(), 2) << "the build ships the text and border plug-ins at least";
    // The fakes stand for every plug-in, shipped or not, but for the Excel and
    // temperature-humidity ones, which are never shipped.
    const QStringList cases[] = {{shipped.first(), shipped.last()}, {}};
    for (const QStringList& missing : cases) {
        SCOPED_TRACE(missing.join(u' ').toStdString());
        QTemporaryDir folder;
        const QString plugins = folder.filePath(u"plugins"_s);
        ASSERT_TRUE(QDir().mkpath(plugins));
        const QDir fakes(fakeplugins::pluginFolder());
        for (const QString& file : fakes.entryList({u"*.so"_s}, QDir::Files)) {
            if (!missing.contains(QFileInfo(file).completeBaseName())) {
                ASSERT_TRUE(QFile::link(fakes.filePath(file), plugins + u'/' + file));
            }
        }
        const AppMessageRecorder messages;
        CLumexaApp app(plugins, folder.filePath(u"session"_s));
        ASSERT_TRUE(app.InitInstance());

        const QString notice = u"These plug-ins of Lumexa are missing from its plug-in folder; "
                               u"areas of their kinds cannot be shown or sent: "_s +
                               missing.join(u", "_s);
        EXPECT_EQ(logLines(app).filter(u"plug-in"_s),
                  missing.isEmpty() ? QStringList() : QStringList{notice});
        for (const QString& line : messages.lines())
            EXPECT_FALSE(line.contains(u"plug-in"_s)) << line.toStdString();
        app.mainFrame()->close();
    }
}

// The projects of the last session that cannot be reopened are named in the log pane, each with
// the reason, and the start goes on without a box to answer.
TEST(CLumexaApp, AStartNamesEachProjectItCannotReopenWithTheReason)
{
    const testsupport::FreshUserFolders folders;
    testsupport::loadEnglishTexts();
    CreateProjectFolders();
    const QString folder = GetProjectDirectory();
    const QString opened = folder + u"/opened.lx3"_s;
    const QString withoutExtension = folder + u"/site"_s;
    {
        CProjectDocument document;
        document.AddScreen()->SetFilePath(opened);
        document.AddScreen()->SetFilePath(withoutExtension);
        ASSERT_TRUE(document.SaveAllScreens().ok());
    }
    const QString pipe = folder + u"/pipe.lx3"_s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString damaged = folder + u"/damaged.lx3"_s;
    ASSERT_TRUE(testsupport::writeFile(damaged, "<Node Level=\"1\" Type=\"0\"><Attribute"));
    const std::pair<QString, const char16_t*> refused[] = {
        {opened, u"AlreadyOpened"},
        {folder + u"/gone.lx3"_s, u"ProjectFileMissing"},
        {withoutExtension, u"ProjectFileWrongExtension"},
        {pipe, u"FileNotRegular"},
        {damaged, u"ProjectFileUnreadable"},
    };
    QByteArray list = "<root>\r\n<openfile>" + opened.toUtf8() + "</openfile>\r\n";
    for (const auto& [path, key] : refused)
        list += "<openfile>" + path.toUtf8() + "</openfile>\r\n";
    ASSERT_TRUE(testsupport::writeFile(CProjectDocument::OpenFileListPath(), list + "</root>\r\n"));

    QTemporaryDir session;
    CLumexaApp app(session.filePath(u"plugins"_s), session.filePath(u"session"_s));
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(app.document().GetScreenCount(), 1);
    EXPECT_EQ(app.document().GetScreen(0)->GetFilePath(), opened);
    QStringList expected;
    for (const auto& [path, key] : refused)
        expected << path + u": "_s + languageText(key);
    EXPECT_EQ(logLines(app).filter(folder), expected);
    app.mainFrame()->close();
}

TEST(CLumexaApp, FirstRunIsAnOpenFileListWithoutAnExistingFirstEntry)
{
    QTemporaryDir folder;
    const QString list = folder.filePath(u"config.xml"_s);
    const QString existing = folder.filePath(u"a.lx3"_s);
    ASSERT_TRUE(testsupport::writeFile(existing, "x"));
    const auto listOf = [](const QString& first) -> QByteArray {
        return "<root>\r\n<openfile>" + first.toUtf8() + "</openfile>\r\n</root>\r\n";
    };
    struct Case
    {
        QByteArray content; // empty: no file
        bool usable;
    };
    const Case cases[] = {
        {listOf(existing), true},
        {listOf(folder.filePath(u"gone.lx3"_s)), false},
        {"<root>\r\n</root>\r\n", false},
        {"not xml", false},
        {{}, false},
    };
    for (const Case& c : cases) {
        QFile::remove(list);
        if (!c.content.isEmpty()) {
            ASSERT_TRUE(testsupport::writeFile(list, c.content));
        }
        EXPECT_EQ(IsOpenFileListUsable(CProjectDocument::ReadOpenFileList(list)), c.usable)
            << c.content.constData();
    }
}

TEST(CLumexaApp, ObsoleteFilesAreRemovedAndOthersKept)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(u"language"_s);
    QDir(folder.path()).mkpath(u"BusFile"_s);
    const QStringList obsolete = {u"language/Turkce.dll"_s, u"BusFile/Bus-0.xml"_s,
                                  u"BusFile/Bus-5.xml"_s};
    const QStringList kept = {u"language/English.dll"_s, u"BusFile/Bus-6.xml"_s};
    for (const QString& name : obsolete + kept)
        ASSERT_TRUE(testsupport::writeFile(folder.filePath(name), "x"));
    RemoveObsoleteFiles(folder.path());
    for (const QString& name : obsolete)
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
}

TEST(PrivateFonts, LoadsTheFontsFoundUnderTheProgramFolderOnly)
{
    const QString systemFont = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"_s;
    if (!QFileInfo::exists(systemFont))
        GTEST_SKIP() << "no font file to copy";
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(u"fonts"_s);
    ASSERT_TRUE(QFile::copy(systemFont, folder.filePath(u"fonts/LX_Ledmosaic.ttf"_s)));
    PrivateFonts fonts;
    fonts.Load(folder.path());
    EXPECT_EQ(fonts.families(), QStringList{u"DejaVu Sans"_s});

    PrivateFonts none;
    none.Load(folder.filePath(u"missing"_s));
    EXPECT_TRUE(none.families().isEmpty());
}

} // namespace
