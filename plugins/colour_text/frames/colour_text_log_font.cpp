#include "plugins/colour_text/frames/colour_text_log_font.h"

#include "plugins/colour_text/frames/colour_text_glyphs.h"

LogFont CharFormatToLogFont(const RichCharFormat& format, std::optional<QRgb>& colour)
{
    LogFont font;
    font.height = -colour_text::EmPixels(format.halfPoints);
    font.weight = format.bold ? 700 : 400;
    font.italic = format.italic;
    font.underline = format.underline;
    font.strikeOut = format.strike;
    font.faceName = format.fontFamily;
    colour = format.colour;
    return font;
}
