#include "lxedit/render/text_document.h"
#include "tests/lxedit/rtf_test_support.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

RichCharFormat format(const QString& family, int halfPoints, bool bold, bool italic, bool underline,
                      std::optional<QRgb> colour)
{
    RichCharFormat result;
    result.fontFamily = family;
    result.halfPoints = halfPoints;
    result.bold = bold;
    result.italic = italic;
    result.underline = underline;
    result.colour = colour;
    return result;
}

RichCharFormat withBackground(QRgb background)
{
    RichCharFormat result;
    result.background = background;
    return result;
}

RichCharFormat struck(RichCharFormat format)
{
    format.strike = true;
    return format;
}

TEST(TextDocument, EveryFieldSurvivesTheRoundTrip)
{
    const QRgb green = qRgb(0, 200, 7);
    const std::vector<RichDocument> cases = {
        RichDocument{},
        document({paragraph({run("Hello")})}, "LX_Font"),
        // Each field on its own, and neighbouring runs that differ in one field only.
        document({paragraph({run("a", format("LX_Symbols", 24, false, false, false, {})),
                             run("b", format("", 15, false, false, false, {})),
                             run("c", format("", 24, true, false, false, {})),
                             run("d", format("", 24, false, true, false, {})),
                             run("e", format("", 24, false, false, true, {})),
                             run("f", format("", 24, false, false, false, green)),
                             run("g", format("", 24, false, false, false, qRgb(0, 0, 0)))})}),
        // Two neighbouring runs of one format stay two runs.
        document({paragraph({run("same"), run("format")})}),
        // Alignments and every kind of line spacing.
        document({paragraph({run("l")}, RichAlignment::Left, 0),
                  paragraph({run("c")}, RichAlignment::Centre, 300),
                  paragraph({run("r")}, RichAlignment::Right, -200),
                  paragraph({run("j")}, RichAlignment::Justify, 360, true),
                  paragraph({run("m")}, RichAlignment::Left, 0, true),
                  paragraph({run("n")}, RichAlignment::Left, 241, true)}),
        // Empty paragraphs: without runs, and with the format of their only run.
        document({paragraph({}),
                  paragraph({run("", format("LX_Font", 40, true, false, false, qRgb(1, 2, 3)))}),
                  paragraph({})}),
        // Tabs and line breaks inside a paragraph, and characters beyond Latin-1.
        document({paragraph({run(QStringLiteral(u"a\tb\u2028c \u00b0C \u4e2d"))})}),
        // A size Qt cannot hold as a point size.
        document({paragraph({run("tiny", format("", 0, false, false, false, {}))})}),
        // Backgrounds, strike-out and right-to-left paragraphs.
        document({rightToLeft(paragraph({run("on", withBackground(qRgb(0, 0, 0))),
                                         run("struck", struck(withBackground(green)))})),
                  paragraph({run("x", struck({}))})}),
    };
    for (const RichDocument& text : cases) {
        QTextDocument target;
        fillTextDocument(target, text);
        EXPECT_EQ(richDocumentOf(target), text) << target.toPlainText().toStdString();
    }
}

TEST(TextDocument, QtSeesTheSizeColourAndSpacingItDraws)
{
    QTextDocument target;
    fillTextDocument(
        target,
        document({paragraph({run("big", format("", 15, false, false, false, {})),
                             run("red", format("", 24, false, false, false, qRgb(0, 255, 0)))},
                            RichAlignment::Right, -300)}));
    const QTextBlock block = target.begin();
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(block.blockFormat().lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_DOUBLE_EQ(block.blockFormat().lineHeight(), 15.0);
    auto fragments = block.begin();
    EXPECT_DOUBLE_EQ(fragments.fragment().charFormat().fontPointSize(), 7.5);
    EXPECT_FALSE(fragments.fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush));
    ++fragments;
    EXPECT_EQ(fragments.fragment().charFormat().foreground().color(), QColor(0, 255, 0));
}

// The text plug-in's renderer draws what it drew before backgrounds, strike-out and right-to-left
// paragraphs were kept.
TEST(TextDocument, TheRenderFillLeavesOutBackgroundStrikeAndDirection)
{
    const RichDocument text =
        document({rightToLeft(paragraph({run("a", struck(withBackground(qRgb(0, 0, 255))))}))});
    QTextDocument target;
    RenderDocumentFill fill(target, text, QStringLiteral("LX_Font"));
    fill.add(100);
    ASSERT_TRUE(fill.complete());
    const QTextBlock block = target.begin();
    EXPECT_FALSE(block.blockFormat().hasProperty(QTextFormat::LayoutDirection));
    const QTextCharFormat format = block.begin().fragment().charFormat();
    EXPECT_FALSE(format.hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_FALSE(format.fontStrikeOut());
}

// What the user changed in the editor wins over the spacing kept from the file.
TEST(TextDocument, AnEditedLineSpacingIsReadFromQt)
{
    QTextDocument target;
    fillTextDocument(target, document({paragraph({run("x")}, RichAlignment::Left, 480, true)}));
    QTextCursor cursor(&target);
    QTextBlockFormat edited = cursor.blockFormat();
    edited.setLineHeight(12, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(edited);
    const RichParagraph read = richDocumentOf(target).paragraphs.at(0);
    EXPECT_EQ(read.lineSpacing, -240);
    EXPECT_FALSE(read.lineSpacingMultiple);
}

// Typing into a run extends it; the text the user typed keeps the run's format.
TEST(TextDocument, TextTypedIntoARunJoinsIt)
{
    QTextDocument target;
    fillTextDocument(target,
                     document({paragraph({run("ab", format("", 30, true, false, false, {}))})}));
    QTextCursor cursor(&target);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("c"));
    const std::vector<RichRun> runs = richDocumentOf(target).paragraphs.at(0).runs;
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, QStringLiteral("abc"));
    EXPECT_TRUE(runs[0].format.bold);
}

} // namespace
