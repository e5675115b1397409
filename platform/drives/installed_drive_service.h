#pragma once

// Which drive service (removable_drives.h) the program asks: the Linux service, or the one a test
// installed over temporary folders.

#include "platform/drives/removable_drives.h"

// The service the program uses; the Linux service unless a test installed another.
DriveService& driveService();
// Installs `service` (not owned; nullptr restores the Linux service).
void setDriveService(DriveService* service);
