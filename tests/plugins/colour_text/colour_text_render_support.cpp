#include "tests/plugins/colour_text/colour_text_render_support.h"

#include "lxedit/rtf/rtf_writer.h"

namespace colourtext {

RichRun ledRun(const QString& text, int halfPoints, std::optional<QRgb> colour,
               std::optional<QRgb> background)
{
    RichRun run;
    run.text = text;
    run.format.fontFamily = QStringLiteral("LX_Font");
    run.format.halfPoints = halfPoints;
    run.format.colour = colour;
    run.format.background = background;
    return run;
}

QByteArray rtfOf(const std::vector<RichRun>& runs, RichAlignment alignment)
{
    RichDocument document;
    document.paragraphs.front().alignment = alignment;
    document.paragraphs.front().runs = runs;
    return writeRtf(document);
}

ColourTextArea::ColourTextArea(QByteArray text, ItemRect rect, int colorType)
    : rtf(std::move(text))
{
    params.rect = rect;
    params.Speed = 50;
    params.PlayTimes = 10;
    params.Pages = 30;
    params.Effect = 13;
    params.currentPage = -1;
    display().nScreenWidth = 256;
    display().nScreenHeight = 64;
    display().nZoom = 1;
    display().nColorType = colorType;
    display().nTextScan = 30;
    display().nImageScan = 127;
}

ColorTextItemParams& ColourTextArea::item()
{
    params.Content = reinterpret_cast<std::uint8_t*>(rtf.data());
    params.DataLength = std::int32_t(rtf.size());
    return params;
}

colour_text::TextFrameGeometry ColourTextArea::geometry() const
{
    return colour_text::FrameGeometry(params, context.display.nColorType);
}

bool litAt(const std::uint8_t* frame, const colour_text::TextFrameGeometry& geometry, int plane,
           int row, int column)
{
    const int bit = geometry.lead + column;
    const std::uint8_t byte =
        frame[plane * geometry.planeBytes() + std::int64_t(row) * geometry.rowBytes + bit / 8];
    return (byte & (0x80u >> (bit % 8))) != 0;
}

std::vector<std::string> planeRows(const std::uint8_t* frame,
                                   const colour_text::TextFrameGeometry& geometry, int plane)
{
    std::vector<std::string> rows;
    for (int row = 0; row < geometry.h0; ++row) {
        std::string text;
        for (int column = 0; column < geometry.w0; ++column)
            text += litAt(frame, geometry, plane, row, column) ? '#' : '.';
        rows.push_back(text);
    }
    return rows;
}

QImage solidGlyph(int width, int height, QRgb colour)
{
    QImage glyph(width, height, QImage::Format_RGB32);
    glyph.fill(colour);
    return glyph;
}

} // namespace colourtext
