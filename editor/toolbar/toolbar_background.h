#pragma once

// The item toolbar's background for each application look (the View menu's looks 205..219): a
// solid colour, a vertical gradient from the top colour to the bottom colour (blended ones pass
// the halfway colour at a fifth of the height), a gradient from the centre colour at the middle
// to the edge colour along the border, or nothing at all. All colours are opaque.

#include <QColor>

class QPainter;
class QRect;

struct ToolbarFill
{
    enum Kind {
        None,     // the look paints nothing
        Solid,    // `first` everywhere
        Vertical, // `first` at the top, `second` at the bottom
        Centre,   // `first` at the middle, `second` along the border
    };
    Kind kind = None;
    QColor first;
    QColor second;
    bool blended = false;

    bool operator==(const ToolbarFill&) const = default;
};

ToolbarFill ToolbarFillForLook(unsigned look);

// Fills `rect` with `fill`; None leaves it as it is.
void PaintToolbarBackground(QPainter& painter, const QRect& rect, const ToolbarFill& fill);
