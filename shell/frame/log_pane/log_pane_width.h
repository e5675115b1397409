#pragma once

// The log pane's width between runs: "OutwindowTemp.bin" in the per-user data folder, 4 bytes, a
// signed 32-bit little-endian number of pixels.

#include <QString>

constexpr int kDefaultLogPaneWidth = 300;

// <user data folder>/OutwindowTemp.bin; empty without a user data folder.
QString LogPaneWidthFilePath();
// The stored width; 300 for a missing or unreadable file, one of another size, or a value
// outside 20..1000.
int ReadLogPaneWidth(const QString& path = LogPaneWidthFilePath());
// Replaces the file atomically; false when it could not be written.
bool SaveLogPaneWidth(int width, const QString& path = LogPaneWidthFilePath());
