#include "tests/support/test_support.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// lxtool opens and saves projects without any plug-in: the areas keep every stored value, their
// byte blobs included.
TEST(AreaProjectFile, AreasSavedWithoutTheirPluginsKeepTheirStoredAttributes)
{
    QTemporaryDir folder;
    const QString original = testsupport::dataFile(u"projects/areas-without-plugins.lx3"_s);
    const QString resaved = folder.filePath(u"resaved.lx3"_s);
    ASSERT_EQ(testsupport::runLxtool({u"project-resave"_s, original, resaved}).exitCode, 0);

    // The opened file's path is stored with its screen; the rest must not change.
    const auto dump = [](const QString& path) {
        const testsupport::ToolRun run = testsupport::runLxtool({u"tree-dump"_s, path});
        EXPECT_EQ(run.exitCode, 0);
        return QString::fromUtf8(run.out).replace(QRegularExpression(uR"(filepath="[^"]*")"_s),
                                                  u"filepath"_s);
    };
    const QString before = dump(original);
    const QString after = dump(resaved);
    EXPECT_TRUE(before.contains(u"CustomerBorderData=\"000000000008000000008255000255\""_s));
    EXPECT_TRUE(before.contains(u"Content=\"072101108108111\""_s));
    EXPECT_EQ(after, before);
}

} // namespace
