// A save on a full or read-only disk fails, says why, and leaves the file saved before exactly as
// it was, with no temporary file beside it: on a real file system of the test's own.

#include "platform/atomic_file.h"
#include "tests/support/scratch_file_system.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kPage = 4096;

// Everything in the folder but the file system's filler.
QStringList filesIn(const QString& folder)
{
    QStringList files =
        QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    files.removeAll(QStringLiteral(".filler"));
    return files;
}

class AtomicFileOnAFullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!disk.problem().isEmpty())
            GTEST_SKIP() << disk.problem().toStdString();
    }

    // Empties the disk but for an earlier file of `earlier` (none when null).
    void startOver(const QByteArray* earlier)
    {
        disk.releaseFiller();
        for (const QString& file : filesIn(disk.path())) {
            ASSERT_TRUE(QFile::remove(disk.path() + u'/' + file));
        }
        if (earlier) {
            ASSERT_TRUE(writeFileAtomically(target(), *earlier));
        }
    }

    QString target() const { return disk.path() + QStringLiteral("/screen.lx3"); }

    testsupport::ScratchFileSystem disk{qint64(4) * 1024 * 1024};
};

TEST_F(AtomicFileOnAFullDisk, AFailedWriteKeepsTheEarlierFileAndLeavesNothingBehind)
{
    const QByteArray earlierFile(6000, 'e');
    for (const qint64 size : {qint64(1), kPage - 1, kPage, 16 * kPage / 4, 256 * kPage}) {
        for (const bool withEarlier : {false, true}) {
            // No room at all, and room for the whole pages of all but the last of the file.
            for (const qint64 room : {qint64(0), (size - 1) / kPage * kPage}) {
                SCOPED_TRACE(testing::Message() << size << " bytes, room " << room
                                                << (withEarlier ? ", over an earlier file" : ""));
                startOver(withEarlier ? &earlierFile : nullptr);
                ASSERT_TRUE(disk.leaveFree(room));

                const FileWriteResult written =
                    writeFileAtomically(target(), QByteArray(size, 'n'));
                EXPECT_FALSE(written.ok);
                EXPECT_FALSE(written.error.isEmpty());
                if (withEarlier) {
                    EXPECT_EQ(testsupport::readFile(target()), earlierFile);
                    EXPECT_EQ(filesIn(disk.path()), QStringList{QStringLiteral("screen.lx3")});
                } else {
                    EXPECT_TRUE(filesIn(disk.path()).isEmpty());
                }
            }
        }
    }
}

// An empty file needs no room: it is written even on a full disk.
TEST_F(AtomicFileOnAFullDisk, AnEmptyFileIsWrittenWithoutRoom)
{
    const QByteArray earlierFile(6000, 'e');
    startOver(&earlierFile);
    ASSERT_TRUE(disk.leaveFree(0));
    EXPECT_TRUE(writeFileAtomically(target(), QByteArray()).ok);
    EXPECT_TRUE(QFileInfo(target()).exists());
    EXPECT_EQ(QFileInfo(target()).size(), 0);
    EXPECT_EQ(filesIn(disk.path()), QStringList{QStringLiteral("screen.lx3")});
}

TEST_F(AtomicFileOnAFullDisk, AReadOnlyDiskKeepsTheEarlierFile)
{
    const QByteArray earlierFile(6000, 'e');
    startOver(&earlierFile);
    ASSERT_TRUE(disk.setReadOnly(true));
    const FileWriteResult written = writeFileAtomically(target(), "new");
    ASSERT_TRUE(disk.setReadOnly(false));
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.isEmpty());
    EXPECT_EQ(testsupport::readFile(target()), earlierFile);
    EXPECT_EQ(filesIn(disk.path()), QStringList{QStringLiteral("screen.lx3")});
}

} // namespace
