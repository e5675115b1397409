#pragma once

// Whether a window shows its texts whole: lists every text under a widget that is wider (or, for
// a wrapping label, taller) than the space the widget gives it, in the widget's own font.

#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

// One line per cut text, "<class> <object name>: '<text>' needs <n> px, has <m> px", for the
// widgets shown under `root` (itself included): labels, buttons, check and radio boxes, the
// current text of combo boxes, the displayed text of line edits (those inside spin boxes and
// date-time edits too) and the sections of header views. Empty when everything fits.
QStringList cutTexts(const QWidget& root);

} // namespace testsupport
