#pragma once

// The fixed background text of a count or temperature item, as the editor library renders it from
// the item's own record. No editor window takes part: the send data and the preview carry the
// text whether or not the item's page was ever opened.

#include "plugin-api/libraries/editor_library.h"

#include <QImage>

namespace item_frame {
class EditorLibraryBinding;
}

namespace clock_common {

// The inside of the record's area (its size less the border on every side) as a picture: the
// library's first page, lit LEDs at full intensity in their channels, unlit ones black. A null
// image without a library, a text, an inside or anything rendered. The library is bound on first
// use, since a stored text was allocated by it before any page was shown.
QImage renderFixedText(item_frame::EditorLibraryBinding* library, EditorItemRecord record);

} // namespace clock_common
