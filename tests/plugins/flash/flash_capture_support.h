#pragma once

// Movies and area blocks for the movie plug-in's tests, written by the tests themselves.

#include "plugin-api/item/item_params_flash.h"
#include "plugin-api/region_records.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTemporaryDir>

namespace flashtest {

// A black stage of `frames` frames, `width` x 8 pixels at 30 frames a second, in which frame k
// (0-based) shows one column of `color` at x = k mod width, so a captured picture tells its frame.
QByteArray columnMovie(int frames, int width, const QColor& color = Qt::white);

// A one-frame movie of a red square whose frame carries a script, which the renderer does not run.
QByteArray scriptedMovie();

// Writes `bytes` into `dir` as `name` and returns the path (a failed write fails the test).
QString writeMovie(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

// The block of an area of `width` x `height` at (x, y), without border, playing `path`, with
// thresholds 0, plenty of controller memory and the given frame share.
FlashItemParams areaParams(const QString& path, int x, int y, int width, int height,
                           int frameShareIndex = 19);

RegionDisplayInfo display(int colorType, bool swapGreenBlue = false);

} // namespace flashtest
