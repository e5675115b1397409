#pragma once

// CrossBorderPainter: draws the program border along the outline of a cross-shaped screen into
// the canvas's back buffer, one pixel a dot, running or blinking with the ticks of its
// BorderBlink. The pattern is read (from its picture file or the custom bytes) only when the
// program's border choice changed, not on every repaint.

#include "editor/canvas/canvas_geometry.h"

#include <QByteArray>

class CProgram;
class QImage;

class CrossBorderPainter
{
public:
    // Draws `shown`'s border (nothing for a program of an ordinary screen or without a border)
    // into `buffer`, whose screen dots start `captionHeight` pixels down. Written straight into
    // the buffer: no painter may be open on it.
    void draw(QImage& buffer, CProgram* shown, int captionHeight);
    // The border's run and blink, ticked by the preview's blink timer (never on the edit canvas).
    BorderBlink& blink() { return m_blink; }

private:
    // What the border pattern was last built from.
    struct PatternChoice
    {
        const CProgram* program = nullptr;
        int borderType = 0;
        int typeMagic = 0;
        int indexPurity = 0;
        int colorPurity = 0;
        int indexMotley = 0;
        int indexTricolor = 0;
        QByteArray custom;
        bool operator==(const PatternChoice&) const = default;
    };
    PatternChoice m_patternChoice;
    BorderBlink m_blink;
};
