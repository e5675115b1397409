// The lxtool commands that write a file the user names, on a disk that fills up: each keeps the
// file as it was, leaves nothing beside it, and gives the path and the system's reason. Run as the
// real tool, under a file size limit that fails its writes as a full disk does.

#include "tests/support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

TEST(LxtoolWriters, OnAFullDiskTheFileStaysAndTheSystemsReasonIsGiven)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(u"movie.swf"_s);
    ASSERT_TRUE(testsupport::writeFile(picture, "FWS"));
    // %1 stands for the file written.
    struct Case
    {
        const char* command;
        QStringList arguments;
        QByteArray earlier;
    };
    const Case cases[] = {
        {"srcd-write", {u"srcd-write"_s, u"%1"_s, u"CardType=40"_s}, "an earlier configuration"},
        {"effect-list --save",
         {u"effect-list"_s, u"1:x,"_s, u"--save"_s, u"%1"_s},
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<EffectCombin>::{A[x]}</EffectCombin>"},
        {"bg-library add",
         {u"bg-library"_s, u"add"_s, u"%1"_s, u"Movie"_s, u"3"_s, u"0"_s, picture},
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BackgroundType>\r\n"
         "<Type001 Counts=\"1\" TypeName=\"a\" FileType=\"Swf\" Speed=\"5\" Select=\"0\">"
         "/a.swf</Type001>\r\n</BackgroundType>\r\n"},
    };
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        QTemporaryDir disk;
        const QString target = disk.filePath(u"file.xml"_s);
        ASSERT_TRUE(testsupport::writeFile(target, c.earlier));
        QStringList arguments = c.arguments;
        arguments.replaceInStrings(u"%1"_s, target);
        testsupport::ToolRun run;
        {
            const testsupport::FileSizeLimit full(16);
            run = testsupport::runLxtool(arguments);
        }
        EXPECT_EQ(run.exitCode, 1);
        const QString told = QString::fromLocal8Bit(run.err);
        EXPECT_TRUE(told.contains(target) && told.contains(reason)) << told.toStdString();
        EXPECT_EQ(testsupport::readFile(target), c.earlier);
        EXPECT_EQ(
            QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"file.xml"_s});
    }
}

} // namespace
