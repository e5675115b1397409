#pragma once

// The fonts that the controls name for their texts (such as Tahoma for counts and notes).
//
// A named family that is not installed falls back to DejaVu Sans, which the setup script
// installs on every build machine, so a control draws the same on every machine without it.

#include <QFont>
#include <QString>

// A regular font of `family` at `pixelSize`, with the fallback behind it.
QFont controlFont(const QString& family, int pixelSize);
