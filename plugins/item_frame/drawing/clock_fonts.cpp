#include "plugins/item_frame/drawing/clock_fonts.h"

#include "lxedit/fonts/glyph_sources.h"
#include "lxedit/fonts/pixel_rendering.h"
#include "lxedit/fonts/private_fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace item_frame {

namespace {

// A stretch of a line drawn from one face.
struct Piece
{
    QString text;
    QFont font;
    double advance = 0;
    bool drawn = true;
};

std::vector<Piece> piecesOf(const QFont& font, const QString& text)
{
    std::vector<Piece> pieces;
    const QFont programFace = fontForGlyphSource(font, GlyphSource::ProgramFace);
    for (const GlyphRun& run : GlyphSources(font.family()).runs(text)) {
        Piece piece;
        piece.text = text.mid(run.start, run.length);
        piece.drawn = run.source != GlyphSource::Blank;
        piece.font = piece.drawn ? fontForGlyphSource(font, run.source) : programFace;
        // One underline under the whole line, in the program face's place (drawUnderline).
        piece.font.setUnderline(false);
        piece.advance = QFontMetricsF(piece.font).horizontalAdvance(piece.text);
        pieces.push_back(std::move(piece));
    }
    // A right-to-left text (a Persian week name) reads from its right end: its words stand in
    // the opposite order of the stretches, each of which is laid out on its own.
    if (text.isRightToLeft())
        std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

double widthOf(const std::vector<Piece>& pieces)
{
    double width = 0;
    for (const Piece& piece : pieces)
        width += piece.advance;
    return width;
}

// Where and how thick Qt underlines a text of `metrics`: the line's offset below the baseline is
// rounded up, plus half a pixel, but kept within the face's descent.
void drawUnderline(QPainter& painter, const QFontMetricsF& metrics, double left, double right,
                   double baseline)
{
    const double position = metrics.underlinePos();
    double offset = std::ceil(position) + 0.5;
    if (position <= metrics.descent())
        offset = std::min(offset, metrics.descent() - 0.5);
    QPen pen = painter.pen();
    pen.setCapStyle(Qt::FlatCap);
    pen.setWidthF(metrics.lineWidth());
    painter.save();
    painter.setPen(pen);
    painter.drawLine(
        QLineF(std::floor(left), baseline + offset, std::floor(right), baseline + offset));
    painter.restore();
}

} // namespace

QString drawnClockFace(const QString& family)
{
    // Adds the program's fonts to the database the first time a family is not installed; a font
    // then finds the family by name wherever it came from.
    const PrivateFontCollection* programFonts = LoadPrivateFonts(family);
    if (programFonts == nullptr || programFonts->contains(family))
        return family;
    const QString programFace = QLatin1String(kProgramClockFace);
    return programFonts->contains(programFace) ? programFace : family;
}

QStringList programFacesFirst(const QStringList& faces)
{
    QStringList programFaces;
    QStringList others;
    for (const QString& face : faces)
        (isProgramFamily(face) ? programFaces : others) << face;
    // The database lists the families by name; the program adds its faces in an order of its own.
    const PrivateFontCollection* programFonts = LoadPrivateFonts(QLatin1String(kProgramClockFace));
    const QStringList order = programFonts != nullptr ? programFonts->families() : QStringList();
    const auto rank = [&order](const QString& face) {
        const qsizetype at = order.indexOf(face);
        return at < 0 ? order.size() : at;
    };
    std::stable_sort(programFaces.begin(), programFaces.end(),
                     [&rank](const QString& a, const QString& b) { return rank(a) < rank(b); });
    return programFaces + others;
}

QFont clockFont(const QString& family, int pixelSize, bool bold, bool italic, bool underline)
{
    QFont font(drawnClockFace(family));
    font.setPixelSize(std::max(pixelSize, 1));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return withProgramPixelRendering(font);
}

QSizeF clockTextSize(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(fontForGlyphSource(font, GlyphSource::ProgramFace));
    if (!isProgramFamily(font.family()))
        return {std::max(0.0, metrics.horizontalAdvance(text)), metrics.height()};
    return {widthOf(piecesOf(font, text)), metrics.height()};
}

void drawClockText(QPainter& painter, const QRect& rect, const QFont& font, const QString& text,
                   Qt::Alignment horizontal)
{
    const bool centred = horizontal != Qt::AlignLeft;
    if (!isProgramFamily(font.family())) {
        painter.setFont(font);
        painter.drawText(
            rect, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine,
            text);
        return;
    }
    const std::vector<Piece> pieces = piecesOf(font, text);
    const QFontMetricsF metrics(fontForGlyphSource(font, GlyphSource::ProgramFace));
    const double width = widthOf(pieces);
    const double left = centred ? rect.x() + (rect.width() - width) / 2 : rect.x();
    const double baseline = rect.y() + metrics.ascent();
    double x = left;
    for (const Piece& piece : pieces) {
        if (piece.drawn) {
            painter.setFont(piece.font);
            painter.drawText(QPointF(x, baseline), piece.text);
        }
        x += piece.advance;
    }
    if (font.underline() && !pieces.empty())
        drawUnderline(painter, metrics, left, left + width, baseline);
}

} // namespace item_frame
