#include "tests/lxedit/render_test_support.h"

#include "lxedit/render/plane_geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace rendertest;

class TextRendering : public ::testing::Test
{
protected:
    void SetUp() override { loadProgramFonts(); }
};

RenderedPlanes rendered(const RichDocument& document, const EditorItemRecord& record, int page = -1)
{
    const std::optional<RenderedPlanes> planes = renderPlanes(document, record, page);
    EXPECT_TRUE(planes.has_value());
    return planes.value_or(RenderedPlanes{});
}

QStringList darkRows(int count, int width)
{
    return QStringList(count, QString(width, QLatin1Char('.')));
}

// Every page of `planes` one under the other.
QStringList allRows(const RenderedPlanes& planes, const EditorItemRecord& record)
{
    QStringList rows;
    for (int page = 0; page < planes.pageCount; ++page)
        rows += picture(planes, record, page);
    return rows;
}

TEST_F(TextRendering, GoldenPicturesOfShortTexts)
{
    struct Case
    {
        const char* characters;
        int halfPoints;
        RichAlignment alignment;
        int width;
        QStringList expected;
    };
    const Case cases[] = {
        {"Hi!",
         16,
         RichAlignment::Left,
         24,
         {"#...#...#.....#.........", //
          "#...#.........#.........", //
          "#...#..##.....#.........", //
          "#####...#.....#.........", //
          "#...#...#.....#.........", //
          "#...#...#...............", //
          "#...#..###....#.........", //
          "........................", //
          "........................"}},
        {"Hi!",
         16,
         RichAlignment::Centre,
         24,
         {"...#...#...#.....#......", //
          "...#...#.........#......", //
          "...#...#..##.....#......", //
          "...#####...#.....#......", //
          "...#...#...#.....#......", //
          "...#...#...#............", //
          "...#...#..###....#......", //
          "........................", //
          "........................"}},
        {"Hi",
         32,
         RichAlignment::Left,
         28,
         {"##......##......##..........", //
          "##......##......##..........", //
          "##......##..................", //
          "##......##..................", //
          "##......##....####..........", //
          "##......##....####..........", //
          "##########......##..........", //
          "##########......##..........", //
          "##......##......##..........", //
          "##......##......##..........", //
          "##......##......##..........", //
          "##......##......##..........", //
          "##......##....######........", //
          "##......##....######........", //
          "............................", //
          "............................", //
          "............................", //
          "............................"}},
        {"Hi",
         32,
         RichAlignment::Centre,
         28,
         {"..##......##......##........", //
          "..##......##......##........", //
          "..##......##................", //
          "..##......##................", //
          "..##......##....####........", //
          "..##......##....####........", //
          "..##########......##........", //
          "..##########......##........", //
          "..##......##......##........", //
          "..##......##......##........", //
          "..##......##......##........", //
          "..##......##......##........", //
          "..##......##....######......", //
          "..##......##....######......", //
          "............................", //
          "............................", //
          "............................", //
          "............................"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.characters << " at " << c.halfPoints);
        const EditorItemRecord record = layout(c.width, int(c.expected.size()));
        const RenderedPlanes planes =
            rendered(text(c.characters, c.halfPoints, c.alignment), record);
        EXPECT_EQ(planes.result, 0);
        EXPECT_EQ(planes.pageCount, 1);
        EXPECT_EQ(picture(planes, record), c.expected);
    }
    // The first row of "Hi!" as the controller reads it: most significant bit first.
    const RenderedPlanes hi = rendered(text("Hi!", 16), layout(24, 9));
    EXPECT_EQ(hi.data.left(3), QByteArray::fromHex("888200"));
}

// A row starts at bit X mod 8 of its first byte; the bits before and after the content are dark.
TEST_F(TextRendering, RowsStartAtTheContentsBitOfTheScreen)
{
    const RichDocument hello = text("Hi", 16);
    EditorItemRecord atZero = layout(13, 9);
    const RenderedPlanes reference = rendered(hello, atZero);
    ASSERT_EQ(reference.data.size(), 9 * 2);

    struct Case
    {
        int x;
        int border;
        int rowBytes;
    };
    for (const Case& c :
         {Case{0, 0, 2}, Case{3, 0, 2}, Case{7, 0, 3}, Case{1, 2, 2}, Case{-5, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " border " << c.border);
        EditorItemRecord record = layout(13 + 2 * c.border, 9 + 2 * c.border);
        record.x = c.x;
        record.borderWidth = c.border;
        const RenderedPlanes planes = rendered(hello, record);
        ASSERT_EQ(planes.data.size(), 9 * c.rowBytes);
        const int offset = ((c.x + c.border) % 8 + 8) % 8;
        for (int row = 0; row < 9; ++row) {
            const quint32 plain = quint32(quint8(reference.data[row * 2])) << 24 |
                                  quint32(quint8(reference.data[row * 2 + 1])) << 16;
            quint32 placed = 0;
            for (int i = 0; i < c.rowBytes; ++i)
                placed |= quint32(quint8(planes.data[row * c.rowBytes + i])) << (24 - 8 * i);
            EXPECT_EQ(placed, plain >> offset) << "row " << row;
        }
    }
}

// Each LED's plane bits land on bit (X mod 8) + column of its row, whole groups of eight columns
// and the columns after them alike, and only the columns asked for are taken.
TEST(PlaneBytes, EveryColumnsBitLandsAtItsPlaceInEachPlane)
{
    std::uint32_t seed = 7;
    for (const int offset : {0, 1, 3, 7}) {
        for (const int width : {5, 8, 13, 29}) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << " width " << width);
            PlaneGeometry geometry;
            geometry.bitOffset = offset;
            geometry.width = width;
            geometry.height = 3;
            geometry.planes = 3;
            PagePixels pixels(width, geometry.height);
            for (std::uint8_t& lit : pixels.lit) {
                seed = seed * 1103515245u + 12345u;
                lit = std::uint8_t(seed >> 16) & 7;
            }
            const int columns = width - 1; // the last column is left out
            QByteArray data("before");
            appendPlanes(pixels, columns, geometry, data);
            ASSERT_EQ(data.size(), 6 + geometry.pageBytes());
            const auto* page = reinterpret_cast<const std::uint8_t*>(data.constData() + 6);
            for (int plane = 0; plane < 3; ++plane) {
                for (int row = 0; row < geometry.height; ++row) {
                    const std::uint8_t* bytes =
                        page + plane * geometry.planeBytes() + row * geometry.rowBytes();
                    for (int bit = 0; bit < 8 * geometry.rowBytes(); ++bit) {
                        const int column = bit - offset;
                        const bool expected = column >= 0 && column < columns &&
                                              (pixels.at(column, row) >> plane & 1) != 0;
                        ASSERT_EQ((bytes[bit / 8] >> (7 - bit % 8) & 1) != 0, expected)
                            << "plane " << plane << " row " << row << " bit " << bit;
                    }
                }
            }
        }
    }
}

TEST_F(TextRendering, NoBitLiesOutsideTheContent)
{
    struct Case
    {
        int x;
        int width;
        int height;
        int border;
        int colorType;
        int continuousMode;
        std::uint8_t multiLine;
    };
    const Case cases[] = {
        {0, 10, 9, 0, 0, 0, 1},  {3, 17, 12, 1, 1, 0, 1}, {7, 9, 20, 2, 2, 2, 1},
        {5, 30, 9, 0, 2, 1, 0},  {6, 11, 9, 0, 0, 0, 0},  {2, 3, 3, 0, 1, 0, 1},
        {1, 64, 11, 1, 0, 0, 1},
    };
    RichDocument document = text("Bold 123 wide text that runs over\nand on", 16);
    document.paragraphs[0].runs[0].format.colour = qRgb(255, 255, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " size " << c.width << "x" << c.height
                                        << " mode " << c.continuousMode);
        EditorItemRecord record = layout(c.width, c.height, c.colorType);
        record.x = c.x;
        record.borderWidth = c.border;
        record.continuousMode = c.continuousMode;
        record.multiLine = c.multiLine;
        record.verticalPosition = 3;
        const RenderedPlanes planes = rendered(document, record);
        EXPECT_TRUE(paddingIsDark(planes, record));
        const int rowBytes = ((c.x + c.border) % 8 + c.width - 2 * c.border + 7) / 8;
        EXPECT_EQ(planes.data.size(), qsizetype(planes.pageCount) * (c.colorType + 1) *
                                          (c.height - 2 * c.border) * rowBytes);
    }
}

TEST_F(TextRendering, ColoursLightThePlanesTheirChannelsReach)
{
    struct Case
    {
        std::optional<QRgb> colour;
        int threshold;
        std::array<bool, 3> lit;
    };
    const Case cases[] = {
        {std::nullopt, 0, {true, false, false}},       // the automatic colour draws red
        {qRgb(0, 255, 0), 30, {false, true, false}},   //
        {qRgb(255, 255, 255), 30, {true, true, true}}, //
        {qRgb(100, 0, 200), 128, {false, false, true}},
        {qRgb(29, 30, 0), 0, {false, true, false}}, // out of range counts as 30
        {qRgb(29, 30, 0), 256, {false, true, false}},
    };
    for (const Case& c : cases) {
        RichDocument document = text("8", 16);
        document.paragraphs[0].runs[0].format.colour = c.colour;
        EditorItemRecord record = layout(8, 9, 2);
        record.textThreshold = c.threshold;
        const RenderedPlanes planes = rendered(document, record);
        for (int plane = 0; plane < 3; ++plane) {
            const bool anyLit = picture(planes, record, 0, plane).join("").contains('#');
            EXPECT_EQ(anyLit, c.lit[plane]) << "plane " << plane << " threshold " << c.threshold;
        }
    }
}

TEST_F(TextRendering, RecordsWithoutContentRenderNothing)
{
    struct Case
    {
        int width;
        int height;
        int border;
        int colorType;
    };
    for (const Case& c : {Case{0, 9, 0, 0}, Case{9, 0, 0, 0}, Case{10, 10, 5, 0},
                          Case{10, 10, 0, 3}, Case{10, 10, 0, -1}, Case{65536, 1, 0, 0},
                          Case{65535, 65535, 0, 0}, Case{20, 20, -3, 0}}) {
        EditorItemRecord record = layout(c.width, c.height, c.colorType);
        record.borderWidth = c.border;
        EXPECT_FALSE(renderPlanes(text("x"), record, -1).has_value())
            << c.width << "x" << c.height << " border " << c.border << " type " << c.colorType;
    }
    // An empty text is one dark page.
    const EditorItemRecord record = layout(10, 9);
    const RenderedPlanes empty = rendered(RichDocument{}, record);
    EXPECT_EQ(empty.pageCount, 1);
    EXPECT_EQ(empty.data, QByteArray(9 * 2, '\0'));
}

// Three lines of wrapped text on a content one line high.
TEST_F(TextRendering, WrappedTextFillsPagesOfWholeLines)
{
    const RichDocument three = text("AB CD EF", 16);
    EditorItemRecord record = layout(12, 9);
    const RenderedPlanes all = rendered(three, record);
    EXPECT_EQ(all.result, 0);
    ASSERT_EQ(all.pageCount, 3);
    const QStringList secondAlone = picture(rendered(three, record, 2), record);
    EXPECT_EQ(secondAlone, picture(all, record, 1));
    EXPECT_EQ(secondAlone, picture(rendered(text("CD", 16), record), record));
    // Pages outside the text are its first and last.
    EXPECT_EQ(picture(rendered(three, record, 0), record), picture(all, record, 0));
    EXPECT_EQ(picture(rendered(three, record, 99), record), picture(all, record, 2));
    EXPECT_EQ(rendered(three, record, 99).pageCount, 1);

    // Lines of 8 rows: two fit 19 rows, and the second page holds the third line, placed by the
    // alignment.
    record.height = 19;
    const QStringList line = picture(rendered(text("EF", 16), layout(12, 8)), layout(12, 8));
    struct Case
    {
        int align;
        int top;
    };
    for (const Case& c :
         {Case{kEditorAlignTop, 0}, Case{kEditorAlignCentre, 5}, Case{kEditorAlignBottom, 11}}) {
        record.verticalAlign = c.align;
        const RenderedPlanes two = rendered(three, record);
        ASSERT_EQ(two.pageCount, 2);
        EXPECT_EQ(picture(two, record, 1), darkRows(c.top, 12) + line + darkRows(11 - c.top, 12))
            << "align " << c.align;
    }
}

TEST_F(TextRendering, ALineTallerThanTheContentIsCutAndSaidSo)
{
    const EditorItemRecord tall = layout(28, 18);
    const QStringList whole = picture(rendered(text("Hi", 32), tall), tall);
    const EditorItemRecord low = layout(28, 10);
    const RenderedPlanes cut = rendered(text("Hi", 32), low);
    EXPECT_EQ(cut.result, 1);
    EXPECT_EQ(cut.pageCount, 1);
    EXPECT_EQ(picture(cut, low), whole.mid(0, 10));

    // One line per paragraph: paragraphs below the content are cut too.
    EditorItemRecord across = layout(28, 12);
    across.multiLine = 0;
    EXPECT_EQ(rendered(text("Hi", 16), across).result, 0);
    EXPECT_EQ(rendered(text("Hi\nHo", 16), across).result, 1);
}

TEST_F(TextRendering, PagesBeyondTheLimitAreDroppedAndSaidSo)
{
    const EditorItemRecord record = layout(8, 8);
    const RenderedPlanes limit =
        rendered(text(QString("1\n").repeated(kEditorMaxPages - 1) + "2"), record);
    EXPECT_EQ(limit.result, 0);
    EXPECT_EQ(limit.pageCount, kEditorMaxPages);
    const RenderedPlanes beyond =
        rendered(text(QString("1\n").repeated(kEditorMaxPages) + "2"), record);
    EXPECT_EQ(beyond.result, 1);
    ASSERT_EQ(beyond.pageCount, kEditorMaxPages);
    EXPECT_EQ(beyond.data.size(), kEditorMaxPages * 8);
    EXPECT_EQ(picture(beyond, record, kEditorMaxPages - 1), picture(limit, record, 0));
}

// Only what the pages can show is laid out, and a text far beyond them draws exactly what the part
// they show draws on its own (a text of 200,000 paragraphs, or of one 2 MB paragraph, renders in
// the time its shown part takes).
TEST_F(TextRendering, ATextFarBeyondThePagesDrawsWhatItsShownPartDraws)
{
    const RichDocument manyParagraphs = text(QString("1\n").repeated(200000) + "2", 16);
    const RichDocument longLine = text(QString("abcdefghij ").repeated(200000), 16);
    struct Case
    {
        const char* name;
        std::uint8_t multiLine;
        std::int32_t continuousMode;
        std::int32_t verticalPosition;
        const RichDocument& huge;
        QString shown; // all that the pages of the huge text show, rendered in full
    };
    const Case cases[] = {
        {"pages of lines", 1, 0, 0, manyParagraphs,
         QString("1\n").repeated(kEditorMaxPages - 1) + "1"},
        {"moving up", 1, 2, 0, manyParagraphs, QString("1\n").repeated(kEditorMaxPages - 1) + "1"},
        {"moving up, raised", 1, 2, -4, manyParagraphs,
         QString("1\n").repeated(kEditorMaxPages) + "1"},
        {"paragraphs across", 0, 1, 0, manyParagraphs, "1"},
        {"paragraphs across, raised", 0, 1, -20, manyParagraphs, "1\n1\n1\n1"},
        {"a line across", 0, 1, 0, longLine, QString("abcdefghij ").repeated(1000)},
        {"a line in pages", 0, 0, 0, longLine, QString("abcdefghij ").repeated(1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorItemRecord record = layout(16, 8);
        record.multiLine = c.multiLine;
        record.continuousMode = c.continuousMode;
        record.verticalPosition = c.verticalPosition;
        const RenderedPlanes huge = rendered(c.huge, record);
        const RenderedPlanes shown = rendered(text(c.shown, 16), record);
        EXPECT_EQ(huge.result, 1);
        EXPECT_EQ(huge.pageCount, shown.pageCount);
        EXPECT_TRUE(huge.data == shown.data);
    }
}

// Moving up: the frames one under the other are the whole text's picture, the last padded dark.
TEST_F(TextRendering, MovingUpCutsOneTallPictureIntoFrames)
{
    const RichDocument lines = text("AB CD EF GH", 16);
    EditorItemRecord whole = layout(12, 60);
    whole.continuousMode = 2;
    const QStringList picture60 = picture(rendered(lines, whole), whole);

    EditorItemRecord frames = layout(12, 7);
    frames.continuousMode = 2;
    frames.verticalAlign = kEditorAlignBottom; // frames are never aligned
    const RenderedPlanes moving = rendered(lines, frames);
    EXPECT_EQ(moving.result, 0);
    ASSERT_EQ(moving.pageCount, 5); // four lines of 8 rows in frames of 7
    EXPECT_EQ(allRows(moving, frames), picture60.mid(0, 35));
    EXPECT_EQ(picture60.mid(32), darkRows(28, 12));

    // Text pushed down by the vertical position gets the frames it needs: nothing falls off.
    EditorItemRecord pushed = frames;
    pushed.verticalPosition = 7;
    const RenderedPlanes shifted = rendered(lines, pushed);
    EXPECT_EQ(shifted.result, 0);
    ASSERT_EQ(shifted.pageCount, 6);
    EXPECT_EQ(allRows(shifted, pushed).mid(7, 35), picture60.mid(0, 35));
}

// Moving left or right: the frames side by side are the one long line.
TEST_F(TextRendering, MovingAcrossCutsTheLineEveryContentWidth)
{
    const RichDocument line = text("Hello world", 16);
    EditorItemRecord wide = layout(70, 9);
    wide.multiLine = 0;
    wide.continuousMode = 1;
    const QStringList long70 = picture(rendered(line, wide), wide);

    EditorItemRecord frames = wide;
    frames.width = 16;
    frames.multiLine = 1; // moving across never wraps
    const RenderedPlanes moving = rendered(line, frames);
    ASSERT_EQ(moving.pageCount, 5); // 66 columns of text
    QStringList joined = darkRows(9, 0);
    for (int page = 0; page < moving.pageCount; ++page) {
        const QStringList frame = picture(moving, frames, page);
        for (int row = 0; row < 9; ++row)
            joined[row] += frame[row];
    }
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(joined[row].left(70), long70[row]) << "row " << row;
        EXPECT_EQ(joined[row].mid(70), QString(10, '.')) << "row " << row;
    }
}

// Pages across cut between characters where they can, so no letter is split over two pages.
TEST_F(TextRendering, PagesAcrossCutBetweenCharacters)
{
    const RichDocument line = text("HHHHHHHHHH", 16); // ten letters of 5 lit columns, 6 apart
    EditorItemRecord record = layout(16, 9);
    record.multiLine = 0;
    const RenderedPlanes pages = rendered(line, record);
    EXPECT_EQ(pages.result, 0);
    // 16 columns hold two letters and most of a third: two letters a page, and the dark column
    // at each cut on neither page.
    ASSERT_EQ(pages.pageCount, 5);
    for (int page = 0; page < pages.pageCount; ++page) {
        const QStringList rows = picture(pages, record, page);
        EXPECT_EQ(rows[3], "#####.#####.....") << "the bar of the H on page " << page;
        EXPECT_EQ(rows[0], "#...#.#...#.....") << page;
    }
    // One page alone is the same page, and a page beyond the text is its last.
    EXPECT_EQ(picture(rendered(line, record, 2), record), picture(pages, record, 1));
    EXPECT_EQ(rendered(line, record, 2).pageCount, 1);
    EXPECT_EQ(picture(rendered(line, record, 99), record), picture(pages, record, 4));
    // A line without a dark column near the end of the content is cut at the content's width.
    RichDocument solid = text("HHHH", 16);
    solid.paragraphs[0].runs[0].format.underline = true;
    const RenderedPlanes cutAtWidth = rendered(solid, record);
    EXPECT_EQ(cutAtWidth.pageCount, 2);
}

TEST_F(TextRendering, VerticalPositionAndStretchMoveAndScaleTheRows)
{
    const RichDocument hi = text("Hi!", 16);
    const EditorItemRecord plain = layout(24, 20);
    const QStringList base = picture(rendered(hi, plain), plain);
    ASSERT_EQ(base.mid(9), darkRows(11, 24));

    EditorItemRecord down = plain;
    down.verticalPosition = 3;
    EXPECT_EQ(picture(rendered(hi, down), down), darkRows(3, 24) + base.mid(0, 17));
    EditorItemRecord up = plain;
    up.verticalPosition = -2;
    EXPECT_EQ(picture(rendered(hi, up), up), base.mid(2) + darkRows(2, 24));

    EditorItemRecord doubled = plain;
    doubled.verticalStretch = 100;
    const QStringList twice = picture(rendered(hi, doubled), doubled);
    for (int row = 0; row < 18; ++row)
        EXPECT_EQ(twice[row], base[row / 2]) << "row " << row;
    EditorItemRecord halved = plain;
    halved.verticalStretch = -50;
    const QStringList half = picture(rendered(hi, halved), halved);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(half[row], base[row * 2]) << "row " << row;
    EXPECT_EQ(half.mid(5), darkRows(15, 24));

    // Stretches beyond 1000 % and below 1 % are held there; positions far off leave nothing.
    struct Case
    {
        int stretch;
        int position;
        int stretchAs;
    };
    for (const Case& c : {Case{INT_MAX, 0, 900}, Case{INT_MIN, 0, -99}, Case{-200, 0, -99},
                          Case{0, INT_MAX, 0}, Case{0, INT_MIN, 0}}) {
        EditorItemRecord extreme = plain;
        extreme.verticalStretch = c.stretch;
        extreme.verticalPosition = c.position;
        EditorItemRecord held = plain;
        held.verticalStretch = c.stretchAs;
        const QStringList expected =
            c.position == 0 ? picture(rendered(hi, held), held) : darkRows(20, 24);
        EXPECT_EQ(picture(rendered(hi, extreme), extreme), expected)
            << c.stretch << " " << c.position;
    }
}

// All pages of a long text are painted in a few large parts that the pages share; each page is
// the same when it is rendered alone, whichever part its rows fell in.
TEST_F(TextRendering, AllPagesAtOnceAreEachPageAlone)
{
    QString sentences;
    for (int i = 0; i < 1200; ++i)
        sentences += QStringLiteral("Open %1:30 daily, ").arg(i % 24);
    RichDocument document = text(sentences, 32);
    document.paragraphs[0].runs[0].format.colour = qRgb(255, 255, 255);
    EditorItemRecord record = layout(128, 64, 2);
    record.x = 3;
    const RenderedPlanes all = rendered(document, record);
    ASSERT_GT(all.pageCount, 60);
    const qsizetype pageBytes = all.data.size() / all.pageCount;
    TextRenderer kept;
    for (int page = 1; page <= all.pageCount; ++page) {
        const std::optional<RenderedPlanes> alone = kept.render(document, record, page);
        ASSERT_TRUE(alone);
        ASSERT_EQ(alone->data, all.data.mid((page - 1) * pageBytes, pageBytes)) << "page " << page;
    }
}

// A renderer that keeps its layout draws what a fresh one draws, whatever came before.
TEST_F(TextRendering, AKeptLayoutDrawsWhatAFreshOneDraws)
{
    TextRenderer kept;
    EditorItemRecord narrow = layout(12, 9);
    EditorItemRecord across = layout(16, 9);
    across.multiLine = 0;
    EditorItemRecord stretched = narrow;
    stretched.verticalStretch = 50;
    const RichDocument first = text("AB CD EF", 16);
    const RichDocument second = text("AB CD EG", 16);
    struct Call
    {
        const RichDocument* text;
        const EditorItemRecord* record;
        int page;
    };
    for (const Call& call :
         {Call{&first, &narrow, -1}, Call{&first, &narrow, 2}, Call{&second, &narrow, 3},
          Call{&second, &across, -1}, Call{&second, &stretched, 1}, Call{&first, &narrow, 3}}) {
        const std::optional<RenderedPlanes> again =
            kept.render(*call.text, *call.record, call.page);
        const std::optional<RenderedPlanes> fresh =
            renderPlanes(*call.text, *call.record, call.page);
        ASSERT_TRUE(again && fresh);
        EXPECT_EQ(again->data, fresh->data);
        EXPECT_EQ(again->pageCount, fresh->pageCount);
    }
}

} // namespace
