#include "platform/drives/removable_drives.h"

#include <algorithm>

std::optional<DriveVolume> DriveService::volume(char letter) const
{
    const QList<DriveVolume> all = volumes();
    const auto found = std::find_if(all.begin(), all.end(), [letter](const DriveVolume& volume) {
        return volume.letter == letter;
    });
    if (found == all.end())
        return std::nullopt;
    return *found;
}
