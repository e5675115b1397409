// The clock-type items draw with the program's own fonts, which need not be installed.

#include "plugins/clock_common/clock_names.h"
#include "plugins/item_frame/drawing/clock_fonts.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(ClockFonts, ProgramFontsAreFoundByNameAndDrawHardEdges)
{
    const QFont font = item_frame::clockFont(QStringLiteral("LX_Font"), 16, true);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("LX_Font"));
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_TRUE(font.bold());

    // No antialiasing: every drawn pixel is ink or paper, as the glyph cells need.
    QImage cell(32, 24, QImage::Format_RGB32);
    cell.fill(Qt::black);
    QPainter painter(&cell);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(cell.rect(), Qt::AlignCenter, QStringLiteral("08"));
    painter.end();
    int ink = 0;
    int grey = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb pixel = cell.pixel(x, y);
            ink += pixel == qRgb(255, 255, 255);
            grey += pixel != qRgb(255, 255, 255) && pixel != qRgb(0, 0, 0);
        }
    }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(grey, 0);
}

// What a controller receives must not depend on the faces of the sender's machine: a face that is
// neither installed nor the program's is drawn in the program's LED face, never in the one the
// machine would put in its place. An installed face is drawn as it is.
TEST(ClockFonts, AMissingFaceIsDrawnInTheProgramFace)
{
    const struct
    {
        const char16_t* named;
        const char16_t* drawn;
    } cases[] = {
        {u"宋体", u"LX_Font"},
        {u"", u"LX_Font"},
        {u"LX_Symbols", u"LX_Symbols"},
        {u"DejaVu Serif", u"DejaVu Serif"},
    };
    for (const auto& c : cases) {
        const QString named = QString::fromUtf16(c.named);
        SCOPED_TRACE(named.toStdString());
        EXPECT_EQ(item_frame::drawnClockFace(named), QString::fromUtf16(c.drawn));
        EXPECT_EQ(QFontInfo(item_frame::clockFont(named, 16)).family(),
                  QString::fromUtf16(c.drawn));
    }
}

// `text` drawn by drawClockText in white on black from the left edge of a 160 x 24 picture.
QImage drawnLine(const QFont& font, const QString& text)
{
    QImage picture(160, 24, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    item_frame::drawClockText(painter, picture.rect(), font, text, Qt::AlignLeft);
    return picture;
}

bool hasInk(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(0, 0, 0))
                return true;
        }
    }
    return false;
}

// Every week name the clocks offer is drawn in the program face, whichever script it is written
// in: what the face lacks comes from the program's fallback faces, none of them left blank.
TEST(ClockFonts, EveryWeekNameOfEveryLanguageDrawsInTheProgramFace)
{
    const QFont font = item_frame::clockFont(QStringLiteral("LX_Font"), 12);
    for (int language = 0; language < clock_common::kWeekLanguageCount; ++language) {
        for (const QString& name : clock_common::FillWeekNames(language))
            EXPECT_TRUE(hasInk(drawnLine(font, name))) << language << " " << name.toStdString();
    }
}

// A Persian name of two words reads from the right: its last word stands at the left end, drawn
// as it is drawn alone.
TEST(ClockFonts, ARightToLeftNameStartsAtItsRightEnd)
{
    const QFont font = item_frame::clockFont(QStringLiteral("LX_Font"), 12);
    const QString tuesday = clock_common::WeekDayName(4, 2);
    const QString lastWord = tuesday.section(u' ', -1);
    ASSERT_NE(lastWord, tuesday);
    const int wordWidth = int(item_frame::clockTextSize(font, lastWord).width());
    ASSERT_GT(wordWidth, 0);

    const QRect leftEnd(0, 0, wordWidth, 24);
    const QImage whole = drawnLine(font, tuesday);
    EXPECT_TRUE(hasInk(whole.copy(leftEnd)));
    EXPECT_EQ(whole.copy(leftEnd), drawnLine(font, lastWord).copy(leftEnd));
}

} // namespace
