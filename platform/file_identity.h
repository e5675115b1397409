#pragma once

// Whether two paths name the same file: a file reached through a symbolic link, "./" or "//"
// is the same file, so that one file is never opened or written as two.

#include <QString>

// The file's canonical path when it exists (links resolved); for a file not written yet, its
// folder's canonical path with its name; else the clean absolute path.
QString fileIdentity(const QString& path);
// True when both paths name the same file; two empty paths name none.
bool isSameFile(const QString& a, const QString& b);
