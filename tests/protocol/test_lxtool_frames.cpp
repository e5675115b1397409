#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::runLxtool;
using testsupport::ToolRun;

TEST(LxtoolFrames, FramePrintsTheFrameInHex)
{
    const ToolRun serial =
        runLxtool({"frame", "--dialect", "0", "--code", "0x04", "--seq", "0x1234"});
    EXPECT_EQ(serial.exitCode, 0);
    EXPECT_EQ(serial.lines(), QStringList{"4c5800140c00123400000400002c000000013aaa"});

    const ToolRun screenAddress = runLxtool({"frame", "--dialect", "1", "--code", "2", "--w1", "1",
                                             "--w0", "9", "--payload", "010203"});
    EXPECT_EQ(screenAddress.exitCode, 0);
    EXPECT_EQ(screenAddress.lines(), QStringList{"4c58020001"
                                                 "2c00"
                                                 "0003"
                                                 "0186"
                                                 "010203"
                                                 "aa"
                                                 "30303030303030303030303030303030"});

    EXPECT_EQ(runLxtool({"frame", "--dialect", "4", "--code", "1"}).exitCode, 1);
    EXPECT_EQ(runLxtool({"frame", "--dialect", "0", "--code", "256"}).exitCode, 2);
    // Digits of another script are not hexadecimal digits: refused, not dropped.
    for (const QString& payload :
         {QStringLiteral("0"), QStringLiteral("zz"), QStringLiteral("\u0663\u0663")}) {
        EXPECT_EQ(
            runLxtool({"frame", "--dialect", "0", "--code", "4", "--payload", payload}).exitCode, 2)
            << payload.toStdString();
    }
}

TEST(LxtoolFrames, SeriesPrintsOneFrameALine)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("default.lxs"));
    // A screen image names its header length (200) in bytes 11..12; 2001 body bytes make 3 blocks.
    QByteArray image("HS");
    image += QByteArray(9, 0) + QByteArray("\x00\xC8", 2) + QByteArray(187, 0x11) +
             QByteArray(2001, 0x22);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();

    const ToolRun zeroTail = runLxtool({"series", path, "--dialect", "3", "--seq", "7"});
    EXPECT_EQ(zeroTail.exitCode, 0);
    ASSERT_EQ(zeroTail.lines().size(), 6);
    EXPECT_EQ(zeroTail.lines().first(), "4c58080007000300000160aa30303030303030303030303030303030");
    EXPECT_EQ(zeroTail.lines().last(), "4c580f0007000400000168aa30303030303030303030303030303030");
    EXPECT_EQ(runLxtool({"series", path, "--dialect", "2"}).lines().size(), 5);
    // A header of 2200 bytes leaves one body byte: nothing to send.
    EXPECT_EQ(runLxtool({"series", path, "--dialect", "0", "--header", "2200"}).exitCode, 1);
}

} // namespace
