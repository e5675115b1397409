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
#include <QStringList>

class QPainter;

namespace item_frame {

// The program's LED face: what a clock is drawn in, and what its editor selects, when the face it
// names is neither installed nor one of the program's. The face a new area names is often missing
// on this machine, and the family the machine happens to list first is no choice of the user's.
inline constexpr const char* kProgramClockFace = "LX_Font";

// The face a clock naming `family` is drawn in: `family` when it is installed or a program face,
// else kProgramClockFace (when the program's fonts can be read).
QString drawnClockFace(const QString& family);

// The faces a clock editor lists: `faces` with the program's faces moved to the front, in the
// order the program adds them.
QStringList programFacesFirst(const QStringList& faces);

// drawnClockFace(`family`) at `pixelSize` pixels, drawn with the program pixels' rendering rules
// (lxedit/fonts/pixel_rendering.h): without antialiasing, as the controller's glyph cells need,
// and alike on every machine.
QFont clockFont(const QString& family, int pixelSize, bool bold = false, bool italic = false,
                bool underline = false);

// `text` as one line in `font`: its advance and the font's height; an empty text is 0 wide.
QSizeF clockTextSize(const QFont& font, const QString& text);

// `text` as one line in `font`, centred across `rect` (or from its left edge, `horizontal`
// Qt::AlignLeft) with its top at the rect's top, in the painter's pen. The painter's clipping is
// left as the caller set it.
void drawClockText(QPainter& painter, const QRect& rect, const QFont& font, const QString& text,
                   Qt::Alignment horizontal = Qt::AlignHCenter);

} // namespace item_frame
