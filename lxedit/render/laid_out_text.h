#pragma once

// A rich text laid out for the renderer, on a 72-dpi device so that one point is one LED, with
// fonts drawn without antialiasing and without hinting, the same for every run, so that a text
// always lights the same LEDs. The automatic colour draws red. A document that names no face of
// its own is drawn in the program's LX_Font; in the program's faces each character comes from
// its own source (lxedit/fonts/glyph_sources.h).

#include "lxedit/render/text_document.h"
#include "lxedit/rtf/rich_document.h"

#include <QImage>

#include <cstddef>
#include <functional>
#include <map>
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

    // What to do after a stretch of the text has been laid out.
    enum class FillStep {
        More,          // lay out more of the text
        SkipParagraph, // nothing more of the paragraph being laid out can be shown
        Stop,          // nothing more of the text can be shown
    };
    struct FillDecision
    {
        FillStep step = FillStep::More;
        // With More: how far the text laid out so far reaches into what can be shown, from 0 to 1;
        // 0 also when it cannot be told.
        double shown = 0;
    };
    // Looks at the text laid out so far; the last line may still grow or move on.
    using ShowLimit = std::function<FillDecision(const LaidOutText&)>;

    // wrap: lines break at `width`; otherwise each paragraph is one line, and paragraphs narrower
    // than `width` are aligned within it. The text is laid out in longer and longer beginnings
    // for as long as `limit` asks for more (all of it at once without a limit), each sized from
    // how far the one before reached (else twice as long), so that a long text costs little more
    // than what can be shown of it.
    LaidOutText(const RichDocument& text, int width, bool wrap, const ShowLimit& limit = {});
    ~LaidOutText();

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<LineBox>& lines() const { return m_lines; }
    // The widest line of the paragraph laid out last (the only line without wrapping).
    int lastParagraphWidth() const;
    // Whether the limit left part of the text out.
    bool textLeftOut() const { return m_textLeftOut; }

    // Paints the text's columns from `left` and rows from `top` into `image` (cleared to black),
    // an RGB32 image of the size of the area painted.
    void paint(QImage& image, int left, int top) const;

private:
    // A new layout of the text's first `length` characters, paragraphs limited to `caps`.
    RenderDocumentFill layOut(const RichDocument& text, int width, bool wrap, qsizetype length,
                              const std::map<std::size_t, qsizetype>& caps);
    void measure(int width, bool wrap);
    void collectLines();

    QImage m_device;
    std::unique_ptr<QTextDocument> m_document;
    int m_width = 0;
    int m_height = 0;
    std::vector<LineBox> m_lines;
    bool m_textLeftOut = false;
};

// An RGB32 image whose device says 72 dpi.
QImage renderImage(int width, int height);
