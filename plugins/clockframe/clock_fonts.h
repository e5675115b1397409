#pragma once

// The fonts the clock-type items draw in: an installed family of the name when there is one,
// else the program's private fonts, which are added on the first request of a family that is
// not installed.

#include <QFont>
#include <QString>

namespace clockframe {

// `family` at `pixelSize` pixels, drawn without antialiasing as the controller's glyph cells
// need.
QFont clockFont(const QString& family, int pixelSize, bool bold = false, bool italic = false,
                bool underline = false);

} // namespace clockframe
