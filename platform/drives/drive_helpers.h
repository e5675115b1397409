#pragma once

// The operations on drive letters that the USB-disk export and the reading of a controller's
// files from a USB disk need, on top of the drive service (removable_drives.h): whether a drive
// sits on a USB bus, the disk of a drive, and the safe removal ("eject") of that disk. They hold
// no state and open no window; they run on the calling thread and block it (an eject refused for
// a passing reason waits after each of its three attempts).
//
// Letters are folded to upper case by clearing bit 5 and only 'A' to 'Z' are accepted: 'e' is
// 'E'; '1' or '[' name no drive and touch no device.

#include "platform/drives/removable_drives.h"

#include <QStringList>

#include <functional>

// An eject refused for a passing reason is tried this often, with this pause after each refusal:
// a program that has a file of the drive open for a moment lets go of it meanwhile.
constexpr int kEjectAttempts = 3;
constexpr int kEjectRetryWait_ms = 200;

// `letter` folded to upper case; 0 when that is not 'A' to 'Z'.
char FoldDriveLetter(char letter);

// True when the volume of `letter` is on a USB bus; false for a letter without a volume.
bool IsUsbBusDrive(const DriveService& drives, char letter);

// The node of the disk of class `type` (removable and fixed drives are disks, CD-ROMs optical
// drives) whose device number is `deviceNumber`; 0 when none is, and for any other drive type.
quint32 FindDiskDeviceInstance(const DriveService& drives, quint32 deviceNumber, DriveType type);

// Removes the disk of drive `letter`: 0 on success, 1 on any failure. A removal refused for a
// passing reason (DriveRemoval::passing) is tried kEjectAttempts times, each refusal followed by
// `wait` (kEjectRetryWait_ms), which sleeps when not given; any other refusal ends the eject at
// once. `outcome` gets the last refusal, with the system's words; a drive without a disk to remove
// is RemovalFailure::NoDisk, without words, as nothing was asked.
int EjectRemovableDrive(DriveService& drives, char letter, DriveRemoval* outcome = nullptr,
                        const std::function<void(int ms)>& wait = {});

// The folders of the ready volumes that are removable or on a USB bus, in letter order: where a
// controller's files are looked for.
QStringList RemovableDriveRoots(const DriveService& drives);
