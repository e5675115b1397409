#include "platform/drives/removable_drives.h"

#include "platform/drives/linux_drive_service.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<DriveService*> installedService{nullptr};

} // namespace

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

DriveService& driveService()
{
    // Its letters must stay the same for the life of the program.
    static LinuxDriveService linuxService;
    DriveService* service = installedService.load();
    return service ? *service : linuxService;
}

void setDriveService(DriveService* service)
{
    installedService.store(service);
}
