// The clock-type items draw with the program's own fonts, which need not be installed.

#include "plugins/clockframe/clock_fonts.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(ClockFonts, ProgramFontsAreFoundByNameAndDrawHardEdges)
{
    const QFont font = clockframe::clockFont(QStringLiteral("LX_Font"), 16, true);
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

} // namespace
