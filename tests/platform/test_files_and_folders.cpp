#include "platform/app_folders.h"
#include "platform/atomic_file.h"
#include "platform/file_identity.h"
#include "platform/private_folder.h"
#include "platform/processes/command_runner.h"
#include "platform/profile.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::ScopedEnvironment;

TEST(AtomicFile, AFailedWriteKeepsThePreviousFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("screen.lx3"));
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("first"));
    ASSERT_TRUE(writeFileAtomically(path, "second"));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("second"));

    // The disk "fills up" in the middle of the write: the file-size limit makes the write fail
    // the way a full disk does, also for root.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    tight.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &tight);
    const FileWriteResult refused = writeFileAtomically(path, QByteArray(64 * 1024, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(testsupport::readFile(path), QByteArray("second"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("screen.lx3")});
}

TEST(AtomicFile, AFolderAtThePathIsNeverReplaced)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("screen.lx3"));
    ASSERT_TRUE(QDir().mkdir(path));
    ASSERT_TRUE(testsupport::writeFile(path + QStringLiteral("/inside"), "kept"));
    const FileWriteResult written = writeFileAtomically(path, "new");
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(testsupport::readFile(path + QStringLiteral("/inside")), QByteArray("kept"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("screen.lx3")});
}

// A link is followed: its target gets the new bytes and the link stays a link.
TEST(AtomicFile, ALinkStaysALinkToTheRewrittenFile)
{
    QTemporaryDir folder;
    const QString real = folder.filePath(QStringLiteral("real.lx3"));
    const QString link = folder.filePath(QStringLiteral("link.lx3"));
    ASSERT_TRUE(testsupport::writeFile(real, "old"));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(writeFileAtomically(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::readFile(real), QByteArray("new"));
}

TEST(AtomicFile, AWriteIntoAMissingFolderFailsCleanly)
{
    QTemporaryDir folder;
    const FileWriteResult result =
        writeFileAtomically(folder.filePath(QStringLiteral("no/such/folder/x.xml")), "x");
    EXPECT_FALSE(result.ok);
}

// The files of a set take their places only together; a rename that still fails (the place
// taken meanwhile) names what is missing, and nothing written is left beside the files.
TEST(AtomicFileSet, WhatARenameLeavesOutIsNamedAndNothingWrittenStaysBeside)
{
    QTemporaryDir folder;
    const auto path = [&](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
    ASSERT_TRUE(testsupport::writeFile(path("c"), "old"));
    AtomicFileSet set;
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(set.add(path(name), QByteArray(name).toUpper()));
    EXPECT_FALSE(QFileInfo::exists(path("a"))) << "no file is in place before the commit";
    ASSERT_TRUE(QDir().mkdir(path("b")));

    const FileWriteResult placed = set.commit();
    EXPECT_FALSE(placed.ok);
    EXPECT_FALSE(placed.error.isEmpty());
    EXPECT_EQ(set.notPlaced(), (QStringList{path("b"), path("c")}));
    EXPECT_EQ(testsupport::readFile(path("a")), QByteArray("A"));
    EXPECT_EQ(testsupport::readFile(path("c")), QByteArray("old"));

    // A set that goes uncommitted leaves nothing.
    {
        AtomicFileSet dropped;
        ASSERT_TRUE(dropped.add(path("d"), "D"));
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

// A copy goes under the first name that is free or already holds it; it never replaces another
// file, nor a folder of that name.
TEST(AtomicFile, ACopyUnderAFreeNameNeverReplacesAnotherFile)
{
    QTemporaryDir folder;
    const auto nameOf = [](int number) { return QStringLiteral("lib_%1.old").arg(number); };
    const auto path = [&](int number) { return folder.filePath(nameOf(number)); };
    ASSERT_TRUE(testsupport::writeFile(path(1), "another"));
    ASSERT_TRUE(QDir().mkdir(path(2)));
    ASSERT_TRUE(testsupport::writeFile(path(3), "copy and more"));

    QString name;
    ASSERT_TRUE(writeFileUnderFreeName(folder.path(), nameOf, 10, "copy", name));
    EXPECT_EQ(name, nameOf(4));
    EXPECT_EQ(testsupport::readFile(path(4)), QByteArray("copy"));
    // The same bytes again: the copy there is taken as it is.
    const QDateTime written = QFileInfo(path(4)).lastModified();
    name.clear();
    ASSERT_TRUE(writeFileUnderFreeName(folder.path(), nameOf, 10, "copy", name));
    EXPECT_EQ(name, nameOf(4));
    EXPECT_EQ(QFileInfo(path(4)).lastModified(), written);

    // Every name taken by other files: refused, nothing written.
    name.clear();
    const FileWriteResult full = writeFileUnderFreeName(folder.path(), nameOf, 4, "other", name);
    EXPECT_FALSE(full.ok);
    EXPECT_FALSE(full.error.isEmpty());
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(testsupport::readFile(path(1)), QByteArray("another"));
    EXPECT_TRUE(QFileInfo(path(2)).isDir());
    EXPECT_EQ(testsupport::readFile(path(3)), QByteArray("copy and more"));
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .size(),
              4);
}

TEST(FileIdentity, OneFileReachedThroughALinkOrAnotherSpellingIsTheSameFile)
{
    QTemporaryDir folder;
    const QString real = folder.filePath(QStringLiteral("real"));
    const QString link = folder.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QDir().mkdir(real));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(testsupport::writeFile(real + QStringLiteral("/a.lx3"), "x"));
    struct Case
    {
        QString a;
        QString b;
        bool same;
    } const cases[] = {
        {real + QStringLiteral("/a.lx3"), link + QStringLiteral("/a.lx3"), true},
        {real + QStringLiteral("/a.lx3"), real + QStringLiteral("/./a.lx3"), true},
        {real + QStringLiteral("/a.lx3"), real + QStringLiteral("//a.lx3"), true},
        // A file not written yet, in a folder reached through the link.
        {real + QStringLiteral("/new.lx3"), link + QStringLiteral("/new.lx3"), true},
        {real + QStringLiteral("/a.lx3"), real + QStringLiteral("/A.lx3"), false},
        {QString(), QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSameFile(c.a, c.b), c.same) << c.a.toStdString() << " " << c.b.toStdString();
}

TEST(AppFolders, UserFoldersFollowTheXdgVariablesAndAreCreated)
{
    QTemporaryDir root;
    ScopedEnvironment data("XDG_DATA_HOME", root.filePath(QStringLiteral("d")).toLocal8Bit());
    ScopedEnvironment config("XDG_CONFIG_HOME", root.filePath(QStringLiteral("c")).toLocal8Bit());
    EXPECT_EQ(GetUserDataDirectory(), root.filePath(QStringLiteral("d/Lumexa")));
    EXPECT_EQ(GetUserConfigDirectory(), root.filePath(QStringLiteral("c/Lumexa")));
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("d/Lumexa"))).exists());

    // Reading holidays needs only the path: nothing is created for it.
    EXPECT_EQ(GetHolidayFolderPath(), root.filePath(QStringLiteral("d/Lumexa/ProjFile/Jieri")));
    EXPECT_FALSE(QDir(root.filePath(QStringLiteral("d/Lumexa/ProjFile"))).exists());
    EXPECT_EQ(GetHolidayFolder(), root.filePath(QStringLiteral("d/Lumexa/ProjFile/Jieri")));
    for (const char* sub : {"ProjFile", "ProjFile/Hypertext", "ProjFile/Jieri"})
        EXPECT_TRUE(QDir(root.filePath(QStringLiteral("d/Lumexa/") + QLatin1String(sub))).exists());
}

TEST(AppFolders, WithoutAUsableHomeNothingIsWritten)
{
    struct Case
    {
        QByteArray dataHome;
        QByteArray home;
    };
    const Case cases[] = {
        {"not/absolute", ""},   {"not/absolute", "/"},
        {"not/absolute", "//"}, {"not/absolute", "relative/home"},
        {"/", "/tmp"}, // the variable wins over a usable home, and names the root
        {"/.", "/tmp"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment data("XDG_DATA_HOME", c.dataHome);
        ScopedEnvironment homeVariable("HOME", c.home);
        EXPECT_TRUE(GetUserDataDirectory().isEmpty())
            << c.dataHome.constData() << " " << c.home.constData();
        EXPECT_TRUE(GetProjectDirectory().isEmpty());
        CreateProjectFolders(); // must not create anything relative to the current folder
        EXPECT_FALSE(QDir(QStringLiteral("Lumexa")).exists());
    }
}

TEST(AppFolders, ProgramFoldersSitBesideTheExecutable)
{
    const QDir bin(GetExecutableDirectory());
    EXPECT_EQ(GetAppDirectory(),
              QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/lumexa"))));
    EXPECT_EQ(GetPluginDirectory(),
              QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../lib/lumexa/plugins"))));
    EXPECT_FALSE(GetAppDirectory().endsWith(QLatin1Char('/')));
    EXPECT_EQ(GetProductVersionName(), QStringLiteral("Lumexa v1.02.973"));
}

mode_t folderMode(const QString& path)
{
    struct stat found = {};
    return ::lstat(QFile::encodeName(path).constData(), &found) == 0 ? found.st_mode & 07777 : 0;
}

TEST(PrivateFolder, MadeForThisUserAloneWhateverTheUmask)
{
    QTemporaryDir parent;
    const QString made = parent.filePath(QStringLiteral("made"));
    const mode_t umask = ::umask(0);
    const PrivateFolderFault fault = makePrivateFolder(made);
    ::umask(umask);
    EXPECT_EQ(fault, PrivateFolderFault::None);
    EXPECT_EQ(folderMode(made), mode_t(0700));
    // Made once, it is taken again as it is.
    EXPECT_EQ(makePrivateFolder(made), PrivateFolderFault::None);
}

// A folder near the top of the file system that another user owns; empty when there is none. In
// a user namespace (`unshare -r`) the folders of users it does not map count as another's.
QString foundFolderOfAnotherUser()
{
    QStringList level{QStringLiteral("/")};
    for (int depth = 0; depth <= 3 && !level.isEmpty(); ++depth) {
        QStringList below;
        for (const QString& folder : level) {
            struct stat found = {};
            if (::lstat(QFile::encodeName(folder).constData(), &found) == 0 &&
                S_ISDIR(found.st_mode) && found.st_uid != ::geteuid())
                return folder;
            // The kernel's own trees change under the walk and hold no user's folder.
            if (folder == u"/proc" || folder == u"/sys" || folder == u"/dev")
                continue;
            for (const QString& name :
                 QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
                below.append(QDir(folder).filePath(name));
        }
        level = below;
    }
    return {};
}

// A folder another user owns: one the administrator gives away, else one that is there already
// (the administrator of a user namespace cannot give a folder to a user it does not map).
QString folderOfAnotherUser(const QString& made)
{
    if (::geteuid() == 0 && QDir().mkdir(made) &&
        ::chown(QFile::encodeName(made).constData(), 65534, 65534) == 0)
        return made;
    return foundFolderOfAnotherUser();
}

TEST(PrivateFolder, WhatAnotherUserCouldReachIsRefusedAndLeftAsItIs)
{
    QTemporaryDir parent;
    const auto folder = [&](const char* name, mode_t mode) {
        const QString path = parent.filePath(QString::fromLatin1(name));
        QDir().mkdir(path);
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    };
    const QString own = folder("own", 0700);
    const QString link = parent.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(own, link));
    const QString file = parent.filePath(QStringLiteral("file"));
    ASSERT_TRUE(testsupport::writeFile(file, "x"));
    const QString othersFolder = folderOfAnotherUser(parent.filePath(QStringLiteral("others")));
    struct Case
    {
        const char* what;
        QString path;
        PrivateFolderFault fault;
    };
    std::vector<Case> cases = {
        {"open to everyone", folder("open", 0777), PrivateFolderFault::OpenToOthers},
        {"readable by the group", folder("group", 0750), PrivateFolderFault::OpenToOthers},
        {"a link to a folder of this user's", link, PrivateFolderFault::NotAFolder},
        {"a file", file, PrivateFolderFault::NotAFolder},
        {"in a missing folder", parent.filePath(QStringLiteral("missing/folder")),
         PrivateFolderFault::CannotMake},
    };
    if (!othersFolder.isEmpty())
        cases.push_back({"another user's", othersFolder, PrivateFolderFault::OtherOwner});
    for (const Case& c : cases) {
        const mode_t before = folderMode(c.path);
        EXPECT_EQ(makePrivateFolder(c.path), c.fault) << c.what;
        EXPECT_EQ(folderMode(c.path), before) << c.what;
    }
    if (othersFolder.isEmpty())
        GTEST_SKIP() << "another user's folder is not checked: this user cannot give a folder "
                        "away and owns every folder near the top of the file system";
}

TEST(Profile, ValuesSurviveAReopen)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("profile.ini"));
    {
        Profile profile(path);
        profile.WriteProfileInt(QStringLiteral("Recent File List"), QStringLiteral("Count"), 4);
        profile.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Look"),
                                   QStringLiteral(u"经典"));
        profile.WriteProfileBinary(QStringLiteral("Workspace"), QStringLiteral("State"),
                                   QByteArray("\0\1\2", 3));
        EXPECT_TRUE(profile.sync());
    }
    Profile reopened(path);
    EXPECT_EQ(
        reopened.GetProfileInt(QStringLiteral("Recent File List"), QStringLiteral("Count"), 0), 4);
    EXPECT_EQ(reopened.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Look"), 7), 7);
    EXPECT_EQ(reopened.GetProfileString(QStringLiteral("Settings"), QStringLiteral("Look")),
              QStringLiteral(u"经典"));
    EXPECT_EQ(reopened.GetProfileBinary(QStringLiteral("Workspace"), QStringLiteral("State")),
              QByteArray("\0\1\2", 3));
}

// Without a per-user folder the profile must not fall back to a place of its own (QSettings
// would take one from HOME: the root folder, or a path relative to the current folder).
TEST(Profile, WithoutAUsableFolderValuesStayInMemory)
{
    QTemporaryDir current;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", "relative/config");
        ScopedEnvironment home("HOME", "relative/home");
        Profile profile;
        profile.WriteProfileInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"),
                                212);
        EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Workspace"),
                                        QStringLiteral("ApplicationLook"), 0),
                  212);
        EXPECT_EQ(profile.GetProfileString(QStringLiteral("Workspace"), QStringLiteral("None"),
                                           QStringLiteral("default")),
                  QStringLiteral("default"));
        EXPECT_FALSE(profile.sync());
    }
    QCoreApplication::processEvents(); // QSettings writes on a later event as well
    QDir::setCurrent(previous);
    EXPECT_EQ(QDir(current.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

class RecordingRunner : public CommandRunner
{
public:
    CommandResult run(const QString& program, const QStringList& arguments, int) override
    {
        calls.append(QStringList{program} + arguments);
        return {true, true, 0, "ok"};
    }
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        calls.append(QStringList{program} + arguments);
        return true;
    }
    QList<QStringList> calls;
};

TEST(CommandRunner, ArgumentsArePassedAsAListNeverThroughAShell)
{
    const CommandResult echoed = commandRunner().run(
        QStringLiteral("echo"), {QStringLiteral("a; rm -rf x"), QStringLiteral("$HOME")}, 5000);
    EXPECT_TRUE(echoed.started);
    EXPECT_EQ(echoed.exitCode, 0);
    EXPECT_EQ(echoed.output, QByteArray("a; rm -rf x $HOME\n"));

    EXPECT_FALSE(commandRunner().run(QStringLiteral("/no/such/program"), {}, 1000).started);

    RecordingRunner fake;
    setCommandRunner(&fake);
    commandRunner().run(QStringLiteral("ping"),
                        {QStringLiteral("-c"), QStringLiteral("4"), QStringLiteral("127.0.0.1")},
                        100);
    setCommandRunner(nullptr);
    ASSERT_EQ(fake.calls.size(), 1);
    EXPECT_EQ(fake.calls.front(), (QStringList{QStringLiteral("ping"), QStringLiteral("-c"),
                                               QStringLiteral("4"), QStringLiteral("127.0.0.1")}));
}

} // namespace
