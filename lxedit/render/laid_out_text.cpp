#include "lxedit/render/laid_out_text.h"

#include "lxedit/fonts/glyph_sources.h"
#include "lxedit/render/text_document.h"
#include "lxedit/render/text_renderer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// 72 dots per inch, as QImage counts it.
constexpr int kDotsPerMeter72 = 2835;

// A layout length in whole pixels, held far below the int range: a text of very many tall lines
// measures more than an int holds.
int clampedPixels(double length)
{
    constexpr double kLongest = 1 << 30;
    return int(std::ceil(std::clamp(length, 0.0, kLongest)));
}

QFont renderFont(const QFont& font)
{
    QFont result = fontForGlyphSource(font, GlyphSource::ProgramFace);
    result.setStyleStrategy(QFont::StyleStrategy(result.styleStrategy() | QFont::NoAntialias));
    result.setHintingPreference(QFont::PreferNoHinting);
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

LaidOutText::LaidOutText(const RichDocument& text, int width, bool wrap)
    : m_device(renderImage(1, 1))
    , m_document(std::make_unique<QTextDocument>())
{
    QTextDocument& document = *m_document;
    document.documentLayout()->setPaintDevice(&m_device);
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
    fillRenderDocument(document, text, defaultFamily);

    if (wrap) {
        document.setTextWidth(width);
        m_width = width;
    } else {
        document.setTextWidth(-1);
        m_width = std::max(width, clampedPixels(document.idealWidth()));
        document.setTextWidth(m_width);
    }
    m_height = std::max(1, clampedPixels(document.documentLayout()->documentSize().height()));
    collectLines();
}

LaidOutText::~LaidOutText() = default;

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
