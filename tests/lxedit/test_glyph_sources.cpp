// The program faces draw their own glyphs, the fallback faces the characters they lack, and nothing
// else: the LEDs a text lights never depend on which faces the machine prefers.

#include "lxedit/fonts/glyph_sources.h"
#include "lxedit/fonts/private_fonts.h"
#include "tests/lxedit/render_test_support.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

using Source = GlyphSource;

class GlyphSourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rendertest::loadProgramFonts();
        ASSERT_TRUE(GlyphSources(QStringLiteral("LX_Font")).hasFallbackFace())
            << kFallbackFaceFile << " is not installed";
    }
};

struct RunsCase
{
    const char* name;
    const char16_t* text;
    std::vector<GlyphRun> runs;
};

TEST_F(GlyphSourcesTest, EachClusterComesFromTheFirstFaceThatHasAllOfIt)
{
    const RunsCase cases[] = {
        {"ascii", u"12:30 PM", {{0, 8, Source::ProgramFace}}},
        {"units",
         u"2025年3月",
         {{0, 4, Source::ProgramFace},
          {4, 1, Source::FallbackFace},
          {5, 1, Source::ProgramFace},
          {6, 1, Source::FallbackFace}}},
        {"week name", u"星期三", {{0, 3, Source::FallbackFace}}},
        // The first fallback face has no Arabic letters; the second has.
        {"persian week name",
         u"3 شنبه",
         {{0, 2, Source::ProgramFace}, {2, 4, Source::SecondFallbackFace}}},
        // Private-use characters (one a surrogate pair) are in no face.
        {"none", u"1\uE000\U0010FFFD", {{0, 1, Source::ProgramFace}, {1, 3, Source::Blank}}},
        // What draws nothing stays in the run before it, and a text may start with it.
        {"separators",
         u"\t年\u2028月",
         {{0, 1, Source::ProgramFace}, {1, 3, Source::FallbackFace}}},
        {"empty", u"", {}},
    };
    const GlyphSources sources(QStringLiteral("LX_Font"));
    ASSERT_TRUE(sources.splitsText());
    for (const RunsCase& c : cases)
        EXPECT_EQ(sources.runs(QStringView(c.text)), c.runs) << c.name;
}

TEST_F(GlyphSourcesTest, EveryProgramFaceSplitsAndAnInstalledFaceKeepsItsText)
{
    for (const char* family : {"LX_Font", "lx_ledmosaic", "LX_Symbols"}) {
        const GlyphSources sources{QString::fromLatin1(family)};
        EXPECT_EQ(sources.runs(u"8年"), (std::vector<GlyphRun>{{0, 1, Source::ProgramFace},
                                                               {1, 1, Source::FallbackFace}}))
            << family;
    }
    const GlyphSources installed(QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(installed.splitsText());
    EXPECT_EQ(installed.runs(u"8年\uE000"), (std::vector<GlyphRun>{{0, 3, Source::ProgramFace}}));
}

TEST_F(GlyphSourcesTest, RunFontsDrawWithoutMerging)
{
    QFont program(QStringLiteral("LX_Font"));
    program.setPixelSize(16);
    program.setBold(true);
    const QFont fallback = fontForGlyphSource(program, Source::FallbackFace);
    EXPECT_EQ(QFontInfo(fallback).family(), QString::fromLatin1(kFallbackFamily));
    EXPECT_EQ(fallback.pixelSize(), 16);
    EXPECT_TRUE(fallback.bold());
    const QFont second = fontForGlyphSource(program, Source::SecondFallbackFace);
    EXPECT_EQ(QFontInfo(second).family(), QString::fromLatin1(kSecondFallbackFamily));
    for (const QFont& font : {fallback, second, fontForGlyphSource(program, Source::ProgramFace)})
        EXPECT_TRUE(font.styleStrategy() & QFont::NoFontMerging);

    const QFont installed(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(fontForGlyphSource(installed, Source::FallbackFace), installed);
}

// The renderer draws a character a program face lacks exactly as the fallback face that has it
// draws it, and leaves one that no face has dark instead of drawing a missing-glyph box.
TEST_F(GlyphSourcesTest, RenderedTextTakesTheFallbackFacesGlyphsAndLeavesTheRestDark)
{
    const EditorItemRecord record = rendertest::layout(48, 16);
    const auto render = [&record](const QString& characters, const QString& family) {
        const auto planes =
            renderPlanes(rendertest::text(characters, 24, RichAlignment::Left, family), record, 1);
        return planes ? rendertest::picture(*planes, record) : QStringList();
    };
    const QString fallback = QString::fromLatin1(kFallbackFamily);
    const QStringList inProgramFace = render(QStringLiteral("星期"), QStringLiteral("LX_Font"));
    ASSERT_FALSE(inProgramFace.isEmpty());
    EXPECT_EQ(inProgramFace, render(QStringLiteral("星期"), fallback));
    EXPECT_TRUE(inProgramFace.join(QString()).contains(u'#'));
    const QStringList persian = render(QStringLiteral("شنبه"), QStringLiteral("LX_Font"));
    EXPECT_EQ(persian, render(QStringLiteral("شنبه"), QString::fromLatin1(kSecondFallbackFamily)));
    EXPECT_TRUE(persian.join(QString()).contains(u'#'));

    const QStringList blank = render(QStringLiteral("\uE000\uE001"), QStringLiteral("LX_Font"));
    ASSERT_FALSE(blank.isEmpty());
    EXPECT_FALSE(blank.join(QString()).contains(u'#'));
}

} // namespace
