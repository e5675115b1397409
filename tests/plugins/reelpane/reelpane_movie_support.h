#pragma once

// Movies for the movie plug-in's tests, written by the tests themselves: a 32 x 16 stage on black
// with a red bar 4 pixels wide that moves one pixel right each frame.

#include <QString>

namespace reelpanetest {

// Writes a movie of `frames` frames to `path`; false when the file cannot be written.
bool writeMovingBarMovie(const QString& path, int frames);

} // namespace reelpanetest
