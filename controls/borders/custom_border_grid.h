#pragma once

// CustomBorderGrid: what the custom border editor (custom_border_dialog.h) edits, apart from its
// widgets: a pattern of width x height cells, each the colour of one LED (black is unlit), the
// grid's geometry on screen, the width and height steps of its spin buttons, and the conversion
// from and to the custom pattern bytes that a program or an area stores
// (plugin-api/border/border_pattern_pictures.h).
//
// Geometry: every cell takes 18 x 18 pixels, of which the top-left 17 x 17 show its colour, the
// rest is grey. The grid starts below a 30-pixel strip of controls; its columns are centred on a
// field of 32 columns, so a narrow pattern sits in the middle of a window that is never narrower
// than 32 cells.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <optional>
#include <vector>

class CustomBorderGrid
{
public:
    static constexpr int kCellPitch = 18;    // pixels from one cell to the next
    static constexpr int kCellFill = 17;     // pixels of a cell that show its colour
    static constexpr int kFieldColumns = 32; // the columns the window is at least wide for
    static constexpr int kControlStripHeight = 30;
    static constexpr int kDefaultWidth = 32;
    static constexpr int kDefaultHeight = 4;
    static constexpr int kWidthStep = 8;
    static constexpr int kMinStepWidth = 8; // the narrowest width the width spin steps to
    static constexpr QRgb kGridGrey = 0xFF555555;
    static constexpr QRgb kUnlit = 0xFF000000;

    // A blank pattern of the default size.
    CustomBorderGrid();
    // The pattern that custom pattern `bytes` hold; a blank one of the default size when they hold
    // none (empty, or damaged: border_pattern_pictures.h).
    static CustomBorderGrid fromBytes(const QByteArray& bytes);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The colour of the cell in `row` and `column`; unlit outside the pattern.
    QRgb cell(int row, int column) const;
    // Paints one cell; false, with nothing changed, outside the pattern.
    bool paint(int row, int column, QRgb colour);

    // The custom pattern bytes of the pattern: rows of blue, green, red padded to 4 bytes, then
    // width and height as big-endian 32-bit numbers.
    QByteArray toBytes() const;
    // The pattern as a width x height picture, 24 bits a pixel.
    QImage toPicture() const;

    // The first column of the pattern in the 32-column field.
    int columnOffset() const;
    // The size of the window's client area: the strip of controls above the grid.
    QSize clientSize() const;
    // The cell under `point` (window coordinates, the strip included), as (column, row); none
    // outside the cells.
    std::optional<QPoint> cellAt(QPoint point) const;
    // The rectangle of the coloured part of a cell, in window coordinates.
    QRect cellRect(int row, int column) const;

    // One click on the width spin in direction `step` (-1 or +1): the width moves to the next
    // multiple of 8 within 8..64. Returns whether the width changed; a change clears the pattern.
    bool stepWidth(int step);
    // One click on the height spin: the height moves by one within 1..12. Returns whether it
    // changed; a change clears the pattern.
    bool stepHeight(int step);

private:
    CustomBorderGrid(int width, int height);
    void resize(int width, int height);

    int m_width = kDefaultWidth;
    int m_height = kDefaultHeight;
    std::vector<QRgb> m_cells; // row by row, top first
};
