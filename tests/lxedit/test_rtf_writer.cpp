// The RTF writer: its exact bytes for a small document, and documents of every field's edge
// values that must read back equal and be pure 7-bit text.

#include "lxedit/rtf/rtf_reader.h"
#include "lxedit/rtf/rtf_writer.h"
#include "tests/lxedit/rtf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

TEST(RtfWriter, WritesTablesParagraphsAndOnlyTheFormatChanges)
{
    const RichDocument text =
        document({paragraph({run("Hi "), run(u"w{ö}rld"_qs, Format().b().colour(0xff0000)),
                             run("!", Format().b().colour(0xff0000).font("Mono").size(32))},
                            RichAlignment::Centre),
                  paragraph({run(u"a\tb\u2028c\\"_qs, Format().font("Mono").size(32))},
                            RichAlignment::Left, 360, true)},
                 "Arial");
    EXPECT_EQ(writeRtf(text).toStdString(),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
              "{\\f1\\fnil\\fcharset0 Mono;}}\r\n"
              "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
              "\\pard\\qc Hi \\b\\cf1 w\\{\\u246?\\}rld\\f1\\fs32 !\\par\r\n"
              "\\pard\\sl360\\slmult1\\b0\\cf0 a\\tab b\\line c\\\\\\par\r\n"
              "}\r\n");
}

TEST(RtfWriter, WritesBackgroundsStrikeAndRightToLeftWithTheTextColours)
{
    // Backgrounds share the colour table with the text colours, numbered as they first appear.
    const RichDocument text = document(
        {rightToLeft(paragraph({run("a", Format().colour(0xff0000).background(0x000000)),
                                run("b", Format().background(0xff0000).strike()), run("c")})),
         paragraph({run("d", Format().strike())})});
    EXPECT_EQ(writeRtf(text).toStdString(),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 ;}}\r\n"
              "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}\r\n"
              "\\pard\\rtlpar\\cf1\\highlight2 a\\strike\\cf0\\highlight1 b"
              "\\strike0\\highlight0 c\\par\r\n"
              "\\pard\\strike d\\par\r\n"
              "}\r\n");
}

TEST(RtfWriter, EveryDocumentReadsBackEqualFromSevenBitText)
{
    const QString chinese = u"宋体"_qs;
    const struct Case
    {
        const char* name;
        RichDocument text;
    } cases[] = {
        {"empty", RichDocument{}},
        {"empty paragraphs around text",
         document({paragraph({}), paragraph({run("x")}), paragraph({}, RichAlignment::Right)})},
        {"alignments and spacings",
         document({paragraph({run("l")}), paragraph({run("c")}, RichAlignment::Centre, -240),
                   paragraph({run("r")}, RichAlignment::Right, 0, true),
                   paragraph({run("j")}, RichAlignment::Justify, 720, false)})},
        {"faces: default, the default's name given, others and odd names",
         document({paragraph({run("a"), run("b", Format().font(chinese)),
                              run("c", Format().font("x;{y}\\")),
                              run("d", Format().font(u"tab\there"_qs)), run("e")})},
                  chinese)},
        {"sizes and colours at their limits",
         document(
             {paragraph({run("0", Format().size(0)), run("-", Format().size(-8)),
                         run("max", Format().size(std::numeric_limits<int>::max())),
                         run("black", Format().colour(0)), run("white", Format().colour(0xffffff)),
                         run("auto"), run("all", Format().b().i().ul().colour(0x123456))})})},
        {"backgrounds, strike and right-to-left",
         document({rightToLeft(paragraph({run("x", Format().background(0).strike()),
                                          run("y", Format().colour(0).background(0)),
                                          run("z", Format().background(0xffffff))},
                                         RichAlignment::Right)),
                   paragraph({run("w", Format().strike())}), rightToLeft(paragraph({}))})},
        {"characters that need escapes",
         document({paragraph({run(u"\\{}\t\u2028 \u0001\u007F\u00A0\u00FF\u7FFF\u8000\uFFFD\uFFFF"
                                  u"😀 ? end "_qs)})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = writeRtf(c.text);
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(),
                                [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }));
        const RtfReadResult result = readRtf(bytes);
        EXPECT_TRUE(result.complete) << result.problemKey.toStdString();
        EXPECT_EQ(result.document, c.text);
    }
}

} // namespace
