#pragma once

// A rich text laid out for the renderer, on a 72-dpi device so that one point is one LED, with
// fonts drawn without antialiasing and without hinting, the same for every run, so that a text
// always lights the same LEDs. The automatic colour draws red. A document that names no face of
// its own is drawn in the program's LX_Font; in the program's faces each character comes from
// its own source (lxedit/fonts/glyph_sources.h).

#include "lxedit/rtf/rich_document.h"

#include <QImage>

#include <memory>
#include <vector>

class QTextDocument;

class LaidOutText
{
public:
    struct LineBox
    {
        int top = 0;    // first row of the line
        int bottom = 0; // the row after its glyphs, at most where the next line starts
    };

    // wrap: lines break at `width`; otherwise each paragraph is one line, and paragraphs narrower
    // than `width` are aligned within it.
    LaidOutText(const RichDocument& text, int width, bool wrap);
    ~LaidOutText();

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<LineBox>& lines() const { return m_lines; }

    // Paints the text's columns from `left` and rows from `top` into `image` (cleared to black),
    // an RGB32 image of the size of the area painted.
    void paint(QImage& image, int left, int top) const;

private:
    void collectLines();

    QImage m_device;
    std::unique_ptr<QTextDocument> m_document;
    int m_width = 0;
    int m_height = 0;
    std::vector<LineBox> m_lines;
};

// An RGB32 image whose device says 72 dpi.
QImage renderImage(int width, int height);
