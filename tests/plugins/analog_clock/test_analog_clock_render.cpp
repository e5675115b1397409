// The analog clock's layout, shapes, face and planes: the geometry of the face, where marks,
// numerals and hands stand, the shifted moment and its texts, the pixels of the drawing rules,
// and how the face lies on the screen's bytes.

#include "plugins/analog_clock/analog_clock_render.h"
#include "plugins/analog_clock/analog_clock_shapes.h"
#include "plugins/clock_common/clock_names.h"
#include "plugins/item_frame/drawing/clock_fonts.h"
#include "tests/support/test_support.h"

#include <QImage>

#include <functional>

#include <gtest/gtest.h>

namespace {

using analog_clock::FaceMode;

constexpr int kRed = 0;
constexpr int kGreen = 1;
constexpr int kBlue = 3;

DialItemParams clockItem(int width, int height, int style = analog_clock::kDiscsStyle)
{
    DialItemParams p;
    p.rect = {0, 0, width, height};
    p.DIALMODE_Dial = std::uint8_t(style);
    p.HourRadisu_Dial = 2;
    p.MinuteRadius_Dial = 1;
    p.HourRadiusClr_Dial = kRed;
    p.SecondRadiusClr_Dial = kRed;
    p.HourWidthClr_Dial = kRed;
    p.MinuteWidthClr_Dial = kGreen;
    p.SecondClr_Dial = kBlue;
    p.DialClr_Dial = kGreen;
    p.DialClrEx_Dial = kRed;
    const QString face = QLatin1String(item_frame::kProgramClockFace);
    p.FontType_Dial = p.YearFontType_Dial = p.WeekFontType_Dial = face;
    p.FontSize_Dial = 8;
    p.YearFontSize_Dial = p.WeekFontSize_Dial = 6;
    return p;
}

RegionDisplayInfo screen(int colorType = 2, int swapped = 0)
{
    RegionDisplayInfo display;
    display.nScreenWidth = 256;
    display.nScreenHeight = 128;
    display.nColorType = colorType;
    display.bSwapBG = swapped;
    display.nTextScan = 128;
    return display;
}

bool lit(const QImage& picture, int x, int y)
{
    return (picture.pixel(x, y) & 0xFFFFFF) != 0;
}

bool red(const QImage& picture, QPoint point)
{
    return picture.pixel(point) == qRgb(255, 0, 0);
}

bool planeBit(const analog_clock::FacePlanes& planes, int plane, int row, int column)
{
    const std::size_t planeBytes = std::size_t(planes.rowBytes) * std::size_t(planes.rows);
    const std::uint8_t byte = planes.planes[std::size_t(plane) * planeBytes +
                                            std::size_t(row * planes.rowBytes + column / 8)];
    return (byte & (0x80 >> (column % 8))) != 0;
}

// A picture as rows of '#' (lit) and '.'.
QStringList rowsOf(const QImage& picture)
{
    QStringList rows;
    for (int y = 0; y < picture.height(); ++y) {
        QString row;
        for (int x = 0; x < picture.width(); ++x)
            row += lit(picture, x, y) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}

QImage blank(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

TEST(AnalogClockGeometry, CentreAndRadiusFollowTheFaceLessItsBorder)
{
    struct Case
    {
        const char* what;
        int width, height, border, hourRadius;
        analog_clock::FaceGeometry face;
    };
    const Case cases[] = {
        {"even sides move the centre up and left", 64, 32, 0, 2, {64, 32, 31, 15, 13}},
        {"odd sides keep the middle", 65, 33, 0, 2, {65, 33, 32, 16, 14}},
        {"the border is taken off both sides", 70, 38, 3, 2, {64, 32, 31, 15, 13}},
        {"hour discs larger than the face leave radius 0", 20, 20, 0, 12, {20, 20, 9, 9, 0}},
    };
    for (const Case& c : cases) {
        DialItemParams p = clockItem(c.width, c.height);
        p.border.BorderType = c.border > 0 ? 1 : 0;
        p.border.WidthMagic = c.border;
        p.HourRadisu_Dial = std::uint8_t(c.hourRadius);
        const analog_clock::FaceGeometry face = analog_clock::FaceGeometryOf(p);
        EXPECT_EQ(face.width, c.face.width) << c.what;
        EXPECT_EQ(face.height, c.face.height) << c.what;
        EXPECT_EQ(face.cx, c.face.cx) << c.what;
        EXPECT_EQ(face.cy, c.face.cy) << c.what;
        EXPECT_EQ(face.radius, c.face.radius) << c.what;
    }
}

TEST(AnalogClockLayout, MarksAndNumeralsGoClockwiseFromThreeOClock)
{
    const DialItemParams discs = clockItem(64, 64);
    const analog_clock::DialLayout marks = analog_clock::LayoutDial(discs, {});
    const analog_clock::FaceGeometry& face = marks.face;
    ASSERT_EQ(marks.minuteMarks.size(), 60u);
    ASSERT_EQ(marks.hourMarks.size(), 12u);
    EXPECT_TRUE(marks.numerals.empty());
    EXPECT_EQ(marks.minuteMarks[0], QPoint(face.cx + face.radius, face.cy));
    EXPECT_EQ(marks.minuteMarks[15], QPoint(face.cx, face.cy + face.radius));
    EXPECT_EQ(marks.hourMarks[9], QPoint(face.cx, face.cy - face.radius));

    const analog_clock::DialLayout ticks =
        analog_clock::LayoutDial(clockItem(64, 64, analog_clock::kTicksArabicStyle), {});
    ASSERT_EQ(ticks.numerals.size(), 12u);
    EXPECT_TRUE(ticks.minuteMarks.empty());
    EXPECT_EQ(ticks.numerals[0].label, 3);
    EXPECT_EQ(ticks.numerals[9].label, 12);
    EXPECT_EQ(ticks.numerals[10].label, 1);
    // Arabic numerals stand 7 dots inside the rim; the tick runs from the rim to that point.
    EXPECT_EQ(ticks.numerals[0].point, QPoint(face.cx + face.radius - 7, face.cy));
    EXPECT_TRUE(ticks.numerals[0].hasTick);
    EXPECT_EQ(ticks.numerals[0].tick,
              QLine(face.cx + face.radius, face.cy, face.cx + face.radius - 7, face.cy));

    const analog_clock::DialLayout roman =
        analog_clock::LayoutDial(clockItem(64, 64, analog_clock::kRomanStyle), {});
    EXPECT_EQ(roman.numerals[9].text, QString(QChar(0x216B)));
    EXPECT_EQ(roman.numerals[0].point, QPoint(face.cx + face.radius - 10, face.cy));
    EXPECT_FALSE(roman.numerals[0].hasTick);
}

TEST(AnalogClockLayout, TheHourHandFollowsTheHourAlone)
{
    const testsupport::ScopedTimeZone utc("UTC");
    DialItemParams p = clockItem(64, 32, 7);
    const analog_clock::DialLayout layout = analog_clock::LayoutDial(p, {2026, 3, 5, 15, 40, 0});
    const analog_clock::FaceGeometry& face = layout.face;
    const int length = int(face.radius * 0.6 + 0.5);
    EXPECT_EQ(layout.hands[analog_clock::kHourHand].tip, QPoint(face.cx + length, face.cy));

    // Width 0: a one-pixel line from the tip to the centre, and nothing else in its colour.
    const QImage picture = analog_clock::DrawDialFace(p, layout, FaceMode::Preview, false);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = face.cx + 1; x < picture.width(); ++x) {
            const bool red = picture.pixel(x, y) == qRgb(255, 0, 0);
            EXPECT_EQ(red, y == face.cy && x <= face.cx + length) << x << ", " << y;
        }
    }
}

TEST(AnalogClockLayout, TheTimeDifferenceMovesTheDateAndWeekDay)
{
    struct Case
    {
        const char* zone;
        clock_common::WallClockReading now;
        int hours, minutes;
        const char* shifted;
        int weekDay;
    };
    // The difference moves the local reading whatever the machine's zone.
    const Case cases[] = {
        {"UTC", {2026, 3, 1, 0, 30, 0}, -1, 0, "2026/02/28", 6},
        {"<+0530>-5:30", {2026, 3, 1, 0, 30, 0}, -1, 0, "2026/02/28", 6},
        {"UTC", {2026, 2, 28, 23, 45, 0}, 0, 20, "2026/03/01", 0},
    };
    for (const Case& c : cases) {
        const testsupport::ScopedTimeZone zone(c.zone);
        DialItemParams p = clockItem(64, 32);
        p.HOURDIFF_Dial = c.hours;
        p.MINUTEDIFF_Dial = c.minutes;
        p.nWeekType_Dial = 2;
        const analog_clock::DialLayout layout = analog_clock::LayoutDial(p, c.now);
        EXPECT_EQ(layout.date.text, QLatin1String(c.shifted)) << c.zone;
        EXPECT_EQ(layout.shifted.weekDay, c.weekDay) << c.zone;
        EXPECT_EQ(analog_clock::WeekText(p, c.now), clock_common::WeekDayName(2, c.weekDay))
            << c.zone;
    }
}

TEST(AnalogClockLayout, DateFormatsAndWeekLanguages)
{
    struct Case
    {
        int format;
        const char* text;
    };
    const Case cases[] = {
        {0, "2026/03/05"},    {3, "Mar 05,2026"},
        {4, "05 March,2026"}, {7, "1404/12/14"}, // the Persian date
        {10, "05"},           {11, ""},
    };
    clock_common::ClockFields thursday;
    static_cast<clock_common::WallClockReading&>(thursday) = {2026, 3, 5, 10, 0, 0};
    thursday.weekDay = 4;
    DialItemParams p = clockItem(64, 32);
    for (const Case& c : cases) {
        p.nYearType_Dial = std::uint8_t(c.format);
        EXPECT_EQ(analog_clock::DateTextOf(p, thursday), QString::fromUtf8(c.text)) << c.format;
    }
    p.nWeekType_Dial = 0;
    EXPECT_EQ(analog_clock::WeekTextOf(p, thursday), QStringLiteral("星期四"));
    p.nWeekType_Dial = 13;
    EXPECT_TRUE(analog_clock::WeekTextOf(p, thursday).isEmpty());
}

TEST(AnalogClockLayout, TheSmallestXOffsetKeepsTheTextOffTheFaceEdge)
{
    DialItemParams p = clockItem(64, 32);
    p.nUearType_Dial = 3;
    p.nYearType_Dial = 0;
    p.nWeekType_Dial = 2;
    const analog_clock::DialLayout first = analog_clock::LayoutDial(p, {2026, 3, 5, 10, 0, 0});
    p.nYearPosX_Dial = first.date.smallestX;
    p.nWeekPosX_Dial = first.week.smallestX;
    const analog_clock::DialLayout moved = analog_clock::LayoutDial(p, {2026, 3, 5, 10, 0, 0});
    EXPECT_EQ(moved.date.rect.left(), 1);
    EXPECT_EQ(moved.week.rect.left(), 1);
}

TEST(AnalogClockShapes, DiscsLinesAndTrianglesLightTheirPixels)
{
    struct Case
    {
        const char* what;
        std::function<void(QImage&)> draw;
        QStringList rows;
    };
    const QRgb white = qRgb(255, 255, 255);
    const Case cases[] = {
        {"disc of radius 0",
         [&](QImage& p) {
             analog_clock::FillDisc(p, {1, 1}, 0, white);
         },
         {"...", ".#.", "..."}},
        {"disc of radius 2",
         [&](QImage& p) {
             analog_clock::FillDisc(p, {2, 2}, 2, white);
         },
         {".###.", "#####", "#####", "#####", ".###."}},
        {"line with both ends",
         [&](QImage& p) {
             analog_clock::DrawPixelLine(p, {4, 2}, {0, 0}, white);
         },
         {"##...", "..##.", "....#"}},
        {"triangle with a level and an upright edge",
         [&](QImage& p) {
             analog_clock::FillTriangle(p, {0, 0}, {4, 0}, {0, 4}, white);
         },
         {"#####.", "####..", "###...", "##....", "#.....", "......"}},
        {"crossings round half up",
         [&](QImage& p) {
             analog_clock::FillTriangle(p, {0, 0}, {3, 2}, {0, 2}, white);
         },
         {"#...", "###.", "####"}},
        {"corners on one upright line",
         [&](QImage& p) {
             analog_clock::FillTriangle(p, {2, 0}, {2, 3}, {2, 1}, white);
         },
         {"..#.", "..#.", "..#.", "..#."}},
        {"pixels off the picture are left out",
         [&](QImage& p) {
             analog_clock::FillTriangle(p, {-3, -1}, {5, -1}, {1, 1}, white);
         },
         {"###", ".#.", "..."}},
    };
    for (const Case& c : cases) {
        QImage picture = blank(int(c.rows.first().size()), int(c.rows.size()));
        c.draw(picture);
        EXPECT_EQ(rowsOf(picture), c.rows) << c.what;
    }
}

// A hand wider than 0 whose base is level or upright (at 12, 3, 6 and 9 o'clock) is filled to its
// tip and no further. The minute and second hands point at 4 and 8 o'clock, clear of the axes.
TEST(AnalogClockFace, WideHandsOnTheAxesReachTheirTips)
{
    const testsupport::ScopedTimeZone utc("UTC");
    for (int hour : {0, 3, 6, 9}) {
        DialItemParams p = clockItem(64, 64, 7);
        p.HourWidth_Dial = 3;
        const analog_clock::DialLayout layout =
            analog_clock::LayoutDial(p, {2026, 3, 5, hour, 20, 40});
        const QPoint centre(layout.face.cx, layout.face.cy);
        const QImage picture = analog_clock::DrawDialFace(p, layout, FaceMode::Preview, false);
        const analog_clock::DialHand& hand = layout.hands[analog_clock::kHourHand];
        const QPoint step = (hand.tip - centre) / int(layout.face.radius * 0.6 + 0.5);
        ASSERT_EQ(std::abs(step.x()) + std::abs(step.y()), 1) << hour;
        EXPECT_TRUE(red(picture, hand.tip)) << hour;
        EXPECT_FALSE(red(picture, hand.tip + step)) << hour;
        EXPECT_TRUE(red(picture, hand.baseFirst)) << hour;
        EXPECT_TRUE(red(picture, hand.baseSecond)) << hour;
        // Halfway to the tip the hand is a little more than one dot wide.
        const QPoint half = centre + (hand.tip - centre) / 2;
        const QPoint across(step.y(), step.x());
        EXPECT_TRUE(red(picture, half + across)) << hour;
        EXPECT_TRUE(red(picture, half - across)) << hour;
        EXPECT_FALSE(red(picture, half + 3 * across)) << hour;
    }
}

TEST(AnalogClockFace, StylesDrawTheirPartsOnly)
{
    struct Case
    {
        int style;
        bool discs;
        bool rim;
        bool ticks;
    };
    const Case cases[] = {{0, true, false, false},
                          {1, false, true, false},
                          {3, false, false, false},
                          {6, false, true, true},
                          {7, false, false, false}};
    for (const Case& c : cases) {
        const DialItemParams p = clockItem(64, 64, c.style);
        const analog_clock::DialLayout layout = analog_clock::LayoutDial(p, {});
        const analog_clock::FaceGeometry& face = layout.face;
        const QImage picture = analog_clock::DrawDialFace(p, layout, FaceMode::Send, false);
        EXPECT_EQ(lit(picture, face.cx + face.radius, face.cy), c.discs || c.rim) << c.style;
        // Discs are filled round the mark and ticks run inward from the rim; the rim is a ring as
        // wide as the hour discs' radius.
        EXPECT_EQ(lit(picture, face.cx + face.radius - 2, face.cy), c.discs || c.ticks) << c.style;
        if (c.style == 7) {
            EXPECT_EQ(rowsOf(picture).join(QString()).count(u'#'), 0);
        }
    }
}

// The background picture stands half a radius left of and above the centre, moved right by its
// X and up by its Y; data shorter than the picture fill only the rows they hold.
TEST(AnalogClockFace, TheBackgroundPictureStandsByItsOffsets)
{
    DialItemParams p = clockItem(64, 32, 7);
    const analog_clock::FaceGeometry face = analog_clock::FaceGeometryOf(p);
    const int stride = (64 * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> pixels(std::size_t(stride) * 2, 0);
    pixels[0] = pixels[1] = pixels[2] = 0xFF; // (0, 0) white
    pixels[std::size_t(stride) + 3] = 0xFF;   // (1, 1) blue
    p.Back_Text_Dial = pixels.data();
    p.fixedTextLength = stride + 6; // the second row's first two pixels only
    p.BackX_Dial = 2;
    p.BackY_Dial = 3;
    const QImage picture =
        analog_clock::DrawDialFace(p, analog_clock::LayoutDial(p, {}), FaceMode::Send, false);
    const QPoint origin(2 + face.cx - (face.radius >> 1), face.cy - 3 - (face.radius >> 1));
    EXPECT_EQ(picture.pixel(origin), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(origin + QPoint(1, 1)), qRgb(0, 0, 255));
    int litPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            litPixels += lit(picture, x, y) ? 1 : 0;
    }
    EXPECT_EQ(litPixels, 2);
}

TEST(AnalogClockFace, TheSwapColoursTheSendFaceOnly)
{
    DialItemParams p = clockItem(64, 32);
    p.SecondRadiusClr_Dial = p.HourRadiusClr_Dial = kGreen;
    const RegionDisplayInfo display = screen(2, 1);
    ASSERT_TRUE(analog_clock::ColourSwapInForce(display));
    const analog_clock::FaceGeometry face = analog_clock::FaceGeometryOf(p);
    const int column = face.cx + face.radius;

    const analog_clock::FacePlanes sent =
        analog_clock::RenderFace(p, display, FaceMode::Send, true, {});
    ASSERT_EQ(sent.planeCount, 3);
    EXPECT_FALSE(planeBit(sent, 1, face.cy, column));
    EXPECT_TRUE(planeBit(sent, 2, face.cy, column));

    const auto shown = analog_clock::RenderDialPreview(p, display, {});
    ASSERT_TRUE(shown.has_value());
    const analog_clock::FacePlanes preview{shown->planes, 0, shown->rowBytes, shown->rows, 3};
    EXPECT_TRUE(planeBit(preview, 1, face.cy, column));
    EXPECT_FALSE(planeBit(preview, 2, face.cy, column));
}

TEST(AnalogClockPlanes, TheFaceLiesOnTheScreensBytes)
{
    struct Case
    {
        const char* what;
        int x, border;
        FaceMode mode;
        int left, rowBytes, firstBit;
    };
    const Case cases[] = {
        {"x 13 over columns 8 to 119", 13, 0, FaceMode::Send, 8, 14, 5},
        {"the send face stands inside the border", 10, 3, FaceMode::Send, 8, 14, 5},
        {"the preview face stands at the area's x", 10, 3, FaceMode::Preview, 8, 13, 2},
        {"a face on a byte boundary", 16, 0, FaceMode::Send, 16, 13, 0},
    };
    for (const Case& c : cases) {
        DialItemParams p = clockItem(100 + 2 * c.border, 40 + 2 * c.border);
        p.rect.PointX = c.x;
        p.border.BorderType = c.border > 0 ? 1 : 0;
        p.border.WidthMagic = c.border;
        const RegionDisplayInfo display = screen(0);
        const analog_clock::DialLayout layout = analog_clock::LayoutDial(p, {});
        const analog_clock::FacePlanes planes =
            analog_clock::PackFace(p, display, layout, c.mode, false);
        EXPECT_EQ(planes.left, c.left) << c.what;
        ASSERT_EQ(planes.rowBytes, c.rowBytes) << c.what;
        ASSERT_EQ(planes.rows, 40) << c.what;
        ASSERT_EQ(planes.planes.size(), std::size_t(c.rowBytes * 40)) << c.what;
        const QImage face = analog_clock::DrawDialFace(p, layout, c.mode, false);
        for (int y = 0; y < 40; ++y) {
            for (int column = 0; column < 8 * c.rowBytes; ++column) {
                const int x = column - c.firstBit;
                // One plane: the red channel lights it.
                const bool inFace = x >= 0 && x < 100 && qRed(face.pixel(x, y)) >= 128;
                ASSERT_EQ(planeBit(planes, 0, y, column), inFace) << c.what << " " << column;
            }
        }
    }
}

TEST(AnalogClockPlanes, AFaceLowerThanSixHasNoPlanes)
{
    for (const QSize size : {QSize(100, 5), QSize(0, 40)}) {
        DialItemParams p = clockItem(size.width(), size.height());
        p.rect.PointX = 8;
        const analog_clock::FacePlanes planes =
            analog_clock::RenderFace(p, screen(1), FaceMode::Send, false, {});
        EXPECT_TRUE(planes.planes.empty()) << size.width() << " x " << size.height();
        EXPECT_EQ(planes.rows, 0);
    }
    // A face of 7 dots starting at bit 1 still spans one whole byte.
    DialItemParams narrow = clockItem(7, 40);
    narrow.rect.PointX = 9;
    EXPECT_EQ(analog_clock::RenderFace(narrow, screen(1), FaceMode::Send, false, {}).rowBytes, 1);
}

} // namespace
