#pragma once

// The screen parameters a controller writes to a USB disk: the file "SCREEN.LXR" in the disk's
// root folder, the controller's "HS" status reply as it is. A new screen can be made from them.

#include "model/project/screen_info.h"

#include <QString>

#include <optional>

class DriveService;

// The name of the file in a drive's root folder.
inline const QString kScreenParamsFileName = QStringLiteral("SCREEN.LXR");

// The parameters of one such file (the defaults where the reply has no value); nothing when it
// is not a regular file, cannot be read, is larger than any reply, or does not parse.
std::optional<ScreenInfo> ReadScreenParamsFile(const QString& path);
// The parameters of a file the user chose: a screen configuration file (extension "srcd") in
// either of its forms, any other file as a controller reply. Nothing when it does not read.
std::optional<ScreenInfo> ReadChosenParamsFile(const QString& path);
// The parameters of the first removable drive whose root holds a file that parses; a file that
// does not parse is passed over and the next drive is tried.
std::optional<ScreenInfo> FindScreenParamsOnDrives(const DriveService& drives);
