#pragma once

// The files an area's item names and reads when its screen is compiled or previewed (a hypertext
// area's pages, a Flash area's movie, the background library of a multi-colour text that plays a
// background) that are there but cannot be read: a folder, a device, a pipe, a file larger than
// its format can be, one that grows while it is read. The plug-in reads each through the reader of
// named files, so nothing blocks, but shows such a file as it shows a missing one (a dark page, no
// movie, no background) and cannot say why; these notices name each file with its reason, one log
// line each. A missing file is left to the item, which shows it as it always has.

#include "model/image/image_notice.h"

#include "platform/small_file.h"

#include <QString>

#include <vector>

class CProgram;
class CRegion;

struct UnreadableFile
{
    QString path;
    FileReadFault fault = FileReadFault::None;
};

// The files `area` names that are there but cannot be read, in the order the area names them.
std::vector<UnreadableFile> UnreadableNamedFiles(const CRegion& area);

// One notice ("AreaFileNotRead": program and area, from 1, the file and the reason) for each file
// `area` names that cannot be read, appended to `notices`.
void appendUnreadableFileNotices(const CRegion& area, int programNumber, int areaNumber,
                                 std::vector<ImageNotice>& notices);
// Those of every area of `program`, the `programNumber`th (from 1) of its screen.
std::vector<ImageNotice> UnreadableFileNotices(const CProgram& program, int programNumber);
