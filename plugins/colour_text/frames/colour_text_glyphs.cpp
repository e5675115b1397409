#include "plugins/colour_text/frames/colour_text_glyphs.h"

#include "plugins/colour_text/frames/colour_text_bidi.h"
#include "plugins/item_frame/drawing/clock_fonts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace colour_text {

namespace {

// The automatic text colour draws red.
constexpr QRgb kAutomaticTextColour = qRgb(255, 0, 0);

struct LineCharacter
{
    char32_t code = 0;
    const RichCharFormat* format = nullptr;
};

bool isLineBreak(char32_t code)
{
    return code == U'\r' || code == U'\n' || code == 0x2028 || code == 0x2029;
}

std::vector<LineCharacter> lineCharacters(const RichDocument& document)
{
    std::vector<LineCharacter> line;
    for (const RichParagraph& paragraph : document.paragraphs) {
        for (const RichRun& run : paragraph.runs) {
            for (char32_t code : run.text.toUcs4()) {
                if (!isLineBreak(code))
                    line.push_back({code, &run.format});
            }
        }
    }
    return line;
}

QFont characterFont(const RichCharFormat& format, const QString& defaultFamily)
{
    const QString family = format.fontFamily.isEmpty() ? defaultFamily : format.fontFamily;
    QFont font = item_frame::clockFont(family, EmPixels(format.halfPoints), format.bold,
                                       format.italic, format.underline);
    font.setStrikeOut(format.strike);
    return font;
}

// A character that fits the line, with its font and the size of its cell.
struct FittingCharacter
{
    const LineCharacter* character = nullptr;
    QFont font;
    QSize cell;
};

QSize cellSize(const LineCharacter& character, const QFont& font)
{
    const QSizeF size = item_frame::clockTextSize(font, QString::fromUcs4(&character.code, 1));
    return {std::max(0, int(std::lround(size.width()))),
            std::max(0, int(std::lround(size.height())))};
}

// The characters that fit, measured in logical order (see BuildGlyphs).
std::vector<FittingCharacter> fittingCharacters(const std::vector<LineCharacter>& characters,
                                                const QString& defaultFamily, int innerWidth,
                                                int border)
{
    std::vector<FittingCharacter> fitting;
    int running = border;
    for (const LineCharacter& character : characters) {
        QFont font = characterFont(*character.format, defaultFamily);
        const QSize cell = cellSize(character, font);
        running += cell.width();
        if (running >= innerWidth)
            break;
        fitting.push_back({&character, std::move(font), cell});
    }
    return fitting;
}

QImage drawCharacter(const FittingCharacter& fitting)
{
    QImage cell(fitting.cell, QImage::Format_RGB32);
    if (cell.isNull())
        return cell;
    const RichCharFormat& format = *fitting.character->format;
    cell.fill(format.background.value_or(qRgb(0, 0, 0)));
    QPainter painter(&cell);
    painter.setPen(QColor(format.colour.value_or(kAutomaticTextColour)));
    item_frame::drawClockText(painter, QRect(QPoint(0, 0), fitting.cell), fitting.font,
                              QString::fromUcs4(&fitting.character->code, 1), Qt::AlignHCenter);
    return cell;
}

} // namespace

int GlyphLine::textWidth() const
{
    int width = 0;
    for (const QImage& glyph : glyphs)
        width += glyph.width();
    return width;
}

int GlyphLine::maxHeight() const
{
    int height = 0;
    for (const QImage& glyph : glyphs)
        height = std::max(height, glyph.height());
    return height;
}

int EmPixels(int halfPoints)
{
    return halfPoints * 10 / 15;
}

GlyphLine BuildGlyphs(const RichDocument& document, int innerWidth, int border)
{
    GlyphLine line;
    if (!document.paragraphs.empty())
        line.alignment = document.paragraphs.front().alignment;
    const std::vector<LineCharacter> characters = lineCharacters(document);
    std::vector<QImage> logical;
    for (const FittingCharacter& fitting :
         fittingCharacters(characters, document.defaultFontFamily, innerWidth, border))
        logical.push_back(drawCharacter(fitting));
    std::vector<char32_t> codes;
    codes.reserve(characters.size());
    for (const LineCharacter& character : characters)
        codes.push_back(character.code);
    for (int position : DisplayOrder(codes, int(logical.size())))
        line.glyphs.push_back(std::move(logical[std::size_t(position)]));
    return line;
}

int GlyphLineHeight(const RichDocument& document, int innerWidth, int border)
{
    int height = 0;
    const std::vector<LineCharacter> characters = lineCharacters(document);
    for (const FittingCharacter& fitting :
         fittingCharacters(characters, document.defaultFontFamily, innerWidth, border)) {
        // A cell without width is no picture, and so no height.
        if (!fitting.cell.isEmpty())
            height = std::max(height, fitting.cell.height());
    }
    return height;
}

} // namespace colour_text
