// One Lumexa per session: a later start brings the first one forward and ends with exit code 0.

#include "shell/app/single_instance_guard.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(SingleInstanceGuard, ALaterClaimAsksTheFirstToComeForward)
{
    QTemporaryDir folder;
    SingleInstanceGuard first(folder.path());
    int raised = 0;
    ASSERT_TRUE(first.Claim([&] { ++raised; }));

    SingleInstanceGuard second(folder.path());
    EXPECT_FALSE(second.Claim([] {}));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return raised == 1; }));

    // Once the first lets go, the session can be claimed again.
    first.Release();
    SingleInstanceGuard third(folder.path());
    EXPECT_TRUE(third.Claim([] {}));
}

TEST(SingleInstanceGuard, TheLockGoesWithTheProcessThatHeldIt)
{
    QTemporaryDir folder;
    const QString lockPath = folder.filePath(QStringLiteral("Lumexa.lock"));
    // A file left behind by an earlier start that crashed takes nothing from the next one.
    QFile leftover(lockPath);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("4242\nLumexa\n");
    leftover.close();

    // Another process takes the lock and keeps it for as long as it lives.
    QProcess holder;
    holder.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec 9<>\"$1\" && flock 9 && echo locked && exec sleep 60"),
                  QStringLiteral("sh"), lockPath});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return holder.canReadLine() || holder.waitForReadyRead(10); }));
    ASSERT_EQ(holder.readLine(), QByteArray("locked\n"));
    EXPECT_EQ(SessionLock(lockPath).tryLock(), SessionLock::Outcome::HeldElsewhere);
    SingleInstanceGuard whileHeld(folder.path());
    EXPECT_FALSE(whileHeld.Claim([] {}));

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    SingleInstanceGuard afterwards(folder.path());
    EXPECT_TRUE(afterwards.Claim([] {}));
}

TEST(SingleInstanceGuard, ALockThatCannotBeMadeLetsTheStartGoOn)
{
    QTemporaryDir folder;
    // The folder for the lock is a file: nothing can be made in it.
    const QString notAFolder = folder.filePath(QStringLiteral("plain-file"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    SessionLock lock(notAFolder + QStringLiteral("/Lumexa.lock"));
    EXPECT_EQ(lock.tryLock(), SessionLock::Outcome::Failed);
    EXPECT_EQ(lock.error(), ENOTDIR);
    SingleInstanceGuard guard(notAFolder);
    EXPECT_TRUE(guard.Claim([] {}));
}

TEST(SingleInstanceGuard, WithoutARuntimeFolderTheLockGoesIntoAFolderOfTheUsersOwn)
{
    QTemporaryDir temp;
    // No runtime folder: none is named, and where one would be made a file stands.
    const testsupport::ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", {});
    const testsupport::ScopedEnvironment tempFolder("TMPDIR", QFile::encodeName(temp.path()));
    const QString user = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    ASSERT_TRUE(testsupport::writeFile(temp.filePath(QStringLiteral("runtime-") + user), "x"));
    const QString lastResort = temp.filePath(QStringLiteral("lumexa-%1").arg(::getuid()));
    const QByteArray lastResortName = QFile::encodeName(lastResort);

    ASSERT_EQ(SingleInstanceGuard::defaultFolder(), lastResort);
    struct stat made = {};
    ASSERT_EQ(::lstat(lastResortName.constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, mode_t(0700));
    {
        SingleInstanceGuard guard(lastResort);
        EXPECT_TRUE(guard.Claim([] {}));
        EXPECT_TRUE(QFile::exists(lastResort + QStringLiteral("/Lumexa.lock")));
    }

    // Another user's folder cannot be made here without privileges: one that others may enter
    // and a link in its place stand for it.
    const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir(lastResort).removeRecursively());
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
    const std::function<bool()> placeStandIn[] = {
        [&] { return QDir().mkdir(lastResort) && ::chmod(lastResortName.constData(), 0777) == 0; },
        [&] { return QFile::link(elsewhere, lastResort); },
    };
    const QDir::Filters everything =
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden;
    for (const auto& place : placeStandIn) {
        QFile::remove(lastResort);
        QDir().rmdir(lastResort);
        ASSERT_TRUE(place());
        EXPECT_TRUE(SingleInstanceGuard::defaultFolder().isEmpty());
        // This start runs unguarded and leaves nothing there.
        SingleInstanceGuard guard(SingleInstanceGuard::defaultFolder());
        EXPECT_TRUE(guard.Claim([] {}));
        EXPECT_TRUE(QDir(lastResort).isEmpty(everything));
        EXPECT_TRUE(QDir(elsewhere).isEmpty(everything));
    }
}

TEST(SingleInstanceGuard, ASecondProgramStartExitsWithZero)
{
    const QString program = QStringLiteral(LUMEXA_BUILD_DIR "/bin/Lumexa");
    QProcess first;
    testsupport::startTool(first, program, {});
    ASSERT_TRUE(first.waitForStarted());
    const QString socket = SingleInstanceGuard::defaultFolder() + QStringLiteral("/Lumexa.socket");
    // However long the start takes on a loaded machine: ctest's timeout bounds the test.
    testsupport::processEventsUntil(
        [&] { return QFile::exists(socket) || first.state() == QProcess::NotRunning; },
        std::numeric_limits<int>::max());
    ASSERT_TRUE(QFile::exists(socket));

    QProcess second;
    testsupport::startTool(second, program, {});
    ASSERT_TRUE(second.waitForFinished(-1));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    first.waitForFinished(30000);
}

} // namespace
