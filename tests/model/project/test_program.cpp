#include "model/area/area_search.h"
#include "model/project/project_document.h"
#include "model/tree/attribute_node.h"
#include "model/tree/blob_codec.h"
#include "model/tree/node_values.h"
#include "plugin-api/item/area_kind.h"

#include "tests/model/project/project_support.h"
#include "tests/support/test_support.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::placeArea;

namespace {

// A document with one screen of width x height dots at `zoom` and one program.
struct OneProgram
{
    OneProgram(int width = 128, int height = 32, int zoom = 1)
    {
        screen = doc.AddScreen();
        screen->width = width;
        screen->height = height;
        screen->zoom = zoom;
        program = screen->AddProgram();
    }
    CRegion* area(int x, int y, int width, int height, int kind = 1)
    {
        return placeArea(*program, kind, x, y, width, height);
    }

    CProjectDocument doc;
    CScreen* screen = nullptr;
    CProgram* program = nullptr;
};

TEST(BlobCodec, ThreeDigitsPerByte)
{
    EXPECT_EQ(bytesToDecimalText(QByteArray("\x07\xC8\x00", 3)), u"007200000");
    EXPECT_EQ(bytesToDecimalText(QByteArray("\x00\x07\xFF", 3)), u"000007255");
    EXPECT_EQ(decimalTextToBytes(u"007200000"), QByteArray("\x07\xC8\x00", 3));
    EXPECT_EQ(decimalTextToBytes(u"0072"), QByteArray("\x07")); // a short last group is dropped
    EXPECT_EQ(decimalTextToBytes(u"999"), QByteArray("\xE7"));  // 999 modulo 256
    EXPECT_EQ(decimalTextToBytes(u"1234567").size(), 2);

    std::uint8_t two[2] = {9, 9};
    DecimalStringToBytes(2, two, u"25"); // the second group lies past the text
    EXPECT_EQ(two[0], 25);
    EXPECT_EQ(two[1], 0);
    QString untouched = u"keep"_s;
    BytesToDecimalString(nullptr, untouched, 3);
    EXPECT_EQ(untouched, u"keep");
}

TEST(ProgramRecord, KeysSurviveTheNode)
{
    OneProgram fixture;
    CProgram& program = *fixture.program;
    program.MagicBorder = QByteArray("\x07\xC8\x00", 3);
    program.DateStart = -5;
    program.DateEnd = 5000000000LL;
    program.bIsExpand = 1;
    program.TypeMagic = 3;
    program.WriteProgramAttributes();
    EXPECT_EQ(nodeText(*program.node(), u"MagicBorder"_s), u"007200000");
    EXPECT_EQ(nodeText(*program.node(), u"DateEnd"_s), u"5000000000");

    program.node()->SetAttribute(u"bIsSelect"_s, u"7"_s);
    CProgram copy(new AttributeNode(*program.node()), fixture.screen, false);
    EXPECT_EQ(copy.MagicBorder, program.MagicBorder);
    EXPECT_EQ(copy.DateStart, -5);
    EXPECT_EQ(copy.DateEnd, 5000000000LL);
    EXPECT_EQ(copy.TypeMagic, 3);
    EXPECT_EQ(copy.bIsSelect, 1); // tree state reads as 0 or 1
    EXPECT_EQ(copy.PlayLength, 600);
}

// A new program's date window is today's calendar date on the user's clock, kept as whole days
// counted as UTC like a picked date, and the week after it. Pago Pago and Kiritimati lie on
// another date than UTC at every hour between them, so the test tells a UTC date from a local one
// whenever it runs.
TEST(ProgramRecord, ANewProgramsDatesAreTodayAndAWeekOnTheLocalCalendar)
{
    const qint64 week = 7 * 86400;
    for (const char* zone : {"Asia/Shanghai", "America/New_York", "Pacific/Chatham",
                             "Pacific/Pago_Pago", "Pacific/Kiritimati"}) {
        testsupport::ScopedTimeZone timeZone(zone);
        const QDate before = QDate::currentDate();
        OneProgram fixture;
        const QDate after = QDate::currentDate();
        const QDate today = QDate(1970, 1, 1).addDays(fixture.program->DateStart / 86400);
        EXPECT_EQ(fixture.program->DateStart % 86400, 0) << zone;
        EXPECT_TRUE(today == before || today == after)
            << zone << " " << today.toString().toStdString();
        EXPECT_EQ(fixture.program->DateEnd - fixture.program->DateStart, week) << zone;
    }
}

TEST(ProgramRecord, LayersOfNewAndRaisedAreas)
{
    OneProgram fixture;
    CProgram& program = *fixture.program;
    for (int layer : {2, 0, 3})
        program.AddArea(1)->setLayer(layer);
    EXPECT_EQ(program.NextFreeLayer(), 4); // starts at 3, meets 3 at the third area
    EXPECT_EQ(program.AddArea(1)->layer(), 4);

    // Layers 2, 0, 3, 4: sending the third area (3) back gives it 0; the areas below move up.
    program.SendAreaToBack(program.GetArea(2));
    std::vector<int> layers;
    for (const auto& area : program.areas())
        layers.push_back(area->layer());
    EXPECT_EQ(layers, (std::vector<int>{3, 2, 0, 4}));
    program.SendAreaToBack(program.GetArea(2)); // lowest already
    EXPECT_EQ(program.GetArea(2)->layer(), 0);
}

TEST(ProgramRecord, CopiedAndRemovedAreas)
{
    OneProgram fixture;
    CProgram& program = *fixture.program;
    CRegion* clock = fixture.area(10, 4, 40, 20, 5);
    clock->node()->SetAttribute(u"DIA_cDialMode"_s, u"2"_s);
    EXPECT_EQ(program.DuplicateArea(), nullptr);
    program.SetCurrentArea(clock);
    CRegion* copy = program.DuplicateArea();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->kind(), 5);
    EXPECT_EQ(copy->layer(), 1);
    EXPECT_EQ(copy->GetRect(), clock->GetRect());
    EXPECT_EQ(nodeText(*copy->node(), u"PointX_Dial"_s), u"10");
    EXPECT_EQ(nodeText(*copy->node(), u"DIA_cDialMode"_s), u"2");
    EXPECT_EQ(program.node()->children().size(), 2u);

    program.CopyAreasFrom(program.areas()); // copying a program's areas into itself
    EXPECT_EQ(program.GetAreaCount(), 4);
    program.RemoveProgramArea(0);
    EXPECT_EQ(program.GetCurrentArea(), nullptr);
    program.RemoveProgramArea(7);
    EXPECT_EQ(program.GetAreaCount(), 3);
    EXPECT_EQ(program.node()->children().size(), 3u);
}

TEST(AreaSearch, NeighboursInEachDirection)
{
    OneProgram fixture(200, 200);
    const auto at = [&](int x, int y, int width, int height) {
        return fixture.area(x, y, width, height);
    };
    CRegion* self = at(20, 20, 10, 10);
    CRegion* rightTouching = at(30, 25, 10, 10); // starts at self's right edge
    at(40, 0, 10, 10);                           // right, but no rows in common
    at(50, 30, 5, 5);                            // right, touching a corner, further away
    at(10, 20, 10, 10);                          // ends at self's left edge: not strictly left
    CRegion* left = at(0, 28, 9, 5);
    CRegion* below = at(25, 30, 10, 10);
    at(0, 30, 20, 5);  // as near below, touching: the first one wins
    at(20, 0, 10, 10); // above, further away
    CRegion* above = at(28, 5, 10, 10);
    at(25, 10, 5, 10); // ends at self's top: not strictly above
    const RegionList& areas = fixture.program->areas();

    EXPECT_EQ(FindAreaRight(areas, self), rightTouching);
    EXPECT_EQ(FindAreaLeft(areas, self), left);
    EXPECT_EQ(FindAreaBelow(areas, self), below);
    EXPECT_EQ(FindAreaAbove(areas, self), above);
    EXPECT_EQ(FindAreaRight(areas, nullptr), nullptr);

    // An area at x 0 width 10: the one at x 9 on the same rows is no right neighbour, the one
    // at x 10 is.
    OneProgram row;
    CRegion* first = row.area(0, 0, 10, 8);
    row.area(9, 0, 16, 8);
    CRegion* next = row.area(10, 0, 16, 8);
    EXPECT_EQ(FindAreaRight(row.program->areas(), first), next);
}

TEST(AreaSearch, OverlappingAreas)
{
    struct Case
    {
        const char* name;
        std::vector<AreaRect> rects;
        bool overlap;
    };
    const Case cases[] = {
        {"none", {}, false},
        {"one", {{0, 0, 32, 16}}, false},
        {"side by side", {{0, 0, 32, 16}, {32, 0, 32, 16}}, false},
        {"one on the other", {{0, 0, 32, 16}, {0, 16, 32, 16}}, false},
        {"one dot in common", {{0, 0, 32, 16}, {31, 15, 32, 16}}, true},
        {"inside", {{0, 0, 64, 32}, {10, 10, 16, 8}}, true},
        {"the later pair", {{0, 0, 16, 8}, {64, 0, 16, 8}, {70, 4, 16, 8}}, true},
    };
    for (const Case& c : cases) {
        OneProgram fixture;
        for (const AreaRect& r : c.rects)
            fixture.area(r.x, r.y, r.width, r.height);
        EXPECT_EQ(HasOverlappingAreas(fixture.program->areas()), c.overlap) << c.name;
    }
}

TEST(NewAreaPlace, OnARectangularScreen)
{
    struct Case
    {
        const char* name;
        int width, height, zoom;
        int borderType, borderWidth;
        std::vector<AreaRect> areas; // in dots
        bool written;
        AreaRect expected; // in view pixels
    };
    const Case cases[] = {
        {"small screen: all of it", 64, 32, 1, 0, 0, {}, true, {0, 0, 64, 32}},
        {"small screen with border", 64, 32, 1, 2, 3, {}, true, {3, 3, 58, 26}},
        {"classic border counts too", 64, 32, 1, 1, 3, {}, true, {3, 3, 58, 26}},
        {"zoom 2: half of the view", 64, 32, 2, 0, 0, {}, true, {0, 0, 64, 32}},
        {"beside an area", 128, 32, 1, 0, 0, {{0, 0, 40, 32}}, true, {40, 0, 64, 16}},
        {"cut at the next area",
         128,
         32,
         1,
         0,
         0,
         {{0, 0, 40, 32}, {70, 0, 58, 32}},
         true,
         {40, 0, 30, 16}},
        {"cut at the bottom", 128, 32, 1, 0, 0, {{0, 0, 128, 20}}, true, {0, 20, 64, 12}},
        {"no room", 128, 32, 1, 0, 0, {{0, 0, 128, 26}}, false, {1, 2, 3, 4}},
        {"small screen with an area", 64, 32, 1, 0, 0, {{0, 0, 32, 32}}, true, {32, 0, 32, 16}},
        {"cut at an area below", 128, 32, 1, 0, 0, {{0, 8, 64, 24}}, true, {0, 0, 64, 8}},
        {"the border's bottom", 128, 32, 1, 2, 2, {{2, 2, 124, 20}}, true, {2, 22, 62, 8}},
    };
    for (const Case& c : cases) {
        OneProgram fixture(c.width, c.height, c.zoom);
        fixture.program->BorderType = c.borderType;
        fixture.program->WidthMagic = c.borderWidth;
        for (const AreaRect& r : c.areas)
            fixture.area(r.x, r.y, r.width, r.height);
        AreaRect rect{1, 2, 3, 4};
        EXPECT_EQ(fixture.doc.GetNewAreaRect(0, 0, kSingleLineTextArea, rect), c.written) << c.name;
        EXPECT_EQ(rect, c.expected) << c.name;
    }
    AreaRect untouched{1, 2, 3, 4};
    OneProgram fixture;
    EXPECT_FALSE(fixture.doc.GetNewAreaRect(0, 1, kSingleLineTextArea, untouched));
    EXPECT_EQ(untouched, (AreaRect{1, 2, 3, 4}));
}

TEST(NewAreaPlace, AKindGetsAPlaceThatHoldsItsContent)
{
    struct Case
    {
        const char* name;
        int kind;
        int screenWidth; // 32 dots high
        int zoom;
        std::vector<AreaRect> areas; // in dots
        bool written;
        AreaRect expected; // in view pixels
    };
    const Case cases[] = {
        {"text in a gap", kSingleLineTextArea, 128, 1, {{0, 0, 100, 32}}, true, {100, 0, 28, 16}},
        {"no clock", kDigitalClockArea, 128, 1, {{0, 0, 100, 32}}, false, {1, 2, 3, 4}},
        {"clock further on", kDigitalClockArea, 128, 1, {{0, 0, 100, 16}}, true, {0, 16, 64, 16}},
        {"count, narrow gap", kCountArea, 128, 1, {{80, 0, 48, 32}}, false, {1, 2, 3, 4}},
        {"count, narrow screen", kCountArea, 80, 1, {}, true, {0, 0, 80, 16}},
        {"dial: free height", kAnalogClockArea, 128, 1, {}, true, {0, 0, 32, 32}},
        {"dial, zoom 3", kAnalogClockArea, 128, 3, {{0, 0, 20, 8}}, true, {60, 0, 96, 96}},
        {"no dial in half", kAnalogClockArea, 128, 1, {{0, 16, 128, 16}}, false, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        OneProgram fixture(c.screenWidth, 32, c.zoom);
        for (const AreaRect& r : c.areas)
            fixture.area(r.x, r.y, r.width, r.height);
        AreaRect rect{1, 2, 3, 4};
        EXPECT_EQ(fixture.doc.GetNewAreaRect(0, 0, c.kind, rect), c.written) << c.name;
        EXPECT_EQ(rect, c.expected) << c.name;
    }
}

TEST(NewAreaPlace, OnACrossShapedScreen)
{
    // Top part 32 x 16 at (16, 0), centre 64 x 32 at (0, 16), down part 32 x 16 at (16, 48).
    OneProgram fixture(64, 64, 2);
    CScreen& screen = *fixture.screen;
    screen.screenType = 1;
    screen.crossTopX = 16;
    screen.crossTopWidth = 32;
    screen.crossTopHeight = 16;
    screen.crossCenterY = 16;
    screen.crossCenterWidth = 64;
    screen.crossCenterHeight = 32;
    screen.crossBottomX = 16;
    screen.crossBottomY = 48;
    screen.crossBottomWidth = 32;
    screen.crossBottomHeight = 16;
    CProgram& program = *fixture.program;

    AreaRect rect;
    ASSERT_TRUE(fixture.doc.GetNewAreaRect(0, 0, kSingleLineTextArea, rect));
    EXPECT_EQ(rect, (AreaRect{32, 0, 64, 32})); // the top part, in view pixels
    fixture.area(16, 0, 32, 16);
    rect = {};
    fixture.doc.GetNewAreaRect(0, 0, kSingleLineTextArea, rect);
    EXPECT_EQ(rect, (AreaRect{0, 32, 128, 64})); // the centre part
    fixture.area(0, 16, 64, 32);
    rect = {};
    fixture.doc.GetNewAreaRect(0, 0, kSingleLineTextArea, rect);
    EXPECT_EQ(rect, (AreaRect{32, 96, 64, 32})); // the down part
    fixture.area(16, 48, 32, 16);
    rect = {1, 0, 3, 4};
    EXPECT_FALSE(fixture.doc.GetNewAreaRect(0, 0, kSingleLineTextArea, rect)); // all taken
    EXPECT_EQ(rect, (AreaRect{1, 0, 3, 4}));

    // The scan starts at the area that y names: from the third area on only the down part is
    // taken.
    rect = {0, 2, 0, 0};
    fixture.doc.GetNewAreaRect(0, 0, kSingleLineTextArea, rect);
    EXPECT_EQ(rect, (AreaRect{32, 0, 64, 32}));

    // A magic border narrows the parts; a single-area program keeps the caller's values.
    program.BorderType = 2;
    program.WidthMagic = 2;
    rect = {0, 9, 0, 0};
    fixture.doc.GetNewAreaRect(0, 0, kSingleLineTextArea, rect);
    EXPECT_EQ(rect, (AreaRect{36, 4, 56, 32}));
    program.nProgramFlag = 1;
    rect = {1, 2, 3, 4};
    fixture.doc.GetNewAreaRect(0, 0, kSingleLineTextArea, rect);
    EXPECT_EQ(rect, (AreaRect{2, 4, 6, 8}));
}

TEST(AreaRecord, NewAreasAndTheirKeys)
{
    OneProgram fixture(64, 32, 3);
    fixture.program->BorderType = 2;
    fixture.program->WidthMagic = 2;
    CRegion* text = fixture.program->AddArea(2);
    EXPECT_EQ(text->GetRect(), (AreaRect{6, 6, 96, 48})); // at the border, 32 x 16 dots
    EXPECT_EQ(nodeText(*text->node(), u"AreaW"_s), u"32");
    EXPECT_EQ(text->node()->level, 3);
    EXPECT_EQ(text->node()->type, 2);

    const std::pair<int, const char16_t*> xKeys[] = {
        {4, u"PointX"},       {5, u"PointX_Dial"}, {6, u"PointX_timing"},
        {9, u"PointX_Excel"}, {12, u"PointX"},
    };
    for (const auto& [kind, key] : xKeys) {
        CRegion* area = fixture.program->AddArea(kind);
        EXPECT_EQ(nodeText(*area->node(), QString::fromUtf16(key)), u"2") << kind;
    }
    CRegion* unknown = fixture.program->AddArea(13);
    EXPECT_TRUE(unknown->node()->attributes().empty());
    EXPECT_EQ(unknown->GetRect(), AreaRect{});

    EXPECT_FALSE(text->SetRect(30, 30, 98, 50)); // 32 x 16 dots again: only moved
    EXPECT_EQ(text->GetX(), 10);
    EXPECT_TRUE(text->SetRect(0, 0, 100, 48));
    EXPECT_EQ(text->GetWidth(), 33);
}

TEST(AreaRecord, LoadedAreasAreCheckedAndFittedIntoTheScreen)
{
    struct Case
    {
        const char* name;
        int kind;
        std::vector<std::pair<QString, QString>> keys;
        AreaRect expected; // dots
    };
    const Case cases[] = {
        {"inside",
         1,
         {{u"PointX"_s, u"4"_s}, {u"AreaW"_s, u"20"_s}, {u"AreaH"_s, u"10"_s}},
         {4, 0, 20, 10}},
        {"too narrow", 1, {{u"AreaW"_s, u"8"_s}, {u"AreaH"_s, u"8"_s}}, {0, 0, 32, 8}},
        {"cut at the right edge",
         1,
         {{u"PointX"_s, u"60"_s}, {u"AreaW"_s, u"32"_s}},
         {60, 0, 4, 16}},
        {"past the right edge", 1, {{u"PointX"_s, u"64"_s}, {u"AreaW"_s, u"32"_s}}, {0, 0, 64, 16}},
        {"below the screen", 4, {{u"PointY"_s, u"40"_s}, {u"AreaH"_s, u"16"_s}}, {0, 0, 32, 32}},
        {"far away",
         5,
         {{u"PointX_Dial"_s, u"99999"_s}, {u"PointY_Dial"_s, u"-4"_s}},
         {0, 0, 32, 16}},
        {"multi-colour text clamps",
         8,
         {{u"AreaW"_s, u"4"_s}, {u"AreaH"_s, u"5000"_s}},
         {0, 0, 16, 32}},
    };
    for (const Case& c : cases) {
        OneProgram fixture(64, 32, 1);
        auto* node = new AttributeNode(c.kind, 3);
        for (const auto& [key, value] : c.keys)
            node->SetAttribute(key, value);
        fixture.program->node()->AddChild(node);
        fixture.program->BuildAreasFromNode();
        const CRegion& area = *fixture.program->GetArea(0);
        EXPECT_EQ((AreaRect{area.GetX(), area.GetY(), area.GetWidth(), area.GetHeight()}),
                  c.expected)
            << c.name;
    }
}

} // namespace
