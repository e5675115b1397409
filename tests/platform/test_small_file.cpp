// The one reader of files that users, projects and settings name: it reads regular files of at
// most the caller's size whole, and refuses everything else at once with the reason.

#include "platform/small_file.h"

#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class SmallFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString path(const QString& name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

// The probe tells the same without reading the file, and a missing file apart from one that is
// there.
TEST_F(SmallFileTest, ReadsRegularFilesUpToTheCapAndRefusesTheRest)
{
    const QByteArray content = "0123456789";
    ASSERT_TRUE(testsupport::writeFile(path(u"ten"_s), content));
    ASSERT_TRUE(testsupport::writeFile(path(u"empty"_s), {}));
    ASSERT_TRUE(QFile::link(path(u"ten"_s), path(u"link"_s)));
    // A named pipe nobody writes to: opening it for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(u"pipe"_s)).constData(), 0600), 0)
        << std::strerror(errno);
    struct Case
    {
        const char* name;
        QString path;
        qint64 largest;
        FileReadFault fault;
        QByteArray bytes = {};
        bool missing = false;
    };
    const Case cases[] = {
        {"a regular file", path(u"ten"_s), 100, FileReadFault::None, content},
        {"exactly the cap", path(u"ten"_s), 10, FileReadFault::None, content},
        {"one byte over the cap", path(u"ten"_s), 9, FileReadFault::TooLarge},
        {"an empty file", path(u"empty"_s), 0, FileReadFault::None},
        {"a link to a regular file", path(u"link"_s), 10, FileReadFault::None, content},
        {"a named pipe", path(u"pipe"_s), 100, FileReadFault::NotRegular},
        {"a device that never ends", u"/dev/zero"_s, 100, FileReadFault::NotRegular},
        {"a folder", m_folder.path(), 100, FileReadFault::NotRegular},
        // A system file that gives no size has bytes past it: the read sees it change.
        {"a file with bytes past its size", u"/proc/self/status"_s, 1 << 20,
         FileReadFault::CannotRead},
        {"a missing file", path(u"missing"_s), 100, FileReadFault::CannotOpen, {}, true},
        {"below a file", path(u"ten/below"_s), 100, FileReadFault::CannotOpen, {}, true},
        {"no name", QString(), 100, FileReadFault::CannotOpen, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SmallFileRead read = readSmallRegularFile(c.path, c.largest);
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(bool(read), c.fault == FileReadFault::None);
        EXPECT_EQ(read.bytes, c.bytes);
        const SmallFileProbe probe = probeSmallRegularFile(c.path, c.largest);
        EXPECT_EQ(probe.fault, c.fault);
        EXPECT_EQ(probe.missing, c.missing);
        EXPECT_EQ(probe.refused(), c.fault != FileReadFault::None && !c.missing);
    }
    EXPECT_EQ(readSmallRegularFile(path(u"missing"_s), 100).error, ENOENT);
}

TEST_F(SmallFileTest, AFileThatChangesSizeWhileReadIsRefused)
{
    const QString name = path(u"changing"_s);
    const QByteArray content = "0123456789";
    for (const QByteArray& changed : {QByteArray(content + "more"), content.first(4)}) {
        SCOPED_TRACE(changed.constData());
        ASSERT_TRUE(testsupport::writeFile(name, content));
        SmallFile file(name, 100);
        ASSERT_EQ(file.fault(), FileReadFault::None);
        ASSERT_EQ(file.size(), content.size());
        // Written in place, as another program appending or truncating would.
        QFile writer(name);
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(writer.write(changed), changed.size());
        writer.close();
        QByteArray bytes(content.size(), '\0');
        EXPECT_FALSE(file.readWhole(bytes.data()));
        EXPECT_EQ(file.fault(), FileReadFault::CannotRead);
        EXPECT_EQ(file.error(), 0);
    }
}

} // namespace
