// The names of new screens, programs, areas and pasted screens, and the file name a screen's
// text becomes.

#include "editor/tree/tree_names.h"
#include "tests/editor/editor_test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TreeNames : public testing::Test
{
protected:
    void SetUp() override { testsupport::loadLanguage(u"English"_s); }
    QTemporaryDir folder;
};

TEST_F(TreeNames, ScreensTakeTheFirstNumberNoFileAndNoRootHolds)
{
    struct Case
    {
        bool cross;
        QStringList roots;
        QStringList files;
        QString expected;
    } const cases[] = {
        {false, {}, {}, u"Screen-1"_s},
        {false, {u"Screen-1"_s}, {}, u"Screen-2"_s},
        {false, {}, {u"Screen-1.lx3"_s}, u"Screen-2"_s},
        {false, {u"Screen-2"_s, u"Screen-1"_s}, {}, u"Screen-3"_s},
        // One number space for both kinds, and only the number counts.
        {false, {u"Cross screen-1"_s}, {}, u"Screen-2"_s},
        {true, {u"Screen-1"_s, u"mine-2"_s}, {}, u"Cross screen-3"_s},
        // A text without a number after its hyphen reads as 0 and blocks nothing.
        {false, {u"Screen-"_s, u"Screen-x1"_s}, {}, u"Screen-1"_s},
    };
    for (const Case& c : cases) {
        QTemporaryDir project;
        for (const QString& file : c.files)
            ASSERT_TRUE(testsupport::writeFile(QDir(project.path()).filePath(file), "x"));
        EXPECT_EQ(MakeScreenName(c.cross, c.roots, project.path()), c.expected)
            << c.roots.join(u',').toStdString();
    }
}

TEST_F(TreeNames, ProgramsAreasAndCopiesTakeTheirSmallestFreeNumber)
{
    EXPECT_EQ(MakeProgramName({u"Program-1"_s, u"Program-3"_s}), u"Program-2"_s);
    EXPECT_EQ(MakeProgramName({u"other-1"_s}), u"Program-2"_s);
    // Areas compare whole texts, case and all.
    EXPECT_EQ(MakeAreaName(7, {u"Temperature-1"_s, u"temperature-2"_s}), u"Temperature-2"_s);
    EXPECT_EQ(MakeCopyName(u"A"_s, {u"A"_s}), u"A(0)"_s);
    EXPECT_EQ(MakeCopyName(u"A"_s, {u"A"_s, u"A(0)"_s}), u"A(1)"_s);
    EXPECT_EQ(MakeCopyName(u"A"_s, {u"A"_s, u"A(1)"_s, u"A(0)"_s}), u"A(2)"_s);
}

TEST_F(TreeNames, ExcelAndFlashAreasKeepTheirWordInEveryLanguage)
{
    for (const QString& language : {u"English"_s, u"简体中文"_s}) {
        testsupport::loadLanguage(language);
        EXPECT_EQ(MakeAreaName(9, {}), u"Excel-1"_s);
        EXPECT_EQ(MakeAreaName(10, {u"SWF-1"_s}), u"SWF-2"_s);
        EXPECT_FALSE(GetAreaKindName(1).isEmpty());
        EXPECT_EQ(GetAreaKindName(13), QString());
    }
    testsupport::loadLanguage(u"简体中文"_s);
    EXPECT_EQ(MakeAreaName(4, {}), u"数字时钟-1"_s);
}

TEST_F(TreeNames, FileNamesLoseTheCharactersAFileNameMayNotHold)
{
    EXPECT_EQ(SanitizeFileName(u"a*b\\c/d:e?f<g>h|i\"j k"_s), u"abcdefghij k"_s);
    EXPECT_EQ(ScreenFilePath(u"/p"_s, u"sc:reen"_s), u"/p/screen.lx3"_s);
    struct Case
    {
        QString text;
        int number;
    } const cases[] = {{u"Screen-12"_s, 12}, {u"a-b-7x"_s, 7}, {u"Screen"_s, 0},
                       {u"Screen-"_s, 0},    {u"x- 3"_s, 0},   {u"x--4"_s, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(TrailingNumber(c.text), c.number) << c.text.toStdString();
}

} // namespace
