#pragma once

// Hands a link or a file to the desktop, which opens it with the program the user chose for it
// (QDesktopServices). One program-wide opener, so that tests can install their own and no browser
// or viewer starts while they run.

#include <QUrl>

#include <functional>

using UrlOpener = std::function<bool(const QUrl&)>;

// Opens `url` with the installed opener, or with the desktop when none is installed; false when
// it could not be opened.
bool openWithDesktop(const QUrl& url);
// Installs `opener` (an empty one restores the desktop's) and returns the one it replaced.
UrlOpener setUrlOpener(UrlOpener opener);
