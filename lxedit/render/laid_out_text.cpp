#include "lxedit/render/laid_out_text.h"

#include "lxedit/fonts/glyph_sources.h"
#include "lxedit/fonts/pixel_rendering.h"
#include "lxedit/fonts/private_fonts.h"
#include "lxedit/render/text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

// 72 dots per inch, as QImage counts it.
constexpr int kDotsPerMeter72 = 2835;

// The characters of a limited text laid out first.
constexpr qsizetype kFirstStretch = 16384;

// The characters of the next round: as many as the shown part needs by the last round's reach,
// with a quarter to spare, at least a quarter more and at most sixteen times as many; twice as
// many when the reach is not known.
qsizetype nextStretch(qsizetype length, double shown)
{
    constexpr double kSpare = 1.25;
    constexpr double kMostGrowth = 16;
    const double longest = double(std::numeric_limits<int>::max());
    const double wanted = shown > 0
                              ? std::clamp(double(length) / shown * kSpare, double(length) * kSpare,
                                           double(length) * kMostGrowth)
                              : 2.0 * double(length);
    return qsizetype(std::min(wanted, longest));
}

// A layout length in whole pixels, held far below the int range: a text of very many tall lines
// measures more than an int holds.
int clampedPixels(double length)
{
    constexpr double kLongest = 1 << 30;
    return int(std::ceil(std::clamp(length, 0.0, kLongest)));
}

QFont renderFont(const QFont& font)
{
    QFont result = withProgramPixelRendering(fontForGlyphSource(font, GlyphSource::ProgramFace));
    result.setKerning(false);
    return result;
}

} // namespace

QImage renderImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter72);
    image.setDotsPerMeterY(kDotsPerMeter72);
    return image;
}

LaidOutText::LaidOutText(const RichDocument& text, int width, bool wrap, const ShowLimit& limit)
    : m_device(renderImage(1, 1))
{
    // Each round fills a new document with twice the characters of the one before and lays it
    // out once: Qt lays a document out again on every insertion once it has a layout, which costs
    // far more than filling it anew.
    std::map<std::size_t, qsizetype> caps;
    qsizetype length = limit ? kFirstStretch : std::numeric_limits<qsizetype>::max();
    for (;;) {
        m_document = std::make_unique<QTextDocument>();
        const RenderDocumentFill fill = layOut(text, width, wrap, length, caps);
        if (fill.complete())
            break;
        const FillDecision decision = limit(*this);
        if (decision.step == FillStep::Stop) {
            m_textLeftOut = true;
            break;
        }
        if (decision.step == FillStep::SkipParagraph)
            caps[fill.paragraph()] = fill.paragraphCharacters();
        length = nextStretch(length, decision.step == FillStep::More ? decision.shown : 0);
    }
    m_textLeftOut = m_textLeftOut || !caps.empty();
}

LaidOutText::~LaidOutText() = default;

RenderDocumentFill LaidOutText::layOut(const RichDocument& text, int width, bool wrap,
                                       qsizetype length,
                                       const std::map<std::size_t, qsizetype>& caps)
{
    QTextDocument& document = *m_document;
    document.setDocumentMargin(0);
    document.setUndoRedoEnabled(false);
    const QString defaultFamily = text.defaultFontFamily.isEmpty()
                                      ? QString::fromLatin1(kDefaultRenderFamily)
                                      : text.defaultFontFamily;
    QFont defaultFont;
    defaultFont.setFamilies({defaultFamily});
    document.setDefaultFont(renderFont(defaultFont));
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    RenderDocumentFill fill(document, text, defaultFamily);
    for (const auto& [paragraph, characters] : caps)
        fill.capParagraph(paragraph, characters);
    // One edit: outside an edit a cursor places itself on its line after every insertion, which
    // lays out its whole paragraph again (a paragraph of many runs would cost their square).
    QTextCursor edit(&document);
    edit.beginEditBlock();
    fill.add(length);
    edit.endEditBlock();

    // The layout comes only now, so that the insertions above did not lay anything out. Wrapped
    // lines break at the width; unwrapped paragraphs are measured first and aligned once the
    // widest is known.
    document.documentLayout()->setPaintDevice(&m_device);
    document.setTextWidth(wrap ? width : -1);
    measure(width, wrap);
    if (!wrap) {
        document.setTextWidth(m_width);
        measure(width, wrap);
    }
    return fill;
}

void LaidOutText::measure(int width, bool wrap)
{
    m_width = wrap ? width : std::max(width, clampedPixels(m_document->idealWidth()));
    m_height = std::max(1, clampedPixels(m_document->documentLayout()->documentSize().height()));
    m_lines.clear();
    collectLines();
}

int LaidOutText::lastParagraphWidth() const
{
    const QTextLayout* layout = m_document->lastBlock().layout();
    double widest = 0;
    for (int i = 0; layout && i < layout->lineCount(); ++i)
        widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
    return clampedPixels(widest);
}

void LaidOutText::collectLines()
{
    // A line ends where its glyphs end, or where the next line starts when that is sooner (an
    // exact line spacing below the face's height); the space between lines stays between them.
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = layout->position().y() + line.y();
            m_lines.push_back({int(std::lround(top)), int(std::ceil(top + line.height()))});
        }
    }
    if (m_lines.empty())
        m_lines.push_back({0, m_height});
    for (std::size_t i = 0; i + 1 < m_lines.size(); ++i)
        m_lines[i].bottom = std::clamp(m_lines[i].bottom, m_lines[i].top, m_lines[i + 1].top);
    m_lines.back().bottom = std::clamp(m_lines.back().bottom, m_lines.back().top, m_height);
}

void LaidOutText::paint(QImage& image, int left, int top) const
{
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.translate(-left, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, QColor(255, 0, 0));
    context.clip = QRectF(left, top, image.width(), image.height());
    m_document->documentLayout()->draw(&painter, context);
}
