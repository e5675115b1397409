// The log pane's width kept between runs.

#include "shell/frame/log_pane/log_pane_width.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LogPaneWidth, StoredAsFourLittleEndianBytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("OutwindowTemp.bin"));
    ASSERT_TRUE(SaveLogPaneWidth(420, path));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("\xA4\x01\x00\x00", 4));
    EXPECT_EQ(ReadLogPaneWidth(path), 420);
}

TEST(LogPaneWidth, AnythingOutside20To1000ReadsAs300)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("OutwindowTemp.bin"));
    struct Case
    {
        QByteArray bytes;
        int width;
    };
    const Case cases[] = {
        {QByteArray("\x14\x00\x00\x00", 4), 20},      {QByteArray("\xE8\x03\x00\x00", 4), 1000},
        {QByteArray("\x13\x00\x00\x00", 4), 300},     {QByteArray("\xE9\x03\x00\x00", 4), 300},
        {QByteArray("\xFF\xFF\xFF\xFF", 4), 300},     {QByteArray("\x90\x01\x00", 3), 300},
        {QByteArray("\x90\x01\x00\x00\x00", 5), 300},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        EXPECT_EQ(ReadLogPaneWidth(path), c.width) << c.bytes.toHex().constData();
    }
    EXPECT_EQ(ReadLogPaneWidth(folder.filePath(QStringLiteral("missing.bin"))), 300);
}

} // namespace
