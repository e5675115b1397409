#pragma once

// A temporary folder for targets that read or write their input as a file: in /dev/shm where the
// machine has it, so that the product's synced writes (an fsync on every save) cost no trip to
// the disk per input; else in the usual temporary folder. It is removed when the target ends.

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

inline const QTemporaryDir& fuzzMemoryFolder()
{
    // The lambda returns a QString, not the string builder that would refer to `base` after it
    // is gone.
    static const QTemporaryDir folder([]() -> QString {
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        const QString base =
            memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
        return base + QStringLiteral("/lumexa-fuzz-XXXXXX");
    }());
    return folder;
}
