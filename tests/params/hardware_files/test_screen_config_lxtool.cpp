// The screen configuration commands of the developer tool: an import printed field by field, and
// a configuration written from FIELD=VALUE arguments.

#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::dataFile;
using testsupport::runLxtool;

TEST(LxtoolScreenConfig, SrcdReadPrintsTheFormAndTheFieldsInFileOrder)
{
    const testsupport::ToolRun binary =
        runLxtool({u"srcd-read"_s, dataFile(u"srcd/binary-72.srcd"_s)});
    EXPECT_EQ(binary.exitCode, 0);
    const QStringList lines = binary.lines();
    ASSERT_EQ(lines.size(), 33);
    EXPECT_EQ(lines.mid(0, 4),
              (QStringList{u"form binary"_s, u"nCardType 31"_s, u"nDataPola 1"_s, u"nColor 2"_s}));
    EXPECT_TRUE(lines.contains(u"nUnitID 800"_s));
    EXPECT_TRUE(lines.contains(u"nFrequency 8"_s));
    EXPECT_EQ(lines.back(), u"m_nBottomHeight 0"_s);

    for (const char* refused : {"no-marker.srcd", "binary-71.srcd", "missing.srcd"}) {
        const testsupport::ToolRun run =
            runLxtool({u"srcd-read"_s, dataFile(u"srcd/"_s + QLatin1String(refused))});
        EXPECT_EQ(run.exitCode, 1) << refused;
        EXPECT_EQ(run.lines(), QStringList{u"refused"_s}) << refused;
    }
}

TEST(LxtoolScreenConfig, SrcdWriteSetsFieldsAndFailsWhereItCannotWrite)
{
    QTemporaryDir folder;
    const QString out = folder.filePath(u"out.srcd"_s);
    EXPECT_EQ(runLxtool({u"srcd-write"_s, out, u"CardType=40"_s, u"BtnSetting2=300"_s,
                         u"m_nDownHeight=-3"_s})
                  .exitCode,
              0);
    const QStringList lines = runLxtool({u"srcd-read"_s, out}).lines();
    EXPECT_EQ(lines.value(0), u"form xml"_s);
    EXPECT_TRUE(lines.contains(u"nCardType 40"_s));
    EXPECT_TRUE(lines.contains(u"nBtnSetting2 44"_s));
    EXPECT_EQ(lines.value(32), u"m_nBottomHeight -3"_s);

    const testsupport::ToolRun failed =
        runLxtool({u"srcd-write"_s, folder.filePath(u"no-folder/out.srcd"_s)});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains("cannot write"));
}

} // namespace
