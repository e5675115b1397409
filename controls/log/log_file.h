#pragma once

// The log file a log list can keep: every line appended to the list with the date, the time and
// the computer's name, as UTF-16 little-endian text without a byte-order mark.

#include <QDateTime>
#include <QString>

// The line the log file receives for `text` appended at local `time` on the computer
// `hostName`: "2024-05-01 14:03:09 [host] text" followed by CR LF.
QString formatLogFileLine(const QDateTime& time, const QString& hostName, const QString& text);

// Adds `line` at the end of the file at `path` (two bytes a character), creating the file when
// missing. A log file is only a record: one that cannot be opened or written is skipped and the
// list goes on (false).
bool appendToLogFile(const QString& path, const QString& line);
