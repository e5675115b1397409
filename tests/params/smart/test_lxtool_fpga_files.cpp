// The Smart settings file commands of the developer tool, on the shipped files and a user folder.

#include "params/smart/smart_file_list.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::runLxtool;

const QString kResources = QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources");

TEST(LxtoolFpgaFiles, FpgaFilePrintsNameKeyAndPayloadOrRefuses)
{
    const testsupport::ToolRun shipped =
        runLxtool({u"fpga-file"_s, kResources + u"/FPGAFile/FPGA-12.ss"_s});
    EXPECT_EQ(shipped.exitCode, 0);
    const QStringList lines = shipped.lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"valid 1"_s);
    EXPECT_EQ(lines[1], u"name Smart dual colour 32x16"_s);
    EXPECT_EQ(lines[2], u"key 12"_s);
    // Clock 6, dual colour, polarities 0 and 1, a 138 decoder, channels red and green twice.
    EXPECT_TRUE(lines[3].startsWith(u"payload 0601000101990000000010002008"_s))
        << qPrintable(lines[3]);

    QTemporaryDir folder;
    const QString negative = folder.filePath(u"negative.ss"_s);
    QByteArray payload(24, '\0');
    payload[14] = char(0xFE);
    payload[15] = payload[16] = payload[17] = char(0xFF);
    QFile file(negative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BuildFPGAFile(payload, {}));
    file.close();
    EXPECT_EQ(runLxtool({u"fpga-file"_s, negative}).lines().value(2), u"key -2"_s);

    const testsupport::ToolRun invalid =
        runLxtool({u"fpga-file"_s, kResources + u"/language/English.dll"_s});
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_EQ(invalid.lines(), QStringList{u"valid 0"_s});
}

TEST(LxtoolFpgaFiles, FpgaListPrintsBothFoldersInListOrder)
{
    QTemporaryDir user;
    const QString userFolder = user.filePath(u"FPGAFile"_s);
    ASSERT_TRUE(QDir().mkpath(userFolder));
    QByteArray payload(48, '\0');
    payload[14] = char(0x01);
    payload[15] = char(0x04); // 1025
    QFile file(userFolder + u"/FPGA-1025.ss"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BuildFPGAFile(payload, u"my module"_s));
    file.close();

    const testsupport::ToolRun run = runLxtool({u"fpga-list"_s, kResources, user.path()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines(), (QStringList{u"0 10 FPGA-10.ss Smart single red 16x16"_s,
                                        u"0 11 FPGA-11.ss Smart full colour 32x16"_s,
                                        u"0 12 FPGA-12.ss Smart dual colour 32x16"_s,
                                        u"1 1025 FPGA-1025.ss my module"_s}));
}

} // namespace
