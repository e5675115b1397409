#pragma once

// The fonts the clock-type items draw in, and how one line of a clock's text is measured and
// drawn: an installed family of the name when there is one, else the program's private fonts,
// which are added on the first request of a family that is not installed.
//
// In a program face every character comes from its own source (lxedit/fonts/glyph_sources.h),
// and all of them stand on the program face's baseline and share its height and underline, so
// that the cells of one clock line up whichever face a character comes from. An installed face
// the user chose is drawn as Qt draws it.

#include <QFont>
#include <QRect>
#include <QSizeF>
#include <QString>

class QPainter;

namespace clockframe {

// `family` at `pixelSize` pixels, drawn without antialiasing as the controller's glyph cells
// need.
QFont clockFont(const QString& family, int pixelSize, bool bold = false, bool italic = false,
                bool underline = false);

// `text` as one line in `font`: its advance and the font's height; an empty text is 0 wide.
QSizeF clockTextSize(const QFont& font, const QString& text);

// `text` as one line in `font`, centred across `rect` with its top at the rect's top, in the
// painter's pen. The painter's clipping is left as the caller set it.
void drawClockText(QPainter& painter, const QRect& rect, const QFont& font, const QString& text);

} // namespace clockframe
