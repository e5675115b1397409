// The rules every clock editor checks its input by: the area on the screen, its size limits, font
// sizes, faces and the colours a screen can show.

#include "plugin-api/region_records.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ClockEditorRules, ARectangleKeepsTheMarginFromEveryEdge)
{
    RegionDisplayInfo display;
    display.nScreenWidth = 128;
    display.nScreenHeight = 32;
    RegionContext context;
    struct Case
    {
        int margin, x, y, width, height;
        bool fits;
    };
    const Case cases[] = {
        {0, 28, 0, 100, 16, true},          {0, 29, 0, 100, 16, false}, {0, -1, 0, 10, 10, false},
        {0, 0, 16, 10, 16, true},           {0, 0, 17, 10, 16, false},  {2, 1, 2, 10, 10, false},
        {2, 2, 2, 124, 28, true},           {2, 2, 2, 125, 28, false},  {2, 2, 2, 124, 29, false},
        {0, INT_MAX, 0, INT_MAX, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.margin << ": " << c.x << "," << c.y << " " << c.width << "x" << c.height);
        context.nBorderWidth = c.margin;
        EXPECT_EQ(item_frame::RectangleFits(c.x, c.y, c.width, c.height, &display, &context),
                  c.fits);
    }
    EXPECT_FALSE(item_frame::RectangleFits(0, 0, 8, 8, nullptr, &context));
    EXPECT_FALSE(item_frame::RectangleFits(0, 0, 8, 8, &display, nullptr));
}

TEST(ClockEditorRules, AnAreaKeepsRoomInsideItsBorderUpToTheScreen)
{
    EXPECT_EQ(item_frame::ClampAreaWidth(10, 2, 128), 20);
    EXPECT_EQ(item_frame::ClampAreaWidth(10, 0, 128), 16);
    EXPECT_EQ(item_frame::ClampAreaWidth(200, 0, 128), 128);
    EXPECT_EQ(item_frame::ClampAreaHeight(5, 2, 32), 12);
    EXPECT_EQ(item_frame::ClampAreaHeight(0, 3, 32), 14);
    EXPECT_EQ(item_frame::ClampAreaHeight(40, 0, 32), 32);
}

TEST(ClockEditorRules, FontSizesStayInTheirRange)
{
    EXPECT_EQ(item_frame::FontSizeDigits(QStringLiteral("1a2")), u"12");
    EXPECT_EQ(item_frame::FontSizeDigits(QStringLiteral("-x")), QString());
    const int sizes[][2] = {{0, 8}, {5, 8}, {8, 8}, {78, 78}, {99, 78}, {120, 78}};
    for (const auto& [typed, kept] : sizes)
        EXPECT_EQ(item_frame::ClampFontSize(typed), kept) << typed;
}

TEST(ClockEditorRules, FacesLeaveOutVerticalAndExcludedOnes)
{
    const QStringList installed = {QStringLiteral("@LX_Font"),   QStringLiteral("arial"),
                                   QStringLiteral("LX_Symbols"), QStringLiteral("Arial Black"),
                                   QStringLiteral("LX_Font"),    QStringLiteral("Arial Narrow"),
                                   QStringLiteral("Consolas")};
    // Each excluded name removes the first face it begins: "Arial" takes "arial", and
    // "Arial Black" its own entry; "Arial Narrow" stays. The program's faces come first, in the
    // program's order.
    const QStringList faces = item_frame::ClockFontFaces(installed);
    EXPECT_EQ(faces, (QStringList{QStringLiteral("LX_Font"), QStringLiteral("LX_Symbols"),
                                  QStringLiteral("Arial Narrow")}));
    EXPECT_EQ(item_frame::FaceIndexFor(faces, QStringLiteral("Arial")), 2);
    EXPECT_EQ(item_frame::FaceIndexFor(faces, QStringLiteral("Nowhere")), -1);

    // The count leaves out only the vertical faces, the calendar and the temperature none.
    EXPECT_EQ(item_frame::HorizontalFontFaces(installed),
              (QStringList{QStringLiteral("LX_Font"), QStringLiteral("LX_Symbols"),
                           QStringLiteral("arial"), QStringLiteral("Arial Black"),
                           QStringLiteral("Arial Narrow"), QStringLiteral("Consolas")}));
    EXPECT_EQ(item_frame::AllFontFaces(installed),
              (QStringList{QStringLiteral("LX_Font"), QStringLiteral("LX_Symbols"),
                           QStringLiteral("@LX_Font"), QStringLiteral("arial"),
                           QStringLiteral("Arial Black"), QStringLiteral("Arial Narrow"),
                           QStringLiteral("Consolas")}));
}

// A face the list lacks shows as the face the screen draws it in.
TEST(ClockEditorRules, AStoredFaceTheListLacksShowsTheFaceItIsDrawnIn)
{
    const QStringList faces = {QStringLiteral("DejaVu Sans"), QStringLiteral("LX_Font"),
                               QStringLiteral("LX_Symbols")};
    struct Case
    {
        const char16_t* stored;
        QStringList faces;
        int selected;
    };
    const Case cases[] = {
        {u"DejaVu", faces, 0},
        {u"lx_symbols", faces, 2},
        {u"宋体", faces, 1},
        {u"", faces, 1},
        // Installed, but left out of the list: the program face stands in.
        {u"DejaVu Serif", faces, 1},
        {u"宋体", {QStringLiteral("DejaVu Sans")}, 0},
        {u"宋体", {}, -1},
    };
    for (const Case& c : cases) {
        const QString stored = QString::fromUtf16(c.stored);
        EXPECT_EQ(item_frame::SelectStoredFace(c.faces, stored), c.selected)
            << stored.toStdString() << " in " << c.faces.join(u',').toStdString();
    }
}

TEST(ClockEditorRules, ColoursOfferedByTheScreen)
{
    EXPECT_EQ(item_frame::OfferedColorIndexes(0), QList<int>{0});
    EXPECT_EQ(item_frame::OfferedColorIndexes(1), (QList<int>{0, 1, 2}));
    EXPECT_EQ(item_frame::OfferedColorIndexes(2), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // A stored index the screen lacks shows as red; the record keeps it.
    EXPECT_EQ(item_frame::ColorEntryFor(5, 1), 0);
    EXPECT_EQ(item_frame::ColorEntryFor(2, 1), 2);
    EXPECT_EQ(item_frame::ColorEntryFor(-1, 2), 0);
    EXPECT_EQ(item_frame::ColorCaptionKey(0), u"Red");
    EXPECT_EQ(item_frame::ColorCaptionKey(4), u"Orange");
    EXPECT_EQ(item_frame::ColorCaptionKey(7), u"Black");
    EXPECT_TRUE(item_frame::ColorCaptionKey(8).isEmpty());
}

} // namespace
