#pragma once

// Where the item frame's tests find the fake editor library: LXEdit.so in a folder of its own.

#include "plugin-api/libraries/editor_library.h"

#include <QString>

namespace fakeeditor {

inline const QString kFakeFolder = QStringLiteral(FAKE_EDITOR_LIBRARY_DIR);
inline const QString kFileName = QString::fromLatin1(kEditorLibraryFileName);

} // namespace fakeeditor
