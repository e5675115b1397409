#include "plugins/clock_common/clock_text.h"

#include "plugins/item_frame/drawing/clock_fonts.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace clock_common {

namespace {

// Cells are drawn in white on black, so that ink is every pixel that is not black.
bool isInk(QRgb pixel)
{
    return pixel != qRgb(0, 0, 0);
}

int inkCount(const QImage& cell, int row)
{
    const auto* pixels = reinterpret_cast<const QRgb*>(cell.constScanLine(row));
    return int(std::count_if(pixels, pixels + cell.width(), isInk));
}

// An underline must reach the cell's edges so that the controller's cells join into one line:
// the rows at the bottom that hold as much ink as the bottom row are filled completely. A cell
// whose bottom row holds no ink has no underline there, and filling its blank rows would draw a
// bar: it stays as drawn.
void extendUnderline(QImage& cell)
{
    const int bottom = cell.height() - 1;
    const int bottomInk = inkCount(cell, bottom);
    if (bottomInk == 0)
        return;
    for (int row = bottom; row >= 0; --row) {
        if (row != bottom && inkCount(cell, row) != bottomInk)
            break;
        auto* pixels = reinterpret_cast<QRgb*>(cell.scanLine(row));
        std::fill(pixels, pixels + cell.width(), qRgb(255, 255, 255));
    }
}

// A bit per pixel, rows top to bottom, the leftmost pixel the most significant bit.
QByteArray packInk(const QImage& cell)
{
    const int rowBytes = cell.width() / 8;
    QByteArray bits(qsizetype(rowBytes) * cell.height(), '\0');
    for (int y = 0; y < cell.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
        char* row = bits.data() + qsizetype(y) * rowBytes;
        for (int x = 0; x < cell.width(); ++x) {
            if (isInk(pixels[x]))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
    }
    return bits;
}

} // namespace

TextSize MeasureClockText(const QFont& font, const QString& text)
{
    const QSizeF size = item_frame::clockTextSize(font, text);
    return {size.width(), size.height()};
}

TextSize MeasureBlock(const QFont& font, const QStringList& items)
{
    TextSize block;
    for (const QString& item : items) {
        const TextSize size = MeasureClockText(font, item);
        block.width = std::max(block.width, size.width);
        block.height = std::max(block.height, size.height);
    }
    return block;
}

QStringList SplitIntoGlyphs(const QString& text)
{
    QStringList items;
    for (QChar c : text)
        items << QString(c);
    return items;
}

QByteArray DrawGlyphCell(const QFont& font, const QString& text, int width, int height,
                         GlyphAlignment alignment, int textWidth)
{
    if (width <= 0 || height <= 0 || width % 8 != 0)
        return QByteArray();
    const int textColumns = textWidth > 0 ? std::min(textWidth, width) : width;
    QImage cell(width, height, QImage::Format_RGB32);
    cell.fill(Qt::black);
    {
        QPainter painter(&cell);
        painter.setClipRect(0, 0, textColumns, height);
        painter.setPen(Qt::white);
        item_frame::drawClockText(painter, QRect(0, 0, textColumns, height), font, text,
                                  alignment == GlyphAlignment::Left ? Qt::AlignLeft
                                                                    : Qt::AlignHCenter);
    }
    if (font.underline())
        extendUnderline(cell);
    return packInk(cell);
}

} // namespace clock_common
