#pragma once

// The start-up check of the per-user folders. Without a usable per-user data or config folder
// the program writes nothing (no projects, no settings, no profile) rather than fall back to
// another place, and the user must be told so.

#include <QString>

// Empty when both per-user folders are usable; otherwise the language key of the text to show.
QString userFolderProblem();
