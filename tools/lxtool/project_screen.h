#pragma once

// The screen of a project file, as the commands that compile or send one open it.

#include <QString>

class CKorbitDoc;
class CScreen;

namespace lxtool {

// Opens the project file `path` into `doc` and gives its screen `index`; null, with the reason on
// stderr, when the file cannot be opened as a project or holds no such screen. The screen belongs
// to `doc`.
CScreen* openProjectScreen(CKorbitDoc& doc, const QString& path, int index);

} // namespace lxtool
