#pragma once

// Whether a window's controls each have their room: lists the controls under a widget that its
// layout squeezed below their minimum, that lie over a sibling or that stick out of their parent.
// Together with cutTexts (tests/service/text_fit_support.h) it tells whether a window is usable
// at the size it is shown in.

#include <QStringList>

class QWidget;

namespace testsupport {

// One line per fault among the widgets shown under `root` (itself included), each naming the
// widgets' classes and object names:
// - "<w> is <size>, its minimum <size>" for a widget smaller than its minimum size hint, among
//   those a layout places (the parts of a composite control, such as a spin box's line edit, are
//   placed by the control and may be smaller);
// - "<a> lies over <b>" for two visible siblings whose rectangles meet;
// - "<w> sticks out of <parent>".
// Empty when every control has its room.
QStringList crowdedControls(const QWidget& root);

} // namespace testsupport
