#include "tests/support/test_support.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::runLxtool;
using testsupport::ToolRun;

TEST(LxtoolProject, NewScreenSurvivesAResaveAndHasAPreview)
{
    QTemporaryDir folder;
    const QString created = folder.filePath(u"new.lx3"_s);
    const QString resaved = folder.filePath(u"resaved.lx3"_s);
    ASSERT_EQ(runLxtool({u"project-new"_s, created, u"--programs"_s, u"3"_s}).exitCode, 0);
    ASSERT_EQ(runLxtool({u"project-resave"_s, created, resaved}).exitCode, 0);

    const ToolRun before = runLxtool({u"tree-dump"_s, created});
    const ToolRun after = runLxtool({u"tree-dump"_s, resaved});
    ASSERT_EQ(before.exitCode, 0);
    EXPECT_EQ(before.out.count("\n  Node level=2 type=1"), 3);
    EXPECT_EQ(after.out, before.out);

    const QString picture = folder.filePath(u"preview.png"_s);
    const ToolRun preview =
        runLxtool({u"screen-preview"_s, created, picture, u"--margin"_s, u"4"_s});
    EXPECT_EQ(preview.exitCode, 0);
    EXPECT_EQ(QImage(picture).size(), QSize(384, 100));
}

TEST(LxtoolProject, RefusesWhatItCannotOpenOrWrite)
{
    QTemporaryDir folder;
    const ToolRun broken =
        runLxtool({u"project-resave"_s, testsupport::dataFile(u"projects-broken/truncated.lx3"_s),
                   folder.filePath(u"out.lx3"_s)});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains("not a project file")) << broken.err.toStdString();
    EXPECT_EQ(runLxtool({u"project-new"_s, folder.filePath(u"none/x.lx3"_s)}).exitCode, 1);
    EXPECT_EQ(runLxtool({u"project-new"_s, folder.filePath(u"x.lx3"_s), u"--programs"_s, u"-1"_s})
                  .exitCode,
              2);
}

} // namespace
