// What the program and its tools save keeps the file saved before when the disk is full: the
// project, the files of a USB-disk export and the settings file, on a real file system of the
// test's own.

#include "model/settings/system_settings.h"
#include "tests/support/scratch_file_system.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

using testsupport::runLxtool;

class SavesOnAFullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!disk.problem().isEmpty())
            GTEST_SKIP() << disk.problem().toStdString();
        ASSERT_TRUE(folder.isValid());
        // About 6 KB, as a small project is.
        project = folder.filePath(u"project.lx3"_s);
        ASSERT_EQ(runLxtool({u"project-new"_s, project, u"--programs"_s, u"4"_s}).exitCode, 0);
    }

    // The file's bytes, and a check that they are still the same.
    QByteArray saved(const QString& name) const
    {
        return testsupport::readFile(disk.path() + u'/' + name);
    }

    testsupport::ScratchFileSystem disk{qint64(1024) * 1024};
    QTemporaryDir folder;
    QString project;
};

TEST_F(SavesOnAFullDisk, AProjectSavedOverItsOlderCopyKeepsTheCopy)
{
    const QString copy = disk.path() + u"/project.lx3"_s;
    ASSERT_TRUE(QFile::copy(project, copy));
    const QByteArray older = saved(u"project.lx3"_s);
    ASSERT_GT(older.size(), 4096);
    ASSERT_TRUE(disk.leaveFree(0));

    const testsupport::ToolRun run = runLxtool({u"project-resave"_s, project, copy});
    EXPECT_EQ(run.exitCode, 1);
    // The system's reason reaches the user.
    EXPECT_TRUE(run.err.contains(std::strerror(ENOSPC))) << run.err.toStdString();
    EXPECT_EQ(saved(u"project.lx3"_s), older);
}

TEST_F(SavesOnAFullDisk, AnExportOverAnEarlierOneKeepsItsFiles)
{
    ASSERT_EQ(
        runLxtool({u"export"_s, project, u"--to"_s, disk.path(), u"--image-id"_s, u"1"_s}).exitCode,
        0);
    const QByteArray image = saved(u"default.lxs"_s);
    const QByteArray clock = saved(u"time.lxs"_s);
    ASSERT_FALSE(image.isEmpty());
    ASSERT_FALSE(clock.isEmpty());
    ASSERT_TRUE(disk.leaveFree(0));

    const testsupport::ToolRun run =
        runLxtool({u"export"_s, project, u"--to"_s, disk.path(), u"--image-id"_s, u"2"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_EQ(saved(u"default.lxs"_s), image);
    EXPECT_EQ(saved(u"time.lxs"_s), clock);
}

TEST_F(SavesOnAFullDisk, TheSettingsFileKeepsItsEarlierValues)
{
    const QString path = disk.path() + u"/settings.xml"_s;
    SystemSettings settings;
    ASSERT_TRUE(SaveSystemSettings(settings, path));
    const QByteArray earlier = saved(u"settings.xml"_s);
    ASSERT_TRUE(disk.leaveFree(0));

    settings.languageName = u"Chinese"_s;
    const FileWriteResult written = SaveSystemSettings(settings, path);
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.isEmpty());
    EXPECT_EQ(saved(u"settings.xml"_s), earlier);
}

} // namespace
