// One Lumexa per session: a later start brings the first one forward and ends with exit code 0.

#include "shell/app/single_instance_guard.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>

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
