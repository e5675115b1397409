#pragma once

// Pictures of rendered planes for the renderer's tests: one string per row, '#' for a lit LED and
// '.' for a dark one, content columns only.

#include "lxedit/render/text_renderer.h"
#include "tests/support/qstring_printing.h"

#include <QStringList>

namespace rendertest {

// The program's own faces, so that pixels do not depend on the machine's fonts.
void loadProgramFonts();

EditorItemRecord layout(int width, int height, int colorType = 0);
RichDocument text(const QString& characters, int halfPoints = 16,
                  RichAlignment alignment = RichAlignment::Left, const QString& family = "LX_Font");

// Plane `plane` of page `page` of `planes`, laid out for `record`.
QStringList picture(const RenderedPlanes& planes, const EditorItemRecord& record, int page = 0,
                    int plane = 0);
// True when every bit outside the content columns of every row of every plane is 0.
bool paddingIsDark(const RenderedPlanes& planes, const EditorItemRecord& record);

} // namespace rendertest
