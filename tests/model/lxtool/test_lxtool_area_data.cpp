// `lxtool area-data` runs the built item plug-ins' entries on one area of a project file: the send
// bytes are those the screen image carries, a text's frame block holds the planes the editor
// library draws, the preview gives a page's rows, and what cannot be answered writes nothing.

#include "model/area/region.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/tree/attribute_node.h"
#include "model/tree/blob_codec.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_text.h"

#include "tests/model/image/test_screen_image_support.h"
#include "tests/model/project/project_support.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::runLxtool;
using testsupport::ToolRun;

// More words than one page of the text area holds.
const QByteArray kText = "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}"
                         "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"
                         "\\f0\\fs16\\cf1 Lumexa \\cf2 shows\\cf1  this text over several pages}";

// Where the areas stand: program 0 holds a text, a digital clock, a count and a calendar, each
// with a plug-in in the build; program 1 an Excel sheet, which has none, and a text whose border
// leaves it no room.
struct PlacedArea
{
    int kind;
    int x;
    int y;
    int width;
    int height;
};
constexpr PlacedArea kTextArea{kMultiLineTextArea, 8, 0, 40, 16};
const std::vector<PlacedArea> kWithPlugins = {
    kTextArea,
    {kDigitalClockArea, 56, 0, 64, 16},
    {kCountArea, 0, 16, 64, 16},
    {kCalendarArea, 64, 16, 64, 16},
};
constexpr int kScreenWidth = 128;
constexpr int kScreenHeight = 32;
constexpr int kColourType = 1;
constexpr int kZoom = 2;

bool saveProject(const QString& path)
{
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    screen->SetFilePath(path);
    screen->color = kColourType;
    screen->width = kScreenWidth;
    screen->height = kScreenHeight;
    screen->zoom = kZoom;
    CProgram* program = screen->AddProgram();
    for (const PlacedArea& placed : kWithPlugins)
        testsupport::placeArea(*program, placed.kind, placed.x, placed.y, placed.width,
                               placed.height);
    // Centred, as render-text lays a text out.
    CRegion& text = *program->GetArea(0);
    static_cast<TextItemParams*>(text.GetParamBlock())->VAlign = 0;
    // Without a plug-in the document keeps a stored text as it is written here.
    QString digits;
    BytesToDecimalString(reinterpret_cast<const std::uint8_t*>(kText.constData()), digits,
                         int(kText.size()));
    text.node()->SetAttribute(u"Content"_s, digits);
    text.node()->SetAttributeInt(u"DataLength"_s, int(kText.size()));
    CProgram* withoutData = screen->AddProgram();
    testsupport::placeArea(*withoutData, kExcelArea, 0, 0, 32, 16);
    CRegion* walled = testsupport::placeArea(*withoutData, kSingleLineTextArea, 32, 0, 32, 16);
    // A border that leaves no row inside it.
    ItemMagicBorder& border = static_cast<TextItemParams*>(walled->GetParamBlock())->border;
    border.BorderType = 1;
    border.WidthMagic = 8;
    return doc.SaveAllScreens().ok();
}

class LxtoolAreaData : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(saveProject(project)); }

    ToolRun areaData(int program, int area, const QStringList& entry)
    {
        QFile::remove(output);
        return runLxtool(QStringList{u"area-data"_s, project, u"--program"_s,
                                     QString::number(program), u"--area"_s, QString::number(area)} +
                         entry + QStringList{u"-o"_s, output});
    }

    QTemporaryDir folder;
    const QString project = folder.filePath(u"areas.lx3"_s);
    const QString output = folder.filePath(u"out.bin"_s);
};

// The content of area `area` of the image's first program: it starts after the area's header.
QByteArray imageAreaContent(const QByteArray& image, int area, qsizetype length)
{
    const qsizetype program = testsupport::be32(image, 60);
    const qsizetype block = testsupport::be32(image, program + 48 + 4 * area);
    constexpr qsizetype kAreaHeaderLength = 40;
    return image.mid(block + kAreaHeaderLength, length);
}

TEST_F(LxtoolAreaData, SendBytesAreThoseTheScreenImageCarries)
{
    const QString image = folder.filePath(u"image.bin"_s);
    const ToolRun compiled = runLxtool({u"image"_s, project, u"-o"_s, image});
    ASSERT_EQ(compiled.exitCode, 0) << compiled.err.toStdString();
    const QByteArray imageBytes = testsupport::readFile(image);
    ASSERT_EQ(testsupport::byteAt(imageBytes, 59), 2);
    ASSERT_EQ(std::size_t(testsupport::byteAt(imageBytes, testsupport::be32(imageBytes, 60) + 47)),
              kWithPlugins.size());

    for (int area = 0; area < int(kWithPlugins.size()); ++area) {
        SCOPED_TRACE(kWithPlugins[std::size_t(area)].kind);
        const ToolRun run = areaData(0, area, {u"--send"_s});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QByteArray sent = testsupport::readFile(output);
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(run.lines(), QStringList{u"bytes %1"_s.arg(sent.size())});
        EXPECT_EQ(sent, imageAreaContent(imageBytes, area, sent.size()));
    }
}

// The text's pages as render-text draws its file in the text area's layout.
struct RenderedText
{
    ToolRun run;
    QByteArray planes;
    int pages = 0;
};
RenderedText renderText(const QString& folder)
{
    const QString rtf = folder + u"/text.rtf"_s;
    const QString planes = folder + u"/planes.bin"_s;
    if (!testsupport::writeFile(rtf, kText))
        return {};
    const QString layout = u"%1,%2,%3,%4,0,%5,%6"_s.arg(kTextArea.x)
                               .arg(kTextArea.y)
                               .arg(kTextArea.width)
                               .arg(kTextArea.height)
                               .arg(kZoom)
                               .arg(kColourType);
    RenderedText rendered;
    rendered.run = runLxtool({u"render-text"_s, rtf, u"--layout"_s, layout, u"-o"_s, planes});
    rendered.planes = testsupport::readFile(planes);
    const QStringList words = QString::fromLatin1(rendered.run.out).split(u' ');
    rendered.pages = words.size() > 1 ? words[1].toInt() : 0;
    return rendered;
}

TEST_F(LxtoolAreaData, ATextsFrameBlockHoldsThePlanesTheLibraryDraws)
{
    const ToolRun run = areaData(0, 0, {u"--frames"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray block = testsupport::readFile(output);
    EXPECT_EQ(run.out, u"bytes %1 colour-type %2 zoom %3 screen %4 %5\n"_s.arg(block.size())
                           .arg(kColourType)
                           .arg(kZoom)
                           .arg(kScreenWidth)
                           .arg(kScreenHeight)
                           .toLatin1());

    const RenderedText rendered = renderText(folder.path());
    ASSERT_EQ(rendered.run.exitCode, 0) << rendered.run.err.toStdString();
    ASSERT_GE(rendered.pages, 2) << "the text must fill more than one page";
    ASSERT_EQ(block.size(), 40 + rendered.planes.size());
    EXPECT_EQ(block.at(1), '0'); // all pages in one run of planes
    EXPECT_EQ(testsupport::be16(block, 2), std::uint32_t(kTextArea.x));
    EXPECT_EQ(testsupport::be16(block, 6), std::uint32_t(kTextArea.width));
    EXPECT_EQ(block.mid(40), rendered.planes);
}

TEST_F(LxtoolAreaData, APreviewGivesThePageAskedForAndCountsThePages)
{
    const RenderedText rendered = renderText(folder.path());
    ASSERT_GE(rendered.pages, 2) << rendered.run.err.toStdString();
    // 24-bit pixels, kZoom of them a side for each LED, rows padded to four bytes.
    const int rowBytes = (kZoom * kTextArea.width * 3 + 3) / 4 * 4;
    const int length = rowBytes * kZoom * kTextArea.height;
    QByteArray pages[2];
    for (int page = 1; page <= 2; ++page) {
        const ToolRun run = areaData(0, 0, {u"--preview"_s, QString::number(page)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(
            run.out,
            u"bytes %1 pages %2 page %3\n"_s.arg(length).arg(rendered.pages).arg(page).toLatin1());
        pages[page - 1] = testsupport::readFile(output);
    }
    EXPECT_NE(pages[0], pages[1]);

    // A clock shows one page.
    const ToolRun clock = areaData(0, 1, {u"--preview"_s, u"1"_s});
    ASSERT_EQ(clock.exitCode, 0) << clock.err.toStdString();
    EXPECT_TRUE(clock.out.endsWith(" pages 1 page 1\n")) << clock.out.toStdString();
}

TEST_F(LxtoolAreaData, WhatCannotBeAnsweredWritesNothing)
{
    struct Case
    {
        const char* what;
        const char* arguments; // PROJECT, MISSING and OUT stand for the files
        int exitCode;
        const char* reason; // on stderr
    };
    const Case cases[] = {
        {"no file", "MISSING --program 0 --area 0 --send -o OUT", 1, "There is no project file"},
        {"no such program", "PROJECT --program 2 --area 0 --send -o OUT", 1, "holds 2 program(s)"},
        {"no such area", "PROJECT --program 0 --area 4 --send -o OUT", 1, "holds 4 area(s)"},
        {"no plug-in", "PROJECT --program 1 --area 0 --send -o OUT", 1, "no item plug-in"},
        {"no room to draw", "PROJECT --program 1 --area 1 --send -o OUT", 1, "gives no send data"},
        {"no entry chosen", "PROJECT --program 0 --area 0 -o OUT", 2, "usage"},
        {"two entries", "PROJECT --program 0 --area 0 --send --frames -o OUT", 2, "usage"},
        {"no area", "PROJECT --program 0 --send -o OUT", 2, "usage"},
        {"no output", "PROJECT --program 0 --area 0 --send", 2, "usage"},
        {"negative page", "PROJECT --program 0 --area 0 --preview -1 -o OUT", 2, "usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList arguments = {u"area-data"_s};
        for (const QString& word : QString::fromLatin1(c.arguments).split(u' ')) {
            arguments << (word == u"PROJECT"_s   ? project
                          : word == u"MISSING"_s ? folder.filePath(u"missing.lx3"_s)
                          : word == u"OUT"_s     ? output
                                                 : word);
        }
        QFile::remove(output);
        const ToolRun run = runLxtool(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_FALSE(QFile::exists(output));
    }
}

} // namespace
