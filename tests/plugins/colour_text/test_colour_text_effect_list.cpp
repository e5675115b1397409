// The effect list and the combinations file: the movie's style reply, the combinations text read
// and written, the list the editor shows, and combination files that are missing, broken or
// written by someone else.

#include "plugins/colour_text/combinations/colour_text_combination_file.h"
#include "plugins/colour_text/effects/colour_text_effect_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace colour_text;

std::vector<MovieStyle> stylesNamed(const QStringList& names)
{
    std::vector<MovieStyle> styles;
    for (const QString& name : names)
        styles.push_back({1, 30, name, name});
    return styles;
}

QStringList namesOf(const std::vector<MovieStyle>& styles)
{
    QStringList names;
    for (const MovieStyle& style : styles)
        names << style.name;
    return names;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(EffectStyleReply, TokensEndAtTheirCommaAndTheLastIsNotAStyle)
{
    struct Case
    {
        const char16_t* reply;
        QStringList names;
    };
    const Case cases[] = {
        {u"1:a,2:b,", {"a"}},                  // the trailing comma goes first
        {u"1:a,2:b,3:c", {"a", "b"}},          // the text after the last comma is not used
        {u",,1:a,2:b,,3:c,,", {"a", "b", ""}}, // only the ends are stripped
        {u"1:a::x,end", {"a::x"}},             // the name starts after the first colon
        {u"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(ParseStyleReply(c.reply)), c.names)
            << QStringView(c.reply).toString().toStdString();
}

TEST(EffectStyleReply, NumberHoldsFrameInItsLowHalfAndPeriodInItsHigh)
{
    const std::vector<MovieStyle> styles = ParseStyleReply(u"65537:a,4294967295:b,x,end");
    ASSERT_EQ(styles.size(), 3u);
    EXPECT_EQ(styles[0].frame, 1);
    EXPECT_EQ(styles[0].period, 1);
    EXPECT_EQ(styles[1].frame, 0xFFFF);
    EXPECT_EQ(styles[1].period, 0xFFFF);
    EXPECT_EQ(styles[2].frame, 0); // no number at all
    EXPECT_EQ(styles[2].name, u"x");
    EXPECT_TRUE(IsStyleReply(u"getstyle"));
    EXPECT_FALSE(IsStyleReply(u"GetStyles"));
}

TEST(CombinationText, GroupsAreReadAndResolvedAgainstTheStyles)
{
    std::vector<EffectCombination> read = ParseCombinationText(u"::{A[x][y]}{B[z]}");
    ResolveCombinations(read, stylesNamed({"x", "z"}));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, u"A");
    ASSERT_EQ(read[0].steps.size(), 2u);
    EXPECT_EQ(read[0].steps[0].style, 0);
    EXPECT_EQ(read[0].steps[1].effectName, u"y");
    EXPECT_EQ(read[0].steps[1].style, -1);
    EXPECT_EQ(read[1].steps[0].style, 1);
    // The unresolved step is dropped on writing.
    EXPECT_EQ(CombinationText(read, stylesNamed({"x", "z"})), u"::{A[x]}{B[z]}");
}

TEST(CombinationText, MalformedTextsGiveWhatTheirWholeGroupsHold)
{
    struct Case
    {
        const char16_t* text;
        QStringList names;
    };
    const Case cases[] = {
        {u"{A[x]}{B[y]}", {}},          // a group at the very start is not read
        {u"::{A}{B[y]}", {"B"}},        // a group without a step is skipped
        {u"::{A[x]}{B[y]", {"A"}},      // an unfinished group ends the reading
        {u"::{A[x}{B[y]}", {"A", "B"}}, // A's step has no "]" inside its group
        {u"::}{A[x]}", {"A"}},          {u"", {}},
    };
    for (const Case& c : cases) {
        QStringList names;
        for (const EffectCombination& combination : ParseCombinationText(c.text))
            names << combination.name;
        EXPECT_EQ(names, c.names) << QStringView(c.text).toString().toStdString();
    }
    EXPECT_TRUE(ParseCombinationText(u"::{A[x}{B[y]}")[0].steps.empty());
}

TEST(CombinationText, NamesKeepNoCharacterOfTheGrammar)
{
    std::vector<EffectCombination> combinations{{"A{1}[2]", {{"x", 0}}}};
    const QString text = CombinationText(combinations, stylesNamed({"x"}));
    EXPECT_EQ(text, u"::{A12[x]}");
    EXPECT_EQ(ParseCombinationText(text)[0].name, u"A12");
}

TEST(EffectList, CombinationsFollowTheStylesWhenShown)
{
    const QStringList builtIns{"Wave", "Swing"};
    const std::vector<EffectCombination> combinations{{"A", {}}};
    const auto kinds = [](const std::vector<EffectListEntry>& list) {
        QStringList texts;
        for (const EffectListEntry& entry : list)
            texts << entry.text;
        return texts;
    };
    EXPECT_EQ(kinds(BuildEffectList(builtIns, stylesNamed({"x"}), combinations,
                                    CombinationsShown::WithTwoStyles)),
              (QStringList{"Wave", "Swing", "x"}));
    EXPECT_EQ(kinds(BuildEffectList(builtIns, stylesNamed({"x", "y"}), combinations,
                                    CombinationsShown::WithTwoStyles)),
              (QStringList{"Wave", "Swing", "x", "y", "A"}));
    EXPECT_EQ(kinds(BuildEffectList(builtIns, stylesNamed({"x"}), combinations,
                                    CombinationsShown::Always)),
              (QStringList{"Wave", "Swing", "x", "A"}));
}

class CombinationFile : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("EffectCombin.xml")); }
    QTemporaryDir m_dir;
};

TEST_F(CombinationFile, SavedCombinationsReadBack)
{
    const std::vector<MovieStyle> styles = stylesNamed({"x", "y&<z"});
    std::vector<EffectCombination> combinations{{"A", {{"x", 0}, {"y&<z", 1}}}, {"B", {{"x", 0}}}};
    ASSERT_EQ(SaveEffectCombinations(path(), combinations, styles), QString());
    EXPECT_TRUE(readAll(path()).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    std::optional<std::vector<EffectCombination>> read = LoadEffectCombinations(path());
    ASSERT_TRUE(read);
    ResolveCombinations(*read, styles);
    EXPECT_EQ(*read, combinations);
}

TEST_F(CombinationFile, OtherContentOfTheDocumentIsKept)
{
    writeAll(path(),
             "<?xml version=\"1.0\"?>\r\n<root>\r\n<Other a=\"1\">keep</Other>\r\n</root>\r\n");
    ASSERT_EQ(SaveEffectCombinations(path(), {{"A", {{"x", 0}}}}, stylesNamed({"x"})), QString());
    const QByteArray written = readAll(path());
    EXPECT_TRUE(written.contains("<Other a=\"1\">keep</Other>"));
    ASSERT_TRUE(LoadEffectCombinations(path()));
    // Saving again replaces the text rather than adding a second element.
    ASSERT_EQ(SaveEffectCombinations(path(), {}, {}), QString());
    EXPECT_EQ(readAll(path()).count("EffectCombin>"), 2);
    EXPECT_TRUE(LoadEffectCombinations(path())->empty());
}

TEST_F(CombinationFile, MissingOrEmptyFilesLeaveTheListAsItIs)
{
    EXPECT_FALSE(LoadEffectCombinations(path()));
    writeAll(path(), "<EffectCombin></EffectCombin>");
    EXPECT_FALSE(LoadEffectCombinations(path()));
    writeAll(path(), "<EffectCombin>{A[x]}</EffectCombin>");
    ASSERT_TRUE(LoadEffectCombinations(path()));
    EXPECT_TRUE(LoadEffectCombinations(path())->empty());
}

TEST_F(CombinationFile, AnUnreadableFileIsKeptBesideBeforeANewOneIsWritten)
{
    const QByteArray broken = "<EffectCombin>::{A[x]}</Effect";
    writeAll(path(), broken);
    EXPECT_FALSE(LoadEffectCombinations(path()));
    ASSERT_EQ(SaveEffectCombinations(path(), {{"B", {{"x", 0}}}}, stylesNamed({"x"})), QString());
    EXPECT_EQ(readAll(path() + ".old"), broken);
    EXPECT_EQ(LoadEffectCombinations(path())->at(0).name, u"B");
}

TEST_F(CombinationFile, WhatIsNoRegularFileIsLeftAsItIsAndSaysSo)
{
    // Neither can be kept beside as PATH.old, so neither is replaced; the pipe would block a read.
    const QString folder = m_dir.filePath(QStringLiteral("EffectCombin.xml"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {folder, pipe}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(SaveEffectCombinations(path, {}, {}), u"FileNotRegular");
        EXPECT_FALSE(QFileInfo(path).isFile());
        EXPECT_FALSE(QFileInfo::exists(path + ".old"));
    }
}

} // namespace
