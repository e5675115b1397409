// The RTF reader over the documents of tests/data/rtf and over broken input: what it reads, what
// it keeps when it cannot read everything, and the key that says why.

#include "lxedit/rtf/rtf_reader.h"
#include "lxedit/rtf/rtf_writer.h"
#include "tests/lxedit/rtf_test_support.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kRed = 0xff0000;
constexpr QRgb kBlue = 0x0080ff;

struct FixtureCase
{
    const char* file;
    RichDocument expected;
    const char* problemKey = "";
};

std::vector<FixtureCase> fixtureCases()
{
    const QString times = QStringLiteral("Times New Roman");
    return {
        {"formats.rtf",
         document(
             {paragraph({run("Centred ", Format().size(32)), run("bold", Format().size(32).b()),
                         run(" ", Format().size(32)), run("italic", Format().size(32).i()),
                         run(" ", Format().size(32)), run("under", Format().size(32).ul()),
                         run(" ", Format().size(32)), run("red", Format().size(32).colour(kRed))},
                        RichAlignment::Centre),
              paragraph({run(u"right\ttab\u2028line"_qs, Format().font(times).size(20))},
                        RichAlignment::Right, 360, true),
              paragraph({run("all", Format().font(times).size(20).b().i().ul().colour(kBlue)),
                         run(" plain")},
                        RichAlignment::Justify, -300, false),
              paragraph({run("left end")})},
             "Arial")},
        {"groups.rtf",
         document({paragraph({run("a"), run("b", Format().b()), run("c", Format().b().i()),
                              run("d", Format().b().i().ul()), run("e", Format().b().i()),
                              run("f", Format().b()), run("g"), run("h", Format().size(40)),
                              run("i"), run("j", Format().size(40)), run("k")}),
                   paragraph({run("xdeepy")})},
                  "Arial")},
        // A group's paragraph properties end with it; a \u's fallback counts a control word.
        {"scopes.rtf",
         document({paragraph({run("innerouter")}), paragraph({run(u"和xafter"_qs)})}, "Arial")},
        {"unicode.rtf",
         document({paragraph({run(u"你好 neg這！ pair😀.日 two本€zero"_qs)})}, "Arial")},
        {"cp936.rtf",
         document({paragraph({run(u"你好"_qs), run(u" café"_qs, Format().font("Arial"))}),
                   paragraph({run(u"中文 raw"_qs)})},
                  u"宋体"_qs)},
        {"cp1252.rtf", document({paragraph({run(u"café € “quoted” naïve"_qs)})}, "Arial")},
        {"symbols.rtf", document({paragraph({run(u"back\\slash {braces} no\u00A0break opthyphen "
                                                 u"non\u2011breakkept"_qs)})},
                                 "Arial")},
        {"destinations.rtf", document({paragraph({run("beforeafter shown.")})}, "Arial")},
        // \highlight and \cb both set the background, 0 or a missing entry none; \pard and
        // \ltrpar end right-to-left, \plain ends strike and background (its \cf0 is the
        // table's first entry, given here).
        {"backgrounds.rtf",
         document(
             {rightToLeft(paragraph({run("red on blue", Format().colour(kRed).background(0x0000ff)),
                                     run(" none ", Format().colour(kRed)),
                                     run("struck", Format().colour(kRed).background(kRed).strike()),
                                     run(" plain", Format().colour(kRed).background(kRed))},
                                    RichAlignment::Right)),
              paragraph({run("back ", Format().colour(kRed).background(kRed)),
                         run("in", Format().colour(kRed).background(0x0000ff).strike()),
                         run("group", Format().colour(0)),
                         run(" out", Format().colour(kRed).background(kRed))}),
              rightToLeft(paragraph({run("last", Format().colour(kRed).background(kRed)),
                                     run(" nine", Format().colour(kRed))}))},
             "Arial")},
        {"truncated.rtf",
         document({paragraph({run("kept", Format().b()), run(" text")}),
                   paragraph({run("second "), run("open", Format().i())})},
                  "Arial"),
         "RtfTruncated"},
    };
}

TEST(RtfReader, ReadsEachFixtureAndItsWrittenFormBack)
{
    for (const FixtureCase& c : fixtureCases()) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = readRtfFixture(QString::fromLatin1(c.file));
        ASSERT_FALSE(bytes.isEmpty());
        const RtfReadResult result = readRtf(bytes);
        EXPECT_EQ(result.document, c.expected);
        EXPECT_EQ(result.problemKey.toStdString(), c.problemKey);
        EXPECT_EQ(result.complete, result.problemKey.isEmpty());

        const RtfReadResult again = readRtf(writeRtf(result.document));
        EXPECT_TRUE(again.complete) << again.problemKey.toStdString();
        EXPECT_EQ(again.document, result.document);
    }
}

struct BrokenCase
{
    const char* name;
    QByteArray bytes;
    std::vector<QString> paragraphTexts;
    const char* problemKey;
};

std::vector<QString> paragraphTexts(const RichDocument& document)
{
    std::vector<QString> texts;
    for (const RichParagraph& paragraph : document.paragraphs) {
        QString text;
        for (const RichRun& run : paragraph.runs)
            text += run.text;
        texts.push_back(text);
    }
    return texts;
}

TEST(RtfReader, KeepsWhatItCanReadOfBrokenInputAndSaysWhy)
{
    const std::vector<BrokenCase> cases = {
        {"empty", "", {""}, ""},
        {"no closing brace", "{\\rtf1 abc", {"abc"}, "RtfTruncated"},
        {"plain text lines", "hello\r\nworld\n", {"hello", "world"}, "RtfNotRtf"},
        {"plain UTF-8", "gr\xC3\xBC\xC3\x9F", {u"grüß"_qs}, "RtfNotRtf"},
        {"text after the end", "{\\rtf1 a}b", {"a"}, "RtfTrailingData"},
        {"line end and zero after the end", QByteArray("{\\rtf1 a}\r\n\0", 12), {"a"}, ""},
        {"byte without a character",
         "{\\rtf1\\ansicpg1252 x\\'81y}",
         {u"x\uFFFDy"_qs},
         "RtfBadCharacters"},
        {"lone DBCS lead byte", "{\\rtf1\\ansicpg936 a\\'c4}", {u"a\uFFFD"_qs}, "RtfBadCharacters"},
        {"lone high surrogate", "{\\rtf1 \\u-10179?x}", {u"\uFFFDx"_qs}, "RtfBadCharacters"},
        {"lone low surrogate", "{\\rtf1 \\u-8704?x}", {u"\uFFFDx"_qs}, "RtfBadCharacters"},
        {"bad hex escape", "{\\rtf1 a\\'zb}", {"azb"}, "RtfBadCharacters"},
        {"binary data past the end", "{\\rtf1 a{\\pict\\bin99999 xyz}}", {"a"}, "RtfTruncated"},
        {"unknown code page as western", "{\\rtf1\\ansicpg99999 caf\\'e9}", {u"café"_qs}, ""},
        {"only paragraph marks", "{\\rtf1\\par\\par}", {"", ""}, ""},
        // Stretches of many characters with bytes between them that no character starts.
        {"undecodable bytes among many characters",
         "{\\rtf1\\ansicpg1252 " + QByteArray("caf\\'e9\\'81 ").repeated(6) + "}",
         {u"café\uFFFD "_qs.repeated(6)},
         "RtfBadCharacters"},
        {"lone DBCS lead bytes among many characters",
         "{\\rtf1\\ansicpg936 " + QByteArray("\\'c4\\'e3\\'ba\\'c3\\'c4 x").repeated(6) + "}",
         {u"你好\uFFFD x"_qs.repeated(6)},
         "RtfBadCharacters"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfReadResult result = readRtf(c.bytes);
        EXPECT_EQ(paragraphTexts(result.document), c.paragraphTexts);
        EXPECT_EQ(result.problemKey.toStdString(), c.problemKey);
        EXPECT_EQ(result.complete, result.problemKey.isEmpty());
    }
}

// A text keeps no more characters than it may, counted as the editor counts them (a paragraph
// after the first takes one for its mark), and the rest is not read.
TEST(RtfReader, KeepsNoMoreCharactersThanItMayAndSaysSo)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        qsizetype maxCharacters;
        std::vector<QString> paragraphTexts;
        const char* problemKey;
    };
    const Case cases[] = {
        {"paragraphs that fit exactly", "{\\rtf1 ab\\par cd}", 5, {"ab", "cd"}, ""},
        {"one character more", "{\\rtf1 ab\\par cd}", 4, {"ab", "c"}, "RtfTooLong"},
        {"no room for the mark", "{\\rtf1 ab\\par cd}", 2, {"ab"}, "RtfTooLong"},
        {"the last mark opens no paragraph", "{\\rtf1 ab\\par}", 2, {"ab"}, ""},
        {"empty paragraphs count their marks",
         "{\\rtf1\\par\\par\\par x}",
         3,
         {"", "", ""},
         "RtfTooLong"},
        {"a pair of surrogates is never split",
         "{\\rtf1 a\\u-10179?\\u-8704?b}",
         2,
         {"a"},
         "RtfTooLong"},
        {"escaped bytes", "{\\rtf1\\ansicpg1252 caf\\'e9 au lait}", 4, {u"café"_qs}, "RtfTooLong"},
        {"a long stretch of text",
         "{\\rtf1 " + QByteArray(100000, 'x') + "}",
         10,
         {QString(10, u'x')},
         "RtfTooLong"},
        {"cut before the end was seen", "{\\rtf1 abc", 2, {"ab"}, "RtfTooLong"},
        {"plain lines that fit exactly", "ab\r\ncd\n", 5, {"ab", "cd"}, "RtfNotRtf"},
        {"plain lines beyond", "ab\rcd", 4, {"ab", "c"}, "RtfTooLong"},
        {"a long plain line", QByteArray(100000, 'y'), 3, {"yyy"}, "RtfTooLong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfReadResult result = readRtf(c.bytes, c.maxCharacters);
        EXPECT_EQ(paragraphTexts(result.document), c.paragraphTexts);
        EXPECT_EQ(result.problemKey.toStdString(), c.problemKey);
        EXPECT_EQ(result.complete, result.problemKey.isEmpty());
    }
}

// Five megabytes of random bytes, as plain text and as the text of an RTF file, keep at most the
// characters any text keeps.
TEST(RtfReader, RandomBytesKeepNoMoreThanATextMay)
{
    QByteArray bytes(5 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator random(45);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    QByteArray body = bytes;
    for (char& byte : body) {
        if (byte == '{' || byte == '}' || byte == '\\')
            byte = 'x';
    }
    const QByteArray rtf = "{\\rtf1 " + body + "}";
    for (const QByteArray& stored : {bytes, rtf}) {
        const RtfReadResult result = readRtf(stored);
        qsizetype characters = qsizetype(result.document.paragraphs.size()) - 1;
        for (const RichParagraph& paragraph : result.document.paragraphs) {
            for (const RichRun& run : paragraph.runs)
                characters += run.text.size();
        }
        EXPECT_EQ(characters, kMaxRichTextCharacters);
        EXPECT_EQ(result.problemKey, u"RtfTooLong");
    }
}

TEST(RtfReader, ReadsVeryDeepNestingWithoutRecursion)
{
    constexpr int kDepth = 200000;
    const QByteArray open(kDepth, '{');
    const QByteArray close(kDepth, '}');
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* problemKey;
    };
    const Case cases[] = {
        {"closed", "{\\rtf1 " + open + "\\b deep" + close + " flat}", ""},
        {"never closed", "{\\rtf1 " + open + "\\b deep", "RtfTruncated"},
        {"inside a skipped destination", "{\\rtf1 {\\*\\x " + open + close + "}deep}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfReadResult result = readRtf(c.bytes);
        ASSERT_EQ(result.document.paragraphs.size(), 1u);
        ASSERT_FALSE(result.document.paragraphs[0].runs.empty());
        EXPECT_EQ(result.document.paragraphs[0].runs[0].text, QStringLiteral("deep"));
        EXPECT_EQ(result.problemKey.toStdString(), c.problemKey);
    }
    // Groups opened in one state close back to it one by one, however deep.
    const QByteArray boldAround = "{\\rtf1 \\b " + open + "\\b0 deep" + close + " flat}";
    const RtfReadResult closed = readRtf(boldAround);
    ASSERT_EQ(closed.document.paragraphs.at(0).runs.size(), 2u);
    EXPECT_FALSE(closed.document.paragraphs[0].runs[0].format.bold);
    EXPECT_EQ(closed.document.paragraphs[0].runs[1].text, QStringLiteral(" flat"));
    EXPECT_TRUE(closed.document.paragraphs[0].runs[1].format.bold);
}

TEST(RtfReader, ParagraphTakesThePropertiesCurrentAtItsMark)
{
    const RtfReadResult result =
        readRtf("{\\rtf1\\pard\\qc one\\qr\\par\\pard two\\par\\qj\\sl480\\slmult1 three}");
    EXPECT_EQ(result.document,
              document({paragraph({run("one")}, RichAlignment::Right), paragraph({run("two")}),
                        paragraph({run("three")}, RichAlignment::Justify, 480, true)}));
}

} // namespace
