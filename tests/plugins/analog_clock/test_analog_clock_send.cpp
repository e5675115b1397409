// The analog clock's send data: block H, the face planes after it, and block S with its glyph
// sets, as the controller reads them.

#include "plugins/analog_clock/analog_clock_render.h"
#include "plugins/analog_clock/analog_clock_send.h"
#include "plugins/clock_common/clock_text.h"
#include "plugins/item_frame/drawing/clock_fonts.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr auto bigEndian = &clocktest::readBigEndian;

DialItemParams sentClockItem()
{
    DialItemParams p;
    p.rect = {13, 0, 100, 40};
    p.HourRadisu_Dial = 2;
    p.MinuteRadius_Dial = 1;
    const QString face = QLatin1String(item_frame::kProgramClockFace);
    p.FontType_Dial = p.YearFontType_Dial = p.WeekFontType_Dial = face;
    p.FontSize_Dial = 8;
    p.YearFontSize_Dial = 9;
    p.WeekFontSize_Dial = 7;
    return p;
}

RegionDisplayInfo sendScreen(int colorType, int swapped)
{
    RegionDisplayInfo display;
    display.nScreenWidth = 256;
    display.nScreenHeight = 64;
    display.nColorType = colorType;
    display.bSwapBG = swapped;
    display.nTextScan = 128;
    return display;
}

TEST(AnalogClockBlockH, CarriesRadiusHandsAndTimeDifference)
{
    struct Case
    {
        const char* what;
        int colorType, swapped;
        int hours, minutes;
        std::array<quint8, 10> bytes;
    };
    // Radius (100 x 40, hour discs 2): (40 - 4) / 2 - 1 = 17.
    const Case cases[] = {
        {"a negative difference in two's complement",
         2,
         0,
         -5,
         -30,
         {0, 17, 2, 1, 3, 2, 0, 3, 0xFB, 0xE2}},
        {"the swap exchanges the hands' colours", 2, 1, 24, 59, {0, 17, 2, 3, 3, 4, 0, 1, 24, 59}},
        {"no swap on a two-colour screen", 1, 1, 0, 0, {0, 17, 2, 1, 3, 2, 0, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        DialItemParams p = sentClockItem();
        p.HourWidth_Dial = 2;
        p.HourWidthClr_Dial = 1;
        p.MinuteWidth_Dial = 3;
        p.MinuteWidthClr_Dial = 2;
        p.SecondClr_Dial = 3;
        p.HOURDIFF_Dial = c.hours;
        p.MINUTEDIFF_Dial = c.minutes;
        const QByteArray h =
            analog_clock::BuildBlockH(p, sendScreen(c.colorType, c.swapped), 0x01020304);
        ASSERT_EQ(h.size(), analog_clock::kBlockHSize);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(quint8(h[i]), c.bytes[std::size_t(i)]) << c.what << " byte " << i;
        EXPECT_EQ(bigEndian(h, 10, 4), 0x01020304u) << c.what;
        EXPECT_EQ(h.mid(14), QByteArray(6, '\0')) << c.what;
    }
}

TEST(AnalogClockBlockH, MarksLargerThanTheFaceSendRadiusZero)
{
    DialItemParams p = sentClockItem();
    p.HourRadisu_Dial = 30;
    EXPECT_EQ(bigEndian(analog_clock::BuildBlockH(p, sendScreen(0, 0), 0), 0, 2), 0u);
}

TEST(AnalogClockSendData, BlockSFollowsTheFacePlanes)
{
    const DialItemParams p = sentClockItem();
    const RegionDisplayInfo display = sendScreen(1, 0);
    const QByteArray data = analog_clock::BuildDialSendData(p, display);
    const analog_clock::FacePlanes face =
        analog_clock::RenderFace(p, display, analog_clock::FaceMode::Send, false, {});
    // 100 dots from x 13: screen columns 8 to 119, two planes.
    ASSERT_EQ(face.planes.size(), std::size_t(2 * 14 * 40));
    const quint32 blockS = bigEndian(data, 10, 4);
    EXPECT_EQ(blockS, quint32(analog_clock::kBlockHSize + face.planes.size()));
    EXPECT_EQ(data.mid(analog_clock::kBlockHSize, qsizetype(face.planes.size())),
              QByteArray(reinterpret_cast<const char*>(face.planes.data()),
                         qsizetype(face.planes.size())));
    EXPECT_EQ(data.mid(blockS), analog_clock::BuildBlockS(p, display));

    // A face lower than 6 dots sends no planes: block S follows block H at once.
    DialItemParams low = sentClockItem();
    low.rect.AreaH = 5;
    EXPECT_EQ(bigEndian(analog_clock::BuildDialSendData(low, display), 10, 4), 20u);
}

TEST(AnalogClockBlockS, ChoicesAndOffsetsOfTheGlyphSets)
{
    struct Case
    {
        const char* what;
        int shown, dateFormat, weekLanguage;
        quint8 date, week;
        int months; // month cells after the week cells
    };
    const Case cases[] = {
        {"both texts off: the sets are sent all the same", 0, 3, 1, 0xFF, 0xFF, 12},
        {"numeric date: no month cells", 3, 0, 2, 0, 2, 0},
        {"long month names", 2, 4, 12, 4, 0xFF, 12},
        {"no week language beyond 12", 1, 7, 13, 0xFF, 13, 0},
    };
    for (const Case& c : cases) {
        DialItemParams p = sentClockItem();
        p.nUearType_Dial = std::uint8_t(c.shown);
        p.nYearType_Dial = std::uint8_t(c.dateFormat);
        p.nWeekType_Dial = std::uint8_t(c.weekLanguage);
        const QByteArray s = analog_clock::BuildBlockS(p, sendScreen(2, 0));
        EXPECT_EQ(quint8(s[0]), c.date) << c.what;
        EXPECT_EQ(quint8(s[1]), c.week) << c.what;
        EXPECT_EQ(s.mid(40, 10), QByteArray(10, '\0')) << c.what;

        const int height = int(bigEndian(s, 12, 2));
        const int digitBytes = (int(bigEndian(s, 14, 2)) + 7) / 8 * height;
        ASSERT_GT(digitBytes, 0) << c.what;
        const quint32 digits = bigEndian(s, 24, 4);
        const quint32 units = bigEndian(s, 28, 4);
        const quint32 week = bigEndian(s, 32, 4);
        const quint32 months = bigEndian(s, 36, 4);
        EXPECT_EQ(digits, 50u) << c.what;
        EXPECT_EQ((units - digits) % 13, 0u) << c.what;
        EXPECT_GT(units - digits, 0u) << c.what;
        EXPECT_EQ((week - units) % 3, 0u) << c.what;
        EXPECT_GT(week - units, 0u) << c.what;
        if (c.months == 0) {
            EXPECT_EQ(months, 0xFFFFFFFFu) << c.what;
            // Seven week cells end the block, none for a language beyond 12.
            EXPECT_EQ(c.weekLanguage > 12, quint32(s.size()) == week) << c.what;
            EXPECT_EQ((quint32(s.size()) - week) % 7, 0u) << c.what;
        } else {
            EXPECT_GT(months, week) << c.what;
            EXPECT_EQ((months - week) % 7, 0u) << c.what;
            EXPECT_EQ((quint32(s.size()) - months) % 12, 0u) << c.what;
            EXPECT_GT(quint32(s.size()), months) << c.what;
        }
    }
}

TEST(AnalogClockBlockS, ColoursAndOffsetsOfTheTexts)
{
    DialItemParams p = sentClockItem();
    p.YearClr_Dial = 1;
    p.Week_CLR_Dial = 4;
    p.nYearPosX_Dial = -3;
    p.nYearPosY_Dial = 300;
    p.nWeekPosX_Dial = 7;
    p.nWeekPosY_Dial = -1;
    const QByteArray swapped = analog_clock::BuildBlockS(p, sendScreen(2, 1));
    EXPECT_EQ(quint8(swapped[2]), 3);
    EXPECT_EQ(quint8(swapped[3]), 2);
    EXPECT_EQ(bigEndian(swapped, 4, 2), 0xFFFDu);
    EXPECT_EQ(bigEndian(swapped, 6, 2), 300u);
    EXPECT_EQ(bigEndian(swapped, 8, 2), 7u);
    EXPECT_EQ(bigEndian(swapped, 10, 2), 0xFFFFu);
    const QByteArray plain = analog_clock::BuildBlockS(p, sendScreen(2, 0));
    EXPECT_EQ(quint8(plain[2]), 1);
    EXPECT_EQ(quint8(plain[3]), 4);
}

TEST(AnalogClockBlockS, CellsStandCentredUnlessTheWeekLanguageIsZero)
{
    struct Case
    {
        const char* item;
        int language;
        bool centred;
    };
    const Case cases[] = {{"1", 1, true},  {"1", 0, false}, {"0", 1, false}, {"/", 5, false},
                          {":", 2, false}, {",", 2, true},  {"年", 1, true}, {"Mon", 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(analog_clock::IsCentredGlyph(QString::fromUtf8(c.item), c.language), c.centred)
            << c.item << " in language " << c.language;

    // The "1" cell of block S, drawn from its left edge or centred.
    for (int language : {0, 1}) {
        DialItemParams p = sentClockItem();
        p.nWeekType_Dial = std::uint8_t(language);
        const QByteArray s = analog_clock::BuildBlockS(p, sendScreen(0, 0));
        const QFont font = analog_clock::DateFont(p);
        const int height = int(bigEndian(s, 12, 2));
        const clock_common::TextSize widest =
            clock_common::MeasureBlock(font, analog_clock::DigitGlyphs());
        const int width = clock_common::roundUpTo8(int(widest.width));
        const QByteArray left = clock_common::DrawGlyphCell(
            font, QStringLiteral("1"), width, height, clock_common::GlyphAlignment::Left);
        const QByteArray centred = clock_common::DrawGlyphCell(
            font, QStringLiteral("1"), width, height, clock_common::GlyphAlignment::Centred);
        ASSERT_NE(left, centred) << "the cell leaves no room to centre in";
        const QByteArray cell = s.mid(50 + left.size(), left.size());
        EXPECT_EQ(cell, language == 0 ? left : centred) << language;
    }
}

} // namespace
