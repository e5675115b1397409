#pragma once

// What the USB-disk export puts in the root folder of a drive, for the export dialog and for
// lxtool alike: the screen image as "default.lxs", the controller's clock setting as "time.lxs",
// and for the Smart models the Smart parameter file "smart.ss" (smart_param_file.h).
//
// The files are written in that order, each to a temporary file beside its place, and renamed
// into place only once all of them are whole: a drive that fills up part-way keeps the files of
// the export before, none of them beside a new one. The drive's file system is flushed before the
// export counts as done, so that a drive pulled out after the success message holds complete
// files.

#include "protocol/smart_param_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

inline const QString kScreenImageFileName = QStringLiteral("default.lxs");
inline const QString kClockFileName = QStringLiteral("time.lxs");
inline const QString kSmartFileName = QStringLiteral("smart.ss");

// Where "smart.ss" comes from: the parameter file the user chose, whose payload goes as it is;
// else the Smart settings' parameter file, whose payload takes the settings first.
struct SmartExportSource
{
    QString chosenFile;
    QString settingsFile;
    SmartPatch patch;
};

// The bytes of "smart.ss"; nullopt when the file to take them from is not given, missing,
// unreadable, no valid Smart parameter file, or (for the settings) too short to take them.
std::optional<QByteArray> SmartExportFile(const SmartExportSource& source);

// The bytes of "time.lxs" for a local date and time: "LX" and the wall-clock seconds.
QByteArray ClockFileBytes(const QDateTime& localTime);

struct UsbDiskExport
{
    QByteArray image; // "default.lxs"
    int memory = 0;   // the screen's Memory setting, which bounds the image
    QByteArray clock; // "time.lxs"; empty: a "time.lxs" left by an earlier export goes
    std::optional<QByteArray> smart; // "smart.ss"; none: nothing is written
};

struct UsbDiskExportResult
{
    // Empty on success; "OutOfMemory", "ExportFileFail" (nothing changed on the drive) or
    // "ExportIncomplete" (a rename failed: the files it names are missing or from before).
    QString failureKey;
    QString detail; // the system's words on a failed write, after the names of missing files
    bool ok() const { return failureKey.isEmpty(); }
};

// Whether an image of `bytes` fits the controller's memory by the screen's Memory setting.
bool ImageFitsMemory(qint64 bytes, int memory);

// Writes `files` into the folder `root` (a drive's root), as described above.
UsbDiskExportResult WriteUdiskExport(const QString& root, const UsbDiskExport& files);
