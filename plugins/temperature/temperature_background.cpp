#include "plugins/temperature/temperature_background.h"

#include "plugins/clock_common/clock_fixed_text.h"
#include "plugins/item_frame/editor_library_binding.h"

#include <QPainter>

namespace temperature {

namespace {

// Whether `text` at (x, y) reaches into a picture of `size`; a damaged position may lie anywhere.
bool reachesInto(const QImage& text, qint64 x, qint64 y, const QSize& size)
{
    return x < size.width() && y < size.height() && x + text.width() > 0 && y + text.height() > 0;
}

} // namespace

int TempBorderWidth(const TempItemParams& params)
{
    return params.border.BorderType ? params.border.WidthMagic : 0;
}

QImage DrawFixedText(const TempItemParams& params, const RegionDisplayInfo& display,
                     item_frame::EditorLibraryBinding* library, int innerWidth, int innerHeight)
{
    if (innerWidth < 1 || innerHeight < 1)
        return QImage();
    QImage picture(innerWidth, innerHeight, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::black);
    const QImage text =
        clock_common::renderFixedText(library, *item_frame::editorItemRecord(&params, &display));
    if (!text.isNull() && reachesInto(text, params.BackX, params.BackY, picture.size()))
        QPainter(&picture).drawImage(params.BackX, params.BackY, text);
    return picture;
}

} // namespace temperature
