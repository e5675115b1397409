#include "plugins/chromaglyph/chromaglyph_log_font.h"

#include "plugins/chromaglyph/chromaglyph_glyphs.h"

LogFont CharFormatToLogFont(const RichCharFormat& format, std::optional<QRgb>& colour)
{
    LogFont font;
    font.height = -chromaglyph::EmPixels(format.halfPoints);
    font.weight = format.bold ? 700 : 400;
    font.italic = format.italic;
    font.underline = format.underline;
    font.strikeOut = format.strike;
    font.faceName = format.fontFamily;
    colour = format.colour;
    return font;
}
