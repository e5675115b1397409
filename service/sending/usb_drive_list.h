#pragma once

// The drive list and the information panel of the USB-disk export dialog, without the dialog:
// which volumes the list offers and how it names them, and the panel's text of a drive and the
// screen to export.
//
// The list offers the ready volumes of removable drives, with "show fixed disks" also those of
// fixed ones; a volume on a USB bus counts as removable whatever type its disk reports. Optical,
// network and RAM drives are never offered, nor any volume of the disk that holds the system's
// root file system, whatever type it reports. An entry is the volume's label, or the text of
// "Device" (removable) or "LocalDisck" (fixed) for a volume without one, then the letter:
// "DATA(E:)". A volume that arrives while the dialog is open is added as "DATA:(E)", whatever its
// type.

#include "platform/drives/removable_drives.h"

#include <cstdint>
#include <optional>

struct ScreenInfo;

struct DriveListEntry
{
    QString text;
    char letter = 0;
    QString root; // shown as the entry's tip: where the volume is mounted
    bool operator==(const DriveListEntry&) const = default;
};

// The entries of the list, in letter order.
QList<DriveListEntry> ListedDrives(const DriveService& drives, bool showFixedDisks);

// The entry of the volume with letter `letter` that has just arrived; nullopt when there is none
// or it does not answer.
std::optional<DriveListEntry> ArrivedDriveEntry(const DriveService& drives, char letter);

// What the user is told when a drive could not be removed: the language key of the cause, and the
// system's words below it.
struct EjectRefusalText
{
    QString key;
    QString detail;
};
EjectRefusalText DescribeEjectRefusal(const DriveRemoval& removal);

// The polarities the Smart settings give a screen of a Smart model.
struct SmartPolarities
{
    std::uint8_t data = 0;
    std::uint8_t oe = 0;
};

// The panel's text: the drive's total and free space, the size of the files to write (image and
// clock file together), then the screen: its name, model, size and colours, its polarities
// (those of the Smart settings for a Smart model) and, except for a Smart model, its scan mode.
QString DriveInfoText(const DriveSpace& space, qint64 fileBytes, const QString& screenName,
                      const ScreenInfo& screen, const SmartPolarities& smart);
