#pragma once

// The rotation of the maker's notices in the status bar: one text per tick, in file order,
// cycling. The place in the rotation is kept for the whole process, so that notices loaded again
// go on where the last ones stopped.

#include <QString>
#include <QStringList>

// The text at `index` modulo their count; then `index` moves on by one. Empty for no texts.
QString NextNotice(const QStringList& texts, int& index);
// The same with the process's own place in the rotation.
QString NextNotice(const QStringList& texts);
